// A practice at rest ("Gun Low...", nothing called, the aim still) on the
// SDL backend: frame after frame composes the same picture, and the window
// is presented nothing until the view moves again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "formats/ini_store.h"
#include "platform/sdl_access.h"
#include "gui/ui.h"
#include "play/engine_test_access.h"
#include "layout/picture_sizes.h"

namespace play::testing {
namespace {

plat::Surface Patterned(int w, int h) {
  plat::Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, plat::Rgb(x, y, x ^ y));
  return s;
}

TEST(IdlePractice, AtRestNothingIsPresentedUntilTheViewMoves) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  ASSERT_TRUE(platform->OpenWindow({plat::WindowKind::Game, "Pellory", 0, 0}));
  plat::IniStore ini("/nonexistent/pellory.ini");
  plat::Screen screen(*platform);
  TestEngine engine(*platform, screen, ini, std::string("/nonexistent/"));
  platform->SetClient(&screen);
  engine.SetArt(Patterned(layout::kSheetWidth, layout::kSheetHeight), Patterned(layout::kScreenWidth, layout::kScreenHeight));
  engine.picMask().SetPicture(Patterned(1600, 800));
  PlayState& ps = engine.State();
  ps.scrollX = 500;
  ps.scrollY = 300;
  engine.StartLoop();
  ps.presentationStage = 0;
  ps.gunDown = 1;
  ps.aimDX = ps.aimDY = 0;
  engine.picMain().visible = true;
  engine.Labels().lblStatus.SetCaption("Gun Low...");
  // The gun comes down to rest (8 frames); the window's own events arrive.
  for (int i = 0; i < 12; ++i) engine.FrameStep(280);
  const long before = plat::SdlPresentsShown(*platform);
  ASSERT_GT(before, 0);

  constexpr int kFrames = 45;
  const double start = platform->Clock();
  for (int i = 0; i < kFrames; ++i) engine.FrameStep(280);
  EXPECT_EQ(plat::SdlPresentsShown(*platform), before) << "a still view is not presented again";
  EXPECT_GE(platform->Clock() - start, (kFrames - 1) / 60.0) << "the loop keeps its pace";

  ps.aimDX = 4;  // the mouse moved: the view pans
  engine.FrameStep(280);
  engine.FrameStep(280);
  EXPECT_GT(plat::SdlPresentsShown(*platform), before);
}

}  // namespace
}  // namespace play::testing
