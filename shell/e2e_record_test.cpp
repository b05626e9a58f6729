// The shooter's record over whole runs of the program: a practice kept in
// history.csv of the user's data folder, the Progress card opened from the
// lifetime sheet and closed back to it, and a record that cannot be saved
// told once while play goes on.
#include <functional>

#include <regex>

#include "play/round_file.h"
#include "scoring/history_line.h"
#include "scoring/history_writer.h"
#include "shell/kept_rounds.h"
#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

class RecordTest : public ShellTest {
 protected:
  void CentreAim() {
    script_.Add("centre aim", [this] { return platform_->Cursor().confined; },
                [this] { platform_->QueueMouseMove(picMain().left + 300, picMain().top + 170); });
  }
  // A practice on field 1 of presentations broken or missed, left with Escape
  // at the next call, its sheet closed with Done.
  void Practice(const std::string& name, std::vector<bool> hits) {
    script_.Add(name + ": menu", [this] { return AtMenu(); }, [this] { MenuClick(0); });
    CentreAim();
    for (std::size_t i = 0; i < hits.size(); ++i) AddPresentation(name + " " + std::to_string(i + 1), hits[i]);
    const auto thrown = static_cast<std::int32_t>(hits.size());
    script_.Add(name + ": escape", [this, thrown] { return ReadyForCall() && ps().Shooter().thrown == thrown; },
                [this] { Escape(); });
    script_.Add(name + ": sheet", [this] { return frm_->sheet.picStats().visible; },
                [this] { ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone()); });
  }
  std::string HistoryPath() const { return UserFolder() + std::string(scoring::kHistoryFileName); }
};

TEST_F(RecordTest, APracticeIsKeptAndItsProgressShownFromTheLifetimeSheet) {
  WriteReadyPlayer();
  Start();
  Practice("practice", {true, true, false});
  bool sheetHidden = false;
  script_.Add("scores", [this] { return AtMenu(); }, [this] { MenuClick(9); });
  script_.Add("lifetime sheet", [this] { return frm_->sheet.picStats().visible; }, [this] {
    Shot("sheet_lifetime_progress", frm_->sheet.picStats());
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblProgress());
  });
  script_.Add("card", [this] { return frm_->progress.picProgress().visible; }, [&] {
    sheetHidden = !frm_->sheet.picStats().visible;
    Shot("progress_after_practice", frm_->progress.picProgress());
    ClickOn(frm_->progress.picProgress(), frm_->progress.lblDone());
  });
  script_.Add("sheet again", [this] { return frm_->sheet.picStats().visible && !frm_->progress.picProgress().visible; },
              [this] { ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone()); });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();

  EXPECT_TRUE(sheetHidden);
  EXPECT_EQ(frm_->progress.Player(), "Annie");
  EXPECT_EQ(frm_->progress.Summary().total.thrown, 3);
  EXPECT_EQ(frm_->progress.Summary().total.hit, 2);
  EXPECT_EQ(frm_->progress.Summary().misses.size(), 1u);
  // On disk: the header and one line per presentation, all of round 1.
  const std::string text = ReadFile(HistoryPath());
  std::vector<std::string_view> lines;
  for (std::string_view rest = text; !rest.empty();) {
    lines.push_back(rest.substr(0, rest.find('\n')));
    rest.remove_prefix(std::min(rest.size(), rest.find('\n') + 1));
  }
  ASSERT_EQ(lines.size(), 4u) << text;
  EXPECT_EQ(lines[0], scoring::kHistoryHeader);
  scoring::HistoryEntry e;
  for (std::size_t i = 1; i < 4; ++i) {
    ASSERT_EQ(scoring::ParseHistoryLine(lines[i], e), scoring::LineRead::Entry) << lines[i];
    EXPECT_EQ(e.player, "Annie");
    EXPECT_EQ(e.round, 1);
    EXPECT_EQ(e.number, static_cast<int>(i));
    EXPECT_EQ(e.mode, play::RecordMode::Practice);
    EXPECT_EQ(e.targets[0].hit, i < 3);
    EXPECT_TRUE(e.targets[0].shot);
  }
  EXPECT_TRUE(BoxTexts().empty());
}

// Escape and the pad's B and Start close the card as Done does: back to the
// lifetime sheet, which the same press leaves up.
TEST_F(RecordTest, EscapeAndThePadsBAndStartCloseTheProgressCard) {
  struct Press {
    const char* name;
    std::function<void(plat::HeadlessPlatform&)> press;
  };
  const Press presses[] = {
      {"Escape", [](plat::HeadlessPlatform& p) { p.QueueKeyDown(plat::key::kEscape); }},
      {"pad B", [](plat::HeadlessPlatform& p) { p.QueuePadPress(plat::PadButton::B); }},
      {"pad Start", [](plat::HeadlessPlatform& p) { p.QueuePadPress(plat::PadButton::Start); }},
  };
  WriteReadyPlayer();
  Start();
  platform_->QueuePadConnect();
  std::vector<std::string> backOnSheet;
  for (const Press& p : presses) {
    const std::string name = p.name;
    script_.Add(name + ": scores", [this] { return AtMenu(); }, [this] { MenuClick(9); });
    script_.Add(name + ": lifetime sheet", [this] { return frm_->sheet.picStats().visible; },
                [this] { ClickOn(frm_->sheet.picStats(), frm_->sheet.lblProgress()); });
    script_.Add(name + ": card", [this] { return frm_->progress.picProgress().visible; },
                [this, &p] { p.press(*platform_); });
    script_.Add(name + ": closed",
                [this] { return !frm_->progress.picProgress().visible && frm_->sheet.picStats().visible; },
                [this, &backOnSheet, name] {
                  backOnSheet.push_back(name);
                  ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone());
                });
  }
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(backOnSheet, (std::vector<std::string>{"Escape", "pad B", "pad Start"}));
}

TEST_F(RecordTest, ARecordThatCannotBeSavedIsToldOnceAndPlayGoesOn) {
  WriteReadyPlayer();
  fs::create_directories(HistoryPath());  // a folder where the file would be
  Start();
  Practice("first", {true});
  Practice("second", {false});
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Your shooting record could not be saved: " +
                                                 plat::DisplayPath(HistoryPath()) + " is a folder."});
  EXPECT_EQ(Stored("Player0", "Thrown"), "2") << "both practices counted";
  EXPECT_TRUE(fs::is_directory(HistoryPath()));
}

// A practice's kept round played back (--replay) on a later run: the same
// score as played, and the settings file and the record byte for byte as
// they were, the round's own shooter used for the play back alone.
TEST_F(RecordTest, APracticePlayedBackLeavesTheSettingsAndTheRecordAsTheyWere) {
  WriteReadyPlayer();
  Start();
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(0); });
  CentreAim();
  for (int i = 0; i < 3; ++i) AddPresentation("presentation " + std::to_string(i + 1), i != 1);
  script_.Add("escape", [this] { return ReadyForCall() && ps().Shooter().thrown == 3; }, [this] { Escape(); });
  std::int32_t playedHit = -1;
  script_.Add("sheet", [this] { return frm_->sheet.picStats().visible; }, [&] {
    playedHit = ps().Shooter().hit;
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone());
  });
  script_.Add("exit", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(playedHit, 2);

  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(UserFolder() + "rounds")) kept.push_back(entry.path().string());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(std::regex_match(fs::path(kept[0]).filename().string(),
                               std::regex("[0-9]{8}-[0-9]{6}-Annie-field1-practice\\.pelround")))
      << kept[0];
  play::Round round;
  ASSERT_EQ(LoadRoundFile(kept[0], round), "");
  // The shooter has changed the gun since: the round's own is the one played back.
  std::string changed = Settings();
  ASSERT_NE(changed.find("Gun=8"), std::string::npos) << changed;
  changed.replace(changed.find("Gun=8"), 5, "Gun=20");
  WriteFile(SettingsPath(), changed);
  const std::string settings = Settings(), record = ReadFile(HistoryPath());
  ASSERT_FALSE(record.empty());

  script_ = Script{};
  Start();
  frm_->replayRequest = round;
  std::int32_t replayHit = -1;
  std::int16_t gunDuring = -1;
  script_.Add("played back", [&] {
    if (frm_->engine.PlayingBack()) {
      replayHit = ps().Shooter().hit;
      gunDuring = ps().Shooter().gunSens;
    }
    return frm_->sheet.picStats().visible;
  }, [this] { ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone()); });
  script_.Add("exit", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(replayHit, playedHit);
  EXPECT_EQ(gunDuring, 8);
  EXPECT_EQ(ps().shooters[0].gunSens, 20) << "the player's own gun is back";
  EXPECT_EQ(ps().Shooter().hit, 0) << "the live counters are back";
  EXPECT_TRUE(Settings() == settings) << Settings();
  EXPECT_TRUE(ReadFile(HistoryPath()) == record);
}

}  // namespace
}  // namespace shell::testing
