// Print on the real platform: a practice sheet goes through CUPS to the
// default printer of a private scheduler, whose device is a file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "formats/ini_store.h"
#include "platform/platform.h"
#include "platform/testing/private_cupsd.h"
#include "gui/ui.h"
#include "play/engine.h"
#include "scoring/score_sheet.h"
#include "scoring/sheet_fixture.h"
#include "layout/picture_sizes.h"

namespace scoring {
namespace {

// Starts a private CUPS scheduler whose default printer writes to a file. It then builds the SDL
// platform, an engine and a score sheet for one practice shooter and clicks print. The printer's
// output must equal the sheet's Printout byte for byte.
TEST(PrintOnTheSdlPlatform, ThePracticeSheetReachesTheDefaultPrinter) {
  if (!plat::testing::PrivateCupsd::Available()) GTEST_SKIP() << "cupsd is not installed (package cups)";
  plat::testing::PrivateCupsd cupsd;
  std::string error;
  ASSERT_TRUE(cupsd.Start(error)) << error;
  ASSERT_TRUE(cupsd.AddDefaultPrinter(error)) << error;

  // Set before CreateSdlPlatform so SDL opens no real window or sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  ASSERT_TRUE(platform->OpenWindow({plat::WindowKind::Game, "Pellory", 0, 0}));
  const std::string folder = cupsd.Folder() + "/game/";
  std::filesystem::create_directories(folder);
  plat::IniStore ini(folder + "pellory.ini");
  plat::Screen screen(*platform);
  platform->SetClient(&screen);
  play::Engine engine(*platform, screen, ini, folder);
  engine.SetArt(testing::FontSheet(), plat::Surface(layout::kScreenWidth, layout::kScreenHeight));
  ScoreSheet sheet(*platform, screen, ini, engine.State(), engine.picArt(), plat::Folders(folder), SheetHooks{});
  // A shooter with 17 hits out of 25 thrown gives the practice statistics figures to print.
  engine.State().currentShooter = 1;
  engine.State().shooters[1].SetName("Anna Smith");
  engine.State().shooters[1].thrown = 25;
  engine.State().shooters[1].hit = 17;
  sheet.StatsPractice();
  sheet.lblPrint_Click();

  const std::string& text = sheet.Printout();
  EXPECT_NE(text.find("Pellory Practice Scoring\r\n"), std::string::npos);
  // The printer's output is awaited up to the printout's length, and the scheduler's error log is
  // shown on a mismatch.
  EXPECT_EQ(cupsd.WaitForOutput(text.size()), text) << cupsd.ErrorLog();
  // The screen is destroyed before the platform, so it is detached from the platform first.
  platform->SetClient(nullptr);
}

}  // namespace
}  // namespace scoring
