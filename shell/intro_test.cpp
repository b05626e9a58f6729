// The opening: the title card up while the rest loads, the opening title's
// course with no input, and any click, key or pad button ending it at once
// without reaching a screen.
#include <cmath>

#include "layout/sheet_layout.h"
#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

class IntroTest : public ShellTest {
 protected:
  // When a sound first started (clock seconds), or -1.
  double StartedAt(const std::string& name) const {
    for (const auto& r : platform_->Sounds())
      if (r.what == plat::SoundRecord::What::Started && r.name == name) return r.at;
    return -1;
  }
  // Whether the window shows the opening logo where the opening title puts it.
  bool ShowsLogo() {
    const plat::Surface& frame = platform_->Compose();
    const plat::Rect logo = layout::sheet::kOpeningLogo;
    const plat::Surface& art = frm_->engine.picArt();
    for (int y = 0; y < logo.h; y += 3)
      for (int x = 0; x < logo.w; x += 3)
        if (frame.Get(320 - 115 + x, 240 - 46 + y) != art.Get(logo.x + x, logo.y + y)) return false;
    return true;
  }
};

TEST_F(IntroTest, WithNoInputTheOpeningRunsItsCourse) {
  WriteReadyPlayer();
  Start();
  bool cardAtFirstYield = false;
  double soundsAtFirstYield = -1, menuAt = -1;
  script_.Add("first yield", [] { return true; }, [&] {
    cardAtFirstYield = frm_->picIntro.visible && ShowsLogo();
    soundsAtFirstYield = static_cast<double>(platform_->Sounds().size());
  });
  script_.Add("menu", [this] { return AtMenu(); }, [&] {
    menuAt = platform_->Clock();
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  // The title card is up, silent, through the set-up's second.
  EXPECT_TRUE(cardAtFirstYield);
  EXPECT_EQ(soundsAtFirstYield, 0);
  const double call = StartedAt("c001.wav"), shot = StartedAt("s000.wav");
  const double frame = 1.0 / 45;  // the headless clock's step
  EXPECT_NEAR(call, 1.0, 2 * frame);
  EXPECT_NEAR(shot - call, 1.5, 2 * frame);
  EXPECT_NEAR(menuAt - shot, 2.0, 4 * frame);  // and the yield that finds the menu
}

enum class Input { Click, Key, PadButton };
enum class Moment { Card, Call, Title };  // the set-up's pause, the logo with its call, the title

struct SkipCase {
  const char* name;
  Input input;
  Moment moment;
};

class IntroSkip : public IntroTest, public ::testing::WithParamInterface<SkipCase> {
 protected:
  bool AtMoment(Moment m) const {
    switch (m) {
      case Moment::Card: return true;
      case Moment::Call: return StartedAt("c001.wav") >= 0;
      case Moment::Title: return StartedAt("s000.wav") >= 0;
    }
    return false;
  }
  // Inputs a screen would act on, had they reached it: a click on Exit, F1
  // (help), the pad's Start.
  void Give(Input input) {
    const plat::Rect exit = frm_->menu.lblMain[6].rect;
    switch (input) {
      case Input::Click: platform_->QueueClick(plat::kLeftButton, exit.x + exit.w / 2, exit.y + exit.h / 2); break;
      case Input::Key: platform_->QueueKeyDown(plat::key::kF1); break;
      case Input::PadButton:
        platform_->QueuePadConnect();
        platform_->QueuePadPress(plat::PadButton::Start);
        break;
    }
  }
};

TEST_P(IntroSkip, AnyInputGoesToTheMenuAtOnce) {
  const SkipCase& c = GetParam();
  WriteReadyPlayer();
  Start();
  double inputAt = -1, menuAt = -1;
  script_.Add("moment", [&] { return AtMoment(c.moment); }, [&] {
    inputAt = platform_->Clock();
    Give(c.input);
  });
  script_.Add("menu", [this] { return AtMenu(); }, [&] { menuAt = platform_->Clock(); });
  script_.Add("still there", [] { return true; }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_LT(menuAt - inputAt, 0.1);
  EXPECT_TRUE(platform_->OpenedDocuments().empty());  // the input reached no screen
  EXPECT_EQ(StartedAt("c001.wav") >= 0, c.moment != Moment::Card);
  EXPECT_EQ(StartedAt("s000.wav") >= 0, c.moment == Moment::Title);
  EXPECT_TRUE(BoxTexts().empty());
}

const SkipCase kSkips[] = {
    {"click_on_the_card", Input::Click, Moment::Card},   {"key_on_the_card", Input::Key, Moment::Card},
    {"pad_on_the_card", Input::PadButton, Moment::Card}, {"click_at_the_call", Input::Click, Moment::Call},
    {"key_at_the_call", Input::Key, Moment::Call},       {"pad_at_the_title", Input::PadButton, Moment::Title},
    {"click_at_the_title", Input::Click, Moment::Title},
};

INSTANTIATE_TEST_SUITE_P(Cases, IntroSkip, ::testing::ValuesIn(kSkips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shell::testing
