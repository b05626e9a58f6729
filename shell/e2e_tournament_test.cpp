// A whole tournament from the menu: the setup screen, two shooters over the
// season's five fields with the screens between them, the tournament sheet,
// and its Done into the lifetime totals; each station kept and one played
// back.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>

#include "scoring/ratings.h"
#include "shell/kept_rounds.h"
#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

class TournamentGameTest : public ShellTest {
 protected:
  TourneyControls& t() { return frm_->tourney; }

  // The shooters: clicks through the screens between them, calls, mounts once
  // the targets are out; Annie fires when a clay crosses the pattern, Carla
  // fires both barrels at once. With pad_ they use the game pad alone.
  void Steer() {
    if (!picMain().visible || !picMain().enabled) return;
    const std::string& status = labels().lblStatus.Caption();
    if (ps().playActive == 0 && (status == "Next Player" || status == "Next Station")) {
      if (ps().continueRequested != 0) return;
      // A few frames of the screen before the click, the first frames of
      // each kind of screen written to PNG.
      if (++screenFrames_ < 4) return;
      screenFrames_ = 0;
      if (status == "Next Player" && nextPlayer_++ == 0 && !pad_) Shot("tournament_next_player", picMain());
      if (status == "Next Station" && nextStation_++ == 0 && !pad_) Shot("tournament_next_station", picMain());
      if (pad_) return platform_->QueuePadPress(plat::PadButton::A);
      Click(plat::kLeftButton);
      return;
    }
    if (!platform_->Cursor().confined) return;
    const plat::Point centre{picMain().left + 300, picMain().top + 170};
    const plat::Point at = platform_->GetCursorPos();
    if (!pad_ && (at.x != centre.x || at.y != centre.y)) platform_->QueueMouseMove(centre.x, centre.y);
    const play::ClayState& first = ps().clay[0];
    if (!stationShot_ && !pad_ && first.state == play::kInFlight && first.y < ps().scrollY + 150) {
      stationShot_ = true;
      Shot("tournament_station", picMain());
    }
    if (ps().playActive != play::kTrue) return;
    largestAim_ = std::max(largestAim_, std::abs(ps().aimDX) + std::abs(ps().aimDY));
    if (ps().presentationStage == 0) {
      if (ps().clay[0].state == play::kLoaded && labels().lblFieldInfo[0].Caption() != "Setting Traps...")
        Click(plat::kRightButton);
      return;
    }
    const bool out = ps().clay[0].state == play::kInFlight || ps().clay[1].state == play::kInFlight;
    if (ps().gunDown == 1 && ps().releasePending == 0 && out) return Click(plat::kRightButton);
    if (ps().gunDown == 0 && ps().shellsLeft > 0 && ps().shotFired == 0 && WantsToFire()) Click(plat::kLeftButton);
  }
  bool WantsToFire() {
    return ps().currentShooter == 2 || ClayAtShotPoint(12);
  }
  // The left button fires, the right calls and mounts; on the pad the right
  // and the left trigger.
  void Click(int button) {
    if (pad_) {
      platform_->QueuePadPress(button == plat::kLeftButton ? plat::PadButton::RightTrigger : plat::PadButton::LeftTrigger);
      return;
    }
    const plat::Point p = platform_->GetCursorPos();
    platform_->QueueClick(button, p.x, p.y);
  }

  int nextPlayer_ = 0, nextStation_ = 0, screenFrames_ = 0;
  bool stationShot_ = false;
  bool pad_ = false;
  float largestAim_ = 0;  // px per frame, while playing
};

TEST_F(TournamentGameTest, TwoShootersShootFiveFieldsAndDoneAddsTheirCountsToTheLifetimeTotals) {
  WriteSettings(
      "[Settings]\nPairs0=1\nPairs1=1\nPairs2=1\nPairs3=1\nPairs4=1\nRound Size=50\nSeason=0\n"
      "[Player0]\nName=Annie\nGun=8\nChoke=20\nThrown=20\nHit=10\n"
      "[Player2]\nName=Carla\nGun=8\nChoke=20\n");
  FiveFields();
  Start();
  platform_->SetYieldHook([this] {
    script_.Run();
    Steer();
  });
  platform_->SetYieldLimit(200000);
  std::string printout;
  std::array<std::int32_t, 4> hit{}, thrown{};
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(5); });
  script_.Add("setup", [this] { return AtTourney(); }, [this] {
    ClickOn(frm_->picTourney, t().chkTourney[2]);
    ClickOn(frm_->picTourney, t().lblDoTourney);
  });
  script_.Add("sheet", [this] { return frm_->sheet.picStats().visible; }, [&] {
    printout = frm_->sheet.Printout();
    for (std::size_t i = 0; i < 4; ++i) {
      hit[i] = ps().shooters[i].hit;
      thrown[i] = ps().shooters[i].thrown;
    }
    Shot("sheet_tournament", frm_->sheet.picStats());
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone());
  });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();

  // Both shooters at all five fields, the screens between them, none after the last.
  EXPECT_EQ(nextPlayer_, 10);
  EXPECT_EQ(nextStation_, 4);
  EXPECT_EQ(thrown[0], 50);
  EXPECT_EQ(thrown[2], 50);
  EXPECT_EQ(thrown[1], 0);
  EXPECT_GT(hit[0], 0);
  EXPECT_EQ(hit[2], 0);
  EXPECT_NE(printout.find("Pellory Tournament Score\r\n"), std::string::npos) << printout;
  EXPECT_NE(printout.find("Shooter # 1\r\nAnnie\r\nClays Hit:     " + std::to_string(hit[0]) +
                          "\r\nClays Thrown:  50\r\n"),
            std::string::npos)
      << printout;
  EXPECT_NE(printout.find("Shooter # 3\r\nCarla\r\nClays Hit:     0\r\nClays Thrown:  50\r\n"), std::string::npos)
      << printout;
  EXPECT_EQ(printout.find("Shooter # 2"), std::string::npos);

  // Done: the tournament joins the stored totals of each ticked shooter.
  EXPECT_EQ(Stored("Player0", "Thrown"), "70");
  EXPECT_EQ(Stored("Player0", "Hit"), std::to_string(10 + hit[0]));
  EXPECT_EQ(Stored("Player2", "Thrown"), "50");
  EXPECT_EQ(Stored("Player2", "Hit"), "0");
  EXPECT_EQ(Stored("Player1", "Thrown"), "(absent)");
  EXPECT_EQ(frm_->menu.lblScores[0].Caption(), "Class " + scoring::ClassFromTotals(10 + hit[0], 70));
  EXPECT_EQ(frm_->menu.lblScores[2].Caption(), "Class D");

  // The menu's shooter again, Single allowed again, the mouse free.
  EXPECT_EQ(ps().currentShooter, 0);
  EXPECT_EQ(ps().allowedTypes[play::kSingle], 1);
  EXPECT_EQ(Stored("Settings", "Pairs4"), "1");
  EXPECT_FALSE(platform_->Cursor().confined);
  EXPECT_TRUE(BoxTexts().empty());


  // Each station kept as a round, named by its time, shooter, field and kind.
  std::map<std::string, std::string> kept;  // "Annie 5" -> path
  const std::regex name("[0-9]{8}-[0-9]{6}-(Annie|Carla)-field([1-5])-tournament\\.pelround");
  for (const auto& entry : fs::directory_iterator(UserFolder() + "rounds")) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    ASSERT_TRUE(std::regex_match(file, m, name)) << file;
    kept[m[1].str() + " " + m[2].str()] = entry.path().string();
  }
  EXPECT_EQ(kept.size(), 10u);

  // Annie's last station played back on a later run: it ends at her total,
  // and leaves the settings and the record as they were.
  play::Round round;
  ASSERT_EQ(LoadRoundFile(kept["Annie 5"], round), "");
  EXPECT_EQ(round.start.kind, play::RoundKind::kTournament);
  const std::string settings = Settings(), record = ReadFile(UserFolder() + std::string(scoring::kHistoryFileName));
  script_ = plat::testing::Script{};
  Start();
  platform_->SetYieldHook([this] { script_.Run(); });
  frm_->replayRequest = round;
  std::int32_t replayHit = -1;
  scoring::SheetKind sheetKind = scoring::SheetKind::Practice;
  bool shot = false;
  script_.Add("played back", [&] {
    if (frm_->engine.PlayingBack()) {
      replayHit = ps().Shooter().hit;
      if (!shot && ps().clay[0].state == play::kInFlight && ps().clay[0].y < ps().scrollY + 150) {
        shot = true;
        Shot("tournament_played_back", picMain());
      }
    }
    return frm_->sheet.picStats().visible;
  }, [&] {
    sheetKind = frm_->sheet.Kind();
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone());
  });
  script_.Add("menu after", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(replayHit, hit[0]);
  EXPECT_EQ(sheetKind, scoring::SheetKind::Tournament);  // its card is a tournament's, not a practice's
  EXPECT_EQ(labels().lblMode.Caption(), play::kTournamentMode);
  EXPECT_TRUE(Settings() == settings) << Settings();
  EXPECT_TRUE(ReadFile(UserFolder() + std::string(scoring::kHistoryFileName)) == record);
}

// Once started with the mouse, a whole tournament with the pad alone: A on
// every board, the triggers at the stand, Start for the sheet's Done. The
// game's own pointer moves at each station leave the aim still.
TEST_F(TournamentGameTest, AWholeTournamentShotWithThePadAlone) {
  WriteSettings(
      "[Settings]\nPairs0=1\nPairs2=1\nRound Size=50\nSeason=0\n"
      "[Player0]\nName=Annie\nGun=8\nChoke=20\n");
  FiveFields();
  Start();
  pad_ = true;
  platform_->SetYieldHook([this] {
    script_.Run();
    Steer();
  });
  platform_->SetYieldLimit(200000);
  std::int32_t hit = -1, thrown = -1;
  script_.Add("menu", [this] { return AtMenu(); }, [this] {
    platform_->QueuePadConnect();
    MenuClick(5);
  });
  script_.Add("setup", [this] { return AtTourney(); }, [this] { ClickOn(frm_->picTourney, t().lblDoTourney); });
  script_.Add("sheet", [this] { return frm_->sheet.picStats().visible; }, [&] {
    hit = ps().shooters[0].hit;
    thrown = ps().shooters[0].thrown;
    platform_->QueuePadPress(plat::PadButton::Start);
  });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(nextPlayer_, 5);
  EXPECT_EQ(nextStation_, 4);
  EXPECT_EQ(thrown, 50);
  EXPECT_GT(hit, 25);  // the clays rise through the aim
  EXPECT_EQ(largestAim_, 0);  // which stayed put: the stick was never touched
  EXPECT_EQ(Stored("Player0", "Thrown"), "50");
  EXPECT_EQ(Stored("Player0", "Hit"), std::to_string(hit));
  EXPECT_GE(platform_->Rumbles().size() * 2, static_cast<std::size_t>(hit));  // a shot breaks one or two
}

TEST_F(TournamentGameTest, EscapeOnTheFirstNextPlayerScreenShowsAnEmptySheetAndAddsNothing) {
  WriteSettings(
      "[Settings]\nPairs2=1\nRound Size=100\nSeason=0\n"
      "[Player0]\nName=Annie\nGun=8\nThrown=20\nHit=10\n");
  FiveFields();
  Start();
  std::string printout;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(5); });
  script_.Add("setup", [this] { return AtTourney(); }, [this] { ClickOn(frm_->picTourney, t().lblDoTourney); });
  script_.Add("next player", [this] { return labels().lblStatus.Caption() == "Next Player"; },
              [this] { Escape(); });
  script_.Add("sheet", [this] { return frm_->sheet.picStats().visible; }, [&] {
    printout = frm_->sheet.Printout();
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone());
  });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_NE(printout.find("Shooter # 1\r\nAnnie\r\nClays Hit:     0\r\nClays Thrown:  0\r\n"), std::string::npos)
      << printout;
  EXPECT_EQ(Stored("Player0", "Thrown"), "20");
  EXPECT_EQ(Stored("Player0", "Hit"), "10");
  EXPECT_EQ(ps().fieldNumber, 1);
  EXPECT_FALSE(frm_->engine.picMain().visible);
}

TEST_F(TournamentGameTest, ClosingTheWindowWhileAFieldLoadsEndsTheTournamentAndTheProgram) {
  WriteSettings(
      "[Settings]\nPairs0=1\nRound Size=50\nSeason=0\n"
      "[Player0]\nName=Annie\nGun=8\nThrown=20\nHit=10\n");
  FiveFields();
  Start();
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(5); });
  script_.Add("setup", [this] { return AtTourney(); }, [this] { ClickOn(frm_->picTourney, t().lblDoTourney); });
  // The calibration has the mouse: nobody will click the next screen.
  script_.Add("loading", [this] { return platform_->Cursor().confined; }, [this] { platform_->QueueCloseRequest(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(frm_->closing);
  EXPECT_EQ(Stored("Player0", "Thrown"), "20");
  EXPECT_FALSE(platform_->Cursor().confined);
  EXPECT_LT(platform_->Yields(), 5000);
}

}  // namespace
}  // namespace shell::testing
