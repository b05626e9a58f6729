// Test fixture: a Screen as the client of an open window of the headless
// backend, as the programs set one up, and a log for the tests' handlers.
// Layers and controls a test adds are its own members, declared after
// these, so they go before the screen does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/ui.h"
#include "platform/headless.h"

namespace plat::testing {

using Log = std::vector<std::string>;

class ScreenTest : public ::testing::Test {
 protected:
  explicit ScreenTest(const char* title = "Pellory") : screen(platform) {
    platform.OpenWindow({WindowKind::Game, title, 0, 0});
    platform.SetClient(&screen);
  }

  // What was logged since the last call.
  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }

  HeadlessPlatform platform;
  Screen screen;
  Log log;
};

}  // namespace plat::testing
