// A practice at rest ("Gun Low...", nothing called, the gun low) on a
// window the caller has opened, as the idle test and the latency benchmark
// hold it: patterned pictures, so that every frame has detail to compose,
// and no settings or program folder. Header-only; free of gtest.
#pragma once

#include <string>

#include "formats/ini_store.h"
#include "gui/ui.h"
#include "layout/picture_sizes.h"
#include "play/engine_test_access.h"

namespace play::testing {

// A picture whose every pixel differs from its neighbours.
inline plat::Surface Patterned(int w, int h) {
  plat::Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, plat::Rgb(x, y, x ^ y));
  return s;
}

struct RestingPractice {
  explicit RestingPractice(plat::Platform& platform)
      : screen(platform), engine(platform, screen, ini, std::string("/nonexistent/")) {
    platform.SetClient(&screen);
    engine.SetArt(Patterned(layout::kSheetWidth, layout::kSheetHeight),
                  Patterned(layout::kScreenWidth, layout::kScreenHeight));
    engine.picMask().SetPicture(Patterned(1600, 800));
    PlayState& ps = engine.State();
    ps.scrollX = 500;
    ps.scrollY = 300;
    engine.StartLoop();
    ps.presentationStage = 0;  // at rest: nothing called, the gun low
    ps.gunDown = 1;
    engine.picMain().visible = true;
    engine.Labels().lblStatus.SetCaption("Gun Low...");
  }

  plat::IniStore ini{"/nonexistent/pellory.ini"};
  plat::Screen screen;
  TestEngine engine;
};

}  // namespace play::testing
