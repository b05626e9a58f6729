// Start-up and Full Screen Mode: the stored setting, the small-fonts check
// on any desktop, the options screen's check box, a refused switch and the
// close.
#include "shell/shell_fixture.h"
#include "layout/picture_sizes.h"

namespace plat {
bool operator==(const Size& a, const Size& b) { return a.width == b.width && a.height == b.height; }
}  // namespace plat

namespace shell::testing {
namespace {

constexpr const char* kRefused =
    "Your Video Card can not switch resolutions on the Fly.  Please consult with the manufacturer for help "
    "obtaining newer drivers.";

class DisplayTest : public ShellTest {
 protected:
  std::vector<plat::Size> Switches() const {
    std::vector<plat::Size> s;
    for (const auto& m : platform_->DisplaySwitches()) s.push_back({m.width, m.height});
    return s;
  }
  void ClickFullScreen() { ClickOn(frm_->picOptions, frm_->options.chkFullScreen); }
};

// Whatever the desktop's size (1024 x 768 here) the layers sit in the one
// 640 x 480 picture the platform shows scaled.
TEST_F(DisplayTest, LayersAreCentredInThePictureAndNothingIsSwitched) {
  WriteReadyPlayer();
  Start();
  plat::Point menuAt, optionsAt, tourneyAt;
  script_.Add("menu", [this] { return AtMenu(); }, [&] {
    menuAt = {frm_->picSelect.left, frm_->picSelect.top};
    optionsAt = {frm_->picOptions.left, frm_->picOptions.top};
    tourneyAt = {frm_->picTourney.left, frm_->picTourney.top};
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(frm_->twipsPerPixelX, 15);
  EXPECT_EQ(menuAt.x, 0);
  EXPECT_EQ(menuAt.y, 0);
  EXPECT_EQ(optionsAt.x, 0);
  EXPECT_EQ(tourneyAt.x, (640 - 611) / 2);
  EXPECT_EQ(tourneyAt.y, (480 - 419) / 2);
  EXPECT_TRUE(Switches().empty());
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(DisplayTest, StoredFullScreenSwitchesFirstAndTheCloseRestores) {
  WriteSettings("[Settings]\nFullScreen=1\nPairs4=1\n[Player0]\nName=Annie\nGun=8\n");
  Start();
  plat::Point menuAt{-1, -1};
  int boxTicked = -1;
  script_.Add("menu", [this] { return AtMenu(); }, [&] {
    menuAt = {frm_->picSelect.left, frm_->picSelect.top};
    boxTicked = frm_->options.chkFullScreen.Value();
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(menuAt.x, 0);
  EXPECT_EQ(menuAt.y, 0);
  EXPECT_EQ(boxTicked, 1);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(Switches(), (std::vector<plat::Size>{{layout::kScreenWidth, layout::kScreenHeight}, {1024, 768}}));
  EXPECT_EQ(platform_->DisplaySwitches()[0].bitsPerPixel, 0);  // the depth is the platform's choice
}

TEST_F(DisplayTest, TheCheckBoxSwitchesAndRestoresOnSmallFonts) {
  WriteReadyPlayer();
  Start();
  plat::Point tickedAt{-1, -1};
  std::string storedTicked;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });
  script_.Add("options", [this] { return AtOptions(); }, [this] { ClickFullScreen(); });
  script_.Add("switched", [this] { return Switches().size() == 1; }, [&] {
    tickedAt = {frm_->picOptions.left, frm_->picOptions.top};
    storedTicked = Stored("Settings", "FullScreen");
    ClickFullScreen();
  });
  script_.Add("restored", [this] { return Switches().size() == 2; },
              [this] { ClickOn(frm_->picOptions, frm_->options.lblOptions[0]); });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(tickedAt.x, 0);
  EXPECT_EQ(storedTicked, "1");
  EXPECT_EQ(Switches(), (std::vector<plat::Size>{{layout::kScreenWidth, layout::kScreenHeight}, {1024, 768}}));
  EXPECT_EQ(frm_->picSelect.left, 0);
  EXPECT_EQ(Stored("Settings", "FullScreen"), "0");
  EXPECT_TRUE(BoxTexts().empty());
}

// The game's picture is 96 dpi whatever the desktop's text scale: a 4K
// desktop at 192 dpi is asked nothing at start, and Full Screen Mode comes
// and goes with the check box as on any other.
class DesktopDpi : public DisplayTest, public ::testing::WithParamInterface<double> {};

TEST_P(DesktopDpi, AsksNothingAndTheCheckBoxLeavesFullScreen) {
  WriteSettings("[Settings]\nFullScreen=1\nPairs4=1\n[Player0]\nName=Annie\nGun=8\n");
  plat::HeadlessPlatform::Options o;
  o.dpi = GetParam();
  Start(o);
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });
  script_.Add("options", [this] { return AtOptions(); }, [this] { ClickFullScreen(); });
  script_.Add("left full screen", [this] { return Switches().size() == 2; },
              [this] { ClickOn(frm_->picOptions, frm_->options.lblOptions[0]); });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(frm_->twipsPerPixelX, 15);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(frm_->options.chkFullScreen.Value(), 0);
  EXPECT_EQ(Stored("Settings", "FullScreen"), "0");
  EXPECT_EQ(Switches(), (std::vector<plat::Size>{{layout::kScreenWidth, layout::kScreenHeight}, {1024, 768}}));
  EXPECT_EQ(platform_->ScreenSize(), (plat::Size{1024, 768}));  // the display's mode is never changed
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopDpi, ::testing::Values(96.0, 120.0, 144.0, 192.0));

// Whatever goes wrong at start is said in the game's window, over its
// title card, never in a desktop box before it.
TEST_F(DisplayTest, ARefusedFullScreenAtStartIsSaidInTheWindow) {
  WriteSettings("[Settings]\nFullScreen=1\nPairs4=1\n[Player0]\nName=Annie\nGun=8\n");
  plat::HeadlessPlatform::Options o;
  o.displaySwitchFails = true;
  Start(o);
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{kRefused});
  EXPECT_TRUE(platform_->MessageBoxes()[0].inWindow);
  EXPECT_EQ(Stored("Settings", "FullScreen"), "0");
}

TEST_F(DisplayTest, ARefusedSwitchTurnsTheSettingOffAndLeavesTheBoxTicked) {
  WriteReadyPlayer();
  plat::HeadlessPlatform::Options o;
  o.displaySwitchFails = true;
  Start(o);
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });
  script_.Add("options", [this] { return AtOptions(); }, [this] { ClickFullScreen(); });
  script_.Add("refused", [this] { return BoxShown(kRefused); },
              [this] { ClickOn(frm_->picOptions, frm_->options.lblOptions[0]); });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(frm_->options.chkFullScreen.Value(), 1);
  EXPECT_EQ(frm_->fullScreen, 0);
  EXPECT_EQ(Stored("Settings", "FullScreen"), "0");
  EXPECT_EQ(Switches().size(), 1u);  // nothing to restore at the close
  EXPECT_EQ(frm_->picSelect.left, 0);  // still centred in the picture
}

struct ScalingCase {
  const char* stored;  // nullptr: no such line
  plat::Scaling shown;
};

class ScalingSetting : public ShellTest, public ::testing::WithParamInterface<ScalingCase> {};

// The stored choice is read at start-up; anything unknown shows sharp and is
// left as it was written.
TEST_P(ScalingSetting, IsReadAndNeverRewritten) {
  const ScalingCase& c = GetParam();
  std::string settings = "[Settings]\nPairs4=1\n";
  if (c.stored) settings += std::string("Scaling=") + c.stored + "\n";
  WriteSettings(settings + "[Player0]\nName=Annie\nGun=8\n");
  Start();
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(platform_->CurrentScaling(), c.shown);
  EXPECT_EQ(Stored("Settings", "Scaling"), c.stored ? c.stored : "(absent)");
}

INSTANTIATE_TEST_SUITE_P(Values, ScalingSetting,
                         ::testing::Values(ScalingCase{nullptr, plat::Scaling::Sharp},
                                           ScalingCase{"sharp", plat::Scaling::Sharp},
                                           ScalingCase{"integer", plat::Scaling::Integer},
                                           ScalingCase{"actual", plat::Scaling::Actual},
                                           ScalingCase{"Actual", plat::Scaling::Actual},
                                           ScalingCase{"blurry", plat::Scaling::Sharp},
                                           ScalingCase{"2", plat::Scaling::Sharp}));

// The options screen's list shows the mode in use; a new choice applies at
// once and is stored with the one-key write.
TEST_F(DisplayTest, TheOptionsListChoosesTheScaling) {
  WriteSettings("[Settings]\nPairs4=1\nScaling=blurry\n[Player0]\nName=Annie\nGun=8\n");
  Start();
  plat::ComboBox& list = frm_->options.cmbScaling;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });
  script_.Add("options", [this] { return AtOptions(); }, [&] {
    EXPECT_EQ(list.Text(), "Sharp");
    list.SetListIndex(2);
    EXPECT_EQ(platform_->CurrentScaling(), plat::Scaling::Actual);
    EXPECT_EQ(Stored("Settings", "Scaling"), "actual");
    list.SetListIndex(1);
    ClickOn(frm_->picOptions, frm_->options.lblOptions[0]);
  });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(platform_->CurrentScaling(), plat::Scaling::Integer);
  EXPECT_EQ(Stored("Settings", "Scaling"), "integer");
}

}  // namespace
}  // namespace shell::testing
