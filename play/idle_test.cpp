// A practice at rest ("Gun Low...", nothing called, the aim still) on the
// SDL backend: frame after frame composes the same picture, and the window
// is presented nothing until the view moves again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl_access.h"
#include "play/testing/resting_practice.h"

namespace play::testing {
namespace {

TEST(IdlePractice, AtRestNothingIsPresentedUntilTheViewMoves) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  ASSERT_TRUE(platform->OpenWindow({plat::WindowKind::Game, "Pellory", 0, 0}));
  RestingPractice practice(*platform);
  TestEngine& engine = practice.engine;
  PlayState& ps = engine.State();
  ps.aimDX = ps.aimDY = 0;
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
