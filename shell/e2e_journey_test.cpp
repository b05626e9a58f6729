// An evening of play through the real screens, as a new player meets them:
// the first run (name, options), the menu, a practice on field 1 with a
// miss and the coach's words, its score card, a second practice on field 3,
// a second player named from the menu, a two-player tournament over the
// five fields, its sheet, the lifetime sheet and the close. At each screen
// what a player sees is checked: the artwork around what the game draws,
// the labels' texts, and at the end the totals in the settings file.
#include <map>
#include <regex>

#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

using play::kInFlight;

class JourneyTest : public ShellTest {
 protected:
  // At a call once the traps are set.
  bool ReadyForCall() {
    return ShellTest::ReadyForCall() && labels().lblFieldInfo[0].Caption() != "Setting Traps...";
  }
  void CentreAim() { platform_->QueueMouseMove(picMain().left + 300, picMain().top + 170); }
  // Call once the traps are set, mount, and fire either as any clay crosses
  // the shot point or at once (a miss).
  void AddPresentation(const std::string& name, bool hit) {
    script_.Add(name + ": call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
    script_.Add(name + ": mount", [this] { return ps().clay[0].state == kInFlight; },
                [this] { Click(plat::kRightButton); });
    script_.Add(name + ": fire", [this, hit] { return ps().gunDown == 0 && (!hit || ClayAtShotPoint(8)); },
                [this] { Click(plat::kLeftButton); });
  }
  // Share of a whole screen's pixels, outside its controls, as its artwork.
  double ScreenLikeArt(const plat::Layer& layer, const std::string& art) {
    return LooksLikeArt(layer, Artwork(art), {0, 0, layer.Width(), layer.Height()});
  }

  // The tournament's shooters: through the screens between them, call,
  // mount once the clay is out, fire as it crosses the shot point.
  void SteerTournament() {
    if (labels().lblMode.Caption() != play::kTournamentMode) return;
    if (!picMain().visible || !picMain().enabled) return;
    const std::string& status = labels().lblStatus.Caption();
    if (ps().playActive == 0 && (status == "Next Player" || status == "Next Station")) {
      if (ps().continueRequested != 0 || ++screenFrames_ < 4) return;
      screenFrames_ = 0;
      ++screensBetween_;
      return Click(plat::kLeftButton);
    }
    if (!platform_->Cursor().confined) return;
    const plat::Point centre{picMain().left + 300, picMain().top + 170};
    const plat::Point at = platform_->GetCursorPos();
    if (at.x != centre.x || at.y != centre.y) platform_->QueueMouseMove(centre.x, centre.y);
    if (ps().playActive != play::kTrue) return;
    if (ps().presentationStage == 0) {
      if (ReadyForCall()) {
        if (!tournamentViews_.contains(ps().fieldNumber)) tournamentViews_[ps().fieldNumber] = PlayViewRegionsUnlike();
        Click(plat::kRightButton);
      }
      return;
    }
    const bool out = ps().clay[0].state == kInFlight || ps().clay[1].state == kInFlight;
    if (ps().gunDown == 1 && ps().releasePending == 0 && out) return Click(plat::kRightButton);
    if (ps().gunDown == 0 && ps().shellsLeft > 0 && ps().shotFired == 0 && ClayAtShotPoint(12))
      Click(plat::kLeftButton);
  }

  int screenFrames_ = 0, screensBetween_ = 0;
  std::map<int, std::string> tournamentViews_;  // by field: PlayViewRegionsUnlike() at its first call
};

TEST_F(JourneyTest, AnEveningFromTheFirstRunThroughPracticesAndATournamentToTheClose) {
  FiveFields();
  Start();
  platform_->SetYieldHook([this] {
    script_.Run();
    SteerTournament();
  });
  platform_->SetYieldLimit(250000);
  // What was seen, filled in as the evening goes.
  double optionsLike = 0, secondOptionsLike = 0, sheetLike = 0, tourneyLike = 0, lifetimeLike = 0;
  std::vector<double> menuLike;  // at each return to the menu, after a wipe over it or a screen before it
  std::string practiceView[2] = {"(not seen)", "(not seen)"}, coach, fieldInfo[2], shooting, mode;
  std::string practiceCard, secondCard, tournamentCard, lifetimeCard, secondOptionsPlayer;
  std::array<std::int32_t, 2> tournamentHit{}, tournamentThrown{};

  // 1. The first run: the message, the name, the options (Single, and the
  //    shot patterns, which bring the coach).
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [this] { platform_->QueueText("Annie Oakley"); });
  script_.Add("name typed", [this] { return frm_->nameEntry.txtPlayerName.Text() == "Annie Oakley"; },
              [this] { platform_->QueueKeyPress(plat::key::kReturn); });
  script_.Add("options", [this] { return AtOptions(); }, [&] {
    optionsLike = ScreenLikeArt(frm_->picOptions, "options.bmp");
    ClickOn(frm_->picOptions, frm_->options.chkPairs[4]);
    ClickOn(frm_->picOptions, frm_->options.chkPatterning);
    ClickOn(frm_->picOptions, frm_->options.lblOptions[0]);
  });

  // 2. The menu, and a practice on field 1: one target missed.
  script_.Add("menu", [this] { return AtMenu(); }, [&] {
    menuLike.push_back(ScreenLikeArt(frm_->picSelect, "0m.bmp"));
    MenuClick(0);
  });
  script_.Add("practice 1 aim", [this] { return platform_->Cursor().confined; }, [this] { CentreAim(); });
  script_.Add("practice 1 view", [this] { return ReadyForCall(); }, [&] {
    practiceView[0] = PlayViewRegionsUnlike();
    fieldInfo[0] = labels().lblFieldInfo[0].Caption() + "|" + labels().lblFieldInfo[1].Caption();
    shooting = labels().lblShooting[0].Caption();
    mode = labels().lblMode.Caption();
  });
  AddPresentation("practice 1 miss", false);
  script_.Add("coach", [this] { return ps().Shooter().thrown == 1 && labels().lblStatus.Caption() != "Reloading..." &&
                                       ps().playActive == 0; },
              [&] { coach = labels().lblStatus.Caption(); });
  script_.Add("practice 1 stop", [this] { return ReadyForCall() && ps().Shooter().thrown == 1; },
              [this] { Escape(); });
  script_.Add("practice 1 card", [this] { return AtSheet(); }, [&] {
    practiceCard = frm_->sheet.Printout();
    sheetLike = LooksLikeArt(frm_->sheet.picStats(), Artwork("stats.bmp"), {0, 0, 300, 30});
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone());
  });

  // 3. A second practice, on field 3: one target broken.
  script_.Add("menu for practice 2", [this] { return AtMenu(); }, [&] {
    menuLike.push_back(ScreenLikeArt(frm_->picSelect, "0m.bmp"));
    MenuClick(2);
  });
  script_.Add("practice 2 aim", [this] { return platform_->Cursor().confined; }, [this] { CentreAim(); });
  script_.Add("practice 2 view", [this] { return ReadyForCall(); }, [&] {
    practiceView[1] = PlayViewRegionsUnlike();
    fieldInfo[1] = labels().lblFieldInfo[0].Caption() + "|" + labels().lblFieldInfo[1].Caption() + "|" +
                   std::to_string(ps().fieldNumber);
  });
  AddPresentation("practice 2 hit", true);
  script_.Add("practice 2 stop", [this] { return ReadyForCall() && ps().Shooter().thrown == 1; },
              [this] { Escape(); });
  script_.Add("practice 2 card", [this] { return AtSheet(); }, [&] {
    secondCard = frm_->sheet.Printout();
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone());
  });

  // 4. A second player, named from the menu's empty position.
  script_.Add("menu for player 2", [this] { return AtMenu(); }, [&] {
    menuLike.push_back(ScreenLikeArt(frm_->picSelect, "0m.bmp"));
    ClickOn(frm_->picSelect, frm_->menu.optName[1]);
  });
  script_.Add("name entry 2", [this] { return NameEntryOpen(); }, [this] {
    platform_->QueueText("Carla");
    platform_->QueueKeyPress(plat::key::kReturn);
  });
  script_.Add("options 2", [this] { return AtOptions(); }, [&] {
    secondOptionsPlayer = frm_->options.cmbPlayer.Text();
    secondOptionsLike = ScreenLikeArt(frm_->picOptions, "options.bmp");
    ClickOn(frm_->picOptions, frm_->options.lblOptions[0]);
  });

  // 5. The tournament of both over the five fields, and its sheet.
  script_.Add("menu for the tournament", [this] { return AtMenu(); }, [&] {
    menuLike.push_back(ScreenLikeArt(frm_->picSelect, "0m.bmp"));
    MenuClick(5);
  });
  script_.Add("tournament setup", [this] { return AtTourney(); }, [&] {
    tourneyLike = LooksLikeArt(frm_->picTourney, Artwork("tourney.bmp"), {0, 0, 611, 70});
    for (int i : {0, 1})
      if (frm_->tourney.chkTourney[static_cast<std::size_t>(i)].Value() != 1)
        ClickOn(frm_->picTourney, frm_->tourney.chkTourney[static_cast<std::size_t>(i)]);
    ClickOn(frm_->picTourney, frm_->tourney.lblDoTourney);
  });
  // Single alone is no tournament: the pairs are its targets.
  script_.Add("no pair kind", [this] { return BoxShown("You must select at least one 'Clays Allowed' option."); },
              [this] {
                ClickOn(frm_->picTourney, frm_->tourney.chkAllowed[0]);
                ClickOn(frm_->picTourney, frm_->tourney.lblDoTourney);
              });
  script_.Add("tournament card", [this] { return AtSheet(); }, [&] {
    tournamentCard = frm_->sheet.Printout();
    for (std::size_t i = 0; i < 2; ++i) {
      tournamentHit[i] = ps().shooters[i].hit;
      tournamentThrown[i] = ps().shooters[i].thrown;
    }
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone());
  });

  // 6. The lifetime sheet, then the close.
  script_.Add("menu for the lifetime sheet", [this] { return AtMenu(); }, [&] {
    menuLike.push_back(ScreenLikeArt(frm_->picSelect, "0m.bmp"));
    MenuClick(9);
  });
  script_.Add("lifetime sheet", [this] { return AtSheet(); }, [&] {
    lifetimeCard = frm_->sheet.Printout();
    lifetimeLike = LooksLikeArt(frm_->sheet.picStats(), Artwork("stats.bmp"), {0, 0, 300, 30});
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone());
  });
  script_.Add("menu at the end", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting() << "; status \"" << labels().lblStatus.Caption()
                            << "\", field " << ps().fieldNumber << ", boxes: " << ::testing::PrintToString(BoxTexts());

  // The screens showed their artwork around what the game drew on them.
  EXPECT_GT(optionsLike, 0.9);
  EXPECT_GT(secondOptionsLike, 0.9);
  ASSERT_EQ(menuLike.size(), 5u);
  for (std::size_t i = 0; i < menuLike.size(); ++i) EXPECT_GT(menuLike[i], 0.9) << "menu showing " << i + 1;
  EXPECT_GT(sheetLike, 0.9);
  EXPECT_GT(tourneyLike, 0.9);
  EXPECT_GT(lifetimeLike, 0.9);
  EXPECT_EQ(practiceView[0], "") << "the first practice";
  EXPECT_EQ(practiceView[1], "") << "the second practice";
  EXPECT_EQ(tournamentViews_, (std::map<int, std::string>{{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}}))
      << "the tournament's fields";

  // The labels.
  EXPECT_EQ(fieldInfo[0], " Single| Trap 1 - Crossing ");
  EXPECT_EQ(fieldInfo[1], " Single| Trap 1 - Crossing |3");
  EXPECT_EQ(shooting, "Annie Oakley");
  EXPECT_EQ(mode, "Practice");
  EXPECT_TRUE(std::regex_match(coach, std::regex("(Right on it: pattern too tight\\?|"
                                                 "(Behind|In front|Left|Right|Over|Low) \\d+(, (over|low) \\d+)?)")))
      << "the coach said \"" << coach << "\"";
  EXPECT_EQ(secondOptionsPlayer, "Carla");
  EXPECT_EQ(frm_->menu.optName[1].Caption(), "Carla");

  // The cards.
  EXPECT_NE(practiceCard.find("Clays Hit:     0\r\nClays Thrown:  1\r\n"), std::string::npos) << practiceCard;
  EXPECT_NE(secondCard.find("Clays Hit:     1\r\nClays Thrown:  1\r\n"), std::string::npos) << secondCard;
  EXPECT_EQ(screensBetween_, 10 + 4);  // a Next Player per shooter and field, a Next Station between fields
  EXPECT_EQ(tournamentThrown[0], 50);
  EXPECT_EQ(tournamentThrown[1], 50);
  EXPECT_GT(tournamentHit[0] + tournamentHit[1], 10);  // the clays rise through the aim
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string rows = "Shooter # " + std::to_string(i + 1) + "\r\n" + (i == 0 ? "Annie Oakley" : "Carla") +
                             "\r\nClays Hit:     " + std::to_string(tournamentHit[i]) + "\r\nClays Thrown:  50\r\n";
    EXPECT_NE(tournamentCard.find(rows), std::string::npos) << tournamentCard;
  }
  const std::int32_t annieHit = 1 + tournamentHit[0];
  EXPECT_NE(lifetimeCard.find("Shooter # 1\r\nAnnie Oakley\r\nClays Hit:     " + std::to_string(annieHit) +
                              "\r\nClays Thrown:  52\r\n"),
            std::string::npos)
      << lifetimeCard;

  // The totals in the settings file: two practices and the tournament.
  EXPECT_EQ(Stored("Player0", "Thrown"), "52");
  EXPECT_EQ(Stored("Player0", "Hit"), std::to_string(annieHit));
  EXPECT_EQ(Stored("Player1", "Thrown"), "50");
  EXPECT_EQ(Stored("Player1", "Hit"), std::to_string(tournamentHit[1]));
  EXPECT_EQ(Stored("Player2", "Thrown"), "(absent)");
  EXPECT_EQ(Stored("Settings", "Pairs4"), "1");
  EXPECT_EQ(Stored("Settings", "Pairs0"), "0");  // ticked for the tournament alone
  EXPECT_FALSE(platform_->Cursor().confined);
}

}  // namespace
}  // namespace shell::testing
