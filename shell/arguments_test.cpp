// pellory's command line, and a practice asked for on it: the start-up,
// that field, the score sheet, then the menu.
#include "shell/arguments.h"
#include "shell/run_built.h"

#include <sys/wait.h>

#include <cstdio>
#include <utility>

#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

// One row of the parse table: the words given, the exit status expected (none when the program
// goes on to run), whether the error text must be the usage, and the practice expected.
struct ArgsCase {
  const char* name;
  std::vector<std::string> args;
  std::optional<int> status;  // none: the program runs
  bool usageOnStderr;
  std::optional<PracticeRequest> practice;
};

// The rows sit at the edges of ParseGameArguments. "0" and "-7" parse because range is checked
// only at run time. "3x" leaves text after the number, twenty nines overflow int, and a fourth
// word breaks the three-word rule. "--help x" and "" fall to the standard answer, which is usage
// with status 2.
const ArgsCase kArgs[] = {
    {"none", {}, std::nullopt, false, std::nullopt},
    {"help", {"--help"}, 0, false, std::nullopt},
    {"version", {"--version"}, 0, false, std::nullopt},
    {"practice", {"--practice", "1", "3"}, std::nullopt, false, PracticeRequest{1, 3}},
    {"practice_out_of_range_runs", {"--practice", "0", "-7"}, std::nullopt, false, PracticeRequest{0, -7}},
    {"practice_missing_field", {"--practice", "1"}, 2, true, std::nullopt},
    {"practice_missing_both", {"--practice"}, 2, true, std::nullopt},
    {"practice_not_a_number", {"--practice", "one", "3"}, 2, true, std::nullopt},
    {"practice_trailing_letters", {"--practice", "1", "3x"}, 2, true, std::nullopt},
    {"practice_beyond_int", {"--practice", "1", "99999999999999999999"}, 2, true, std::nullopt},
    {"practice_extra_word", {"--practice", "1", "3", "4"}, 2, true, std::nullopt},
    {"unknown", {"--fullscreen"}, 2, true, std::nullopt},
    {"help_with_more", {"--help", "x"}, 2, true, std::nullopt},
    {"empty_word", {""}, 2, true, std::nullopt},
};

class ArgumentsTest : public ::testing::TestWithParam<ArgsCase> {};

// Every part of the answer is compared with the row. The ASSERT on whether a practice is present
// stops the test before parsed.practice is dereferenced when it is empty.
TEST_P(ArgumentsTest, Parse) {
  const ArgsCase& c = GetParam();
  const GameArguments parsed = ParseGameArguments(c.args);
  EXPECT_EQ(parsed.answer.exitStatus, c.status);
  EXPECT_EQ(parsed.answer.err == kGameUsage, c.usageOnStderr);
  ASSERT_EQ(parsed.practice.has_value(), c.practice.has_value());
  if (c.practice) {
    EXPECT_EQ(parsed.practice->season, c.practice->season);
    EXPECT_EQ(parsed.practice->field, c.practice->field);
  }
}

// Each row's name becomes the test's name, so names hold only letters, digits and underscores, and
// no two rows share one.
INSTANTIATE_TEST_SUITE_P(Cases, ArgumentsTest, ::testing::ValuesIn(kArgs),
                         [](const auto& info) { return std::string(info.param.name); });

// --help and --version answer on out rather than err. The version line is the program name, a
// space, plat::Version() and a newline, for example "pellory 1.2\n".
TEST(ArgumentsText, HelpAndVersionGoToStandardOutput) {
  EXPECT_EQ(ParseGameArguments({"--help"}).answer.out, kGameUsage);
  const std::string version = ParseGameArguments({"--version"}).answer.out;
  EXPECT_EQ(version, "pellory " + std::string(plat::Version()) + "\n");
  EXPECT_NE(plat::Version().find('.'), std::string_view::npos);
}

// Each built program is run through RunBuilt, which yields the captured text and the exit status.
// An unknown word leaves that text empty and exits with 2.
TEST(BuiltPrograms, AnswerHelpVersionAndUnknownArgumentsWithoutAWindow) {
  for (const std::string program : {"pellory", "fieldsmith"}) {
    const auto [version, versionStatus] = RunBuilt(program, "--version");
    EXPECT_EQ(version, program + " " + std::string(plat::Version()) + "\n");
    EXPECT_EQ(versionStatus, 0);
    const auto [help, helpStatus] = RunBuilt(program, "--help");
    // rfind at position 0 only checks that the help text begins with "Usage: " and the program's
    // name.
    EXPECT_EQ(help.rfind("Usage: " + program, 0), 0u) << help;
    EXPECT_EQ(helpStatus, 0);
    const auto [nothing, badStatus] = RunBuilt(program, "--frobnicate");
    EXPECT_EQ(nothing, "");
    EXPECT_EQ(badStatus, 2);
  }
  // Only pellory takes --practice; a field word that is not a number still exits with 2.
  EXPECT_EQ(RunBuilt("pellory", "--practice 1 x").second, 2);
}

class PracticeRequestTest : public ShellTest {
 protected:
  // True once the play view shows the field at presentation stage 0 with play active. These tests
  // pass season 0 here for a request of season 1.
  bool AtField(int season, int field) {
    return frm_->engine.picMain().visible && ps().playActive == play::kTrue && ps().seasonNumber == season &&
           ps().fieldNumber == field && ps().presentationStage == 0;
  }
};

// Field 3 of season 1 is made from a straight-up field and a copy of field 1's picture, then
// requested. During play the menu must be hidden and kinds 1 to 5 allowed. Afterwards nothing of
// the run may be stored and no message box may appear.
TEST_F(PracticeRequestTest, StartsOnTheFieldThenTheSheetThenTheMenu) {
  // No kind ticked: all five are used for the run and none is stored.
  WriteSettings("[Settings]\nRound Size=50\nSeason=1\n[Player0]\nName=Annie\nGun=8\nSkill=0\nChoke=20\n");
  fld::WriteFieldFile(folder_ + "0f3.fld", StraightUpField());
  fs::copy_file(folder_ + "0f1.bmp", folder_ + "0f3.bmp");
  Start();
  // The request is put on the form after Start and before RunProgram, the way the command line
  // hands it over.
  frm_->practiceRequest = PracticeRequest{1, 3};
  bool menuBefore = true;
  std::array<std::int16_t, 6> allowedInRun{};
  script_.Add("field 3 of season 1", [this] { return AtField(0, 3); }, [&] {
    menuBefore = frm_->picSelect.visible;
    allowedInRun = ps().allowedTypes;
    Escape();
  });
  script_.Add("sheet", [this] { return frm_->sheet.picStats().visible; },
              [this] { ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone()); });
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_FALSE(menuBefore);
  EXPECT_EQ(allowedInRun, (std::array<std::int16_t, 6>{0, 1, 1, 1, 1, 1}));
  // After the sheet the practice's allowed kinds are cleared again, no Pairs1 key is written, and
  // the stored Season stays 1.
  EXPECT_EQ(ps().seasonNumber, 1);  // the menu's season again
  EXPECT_EQ(ps().allowedTypes, (std::array<std::int16_t, 6>{}));
  EXPECT_EQ(Stored("Settings", "Pairs1"), "(absent)");
  EXPECT_EQ(Stored("Settings", "Season"), "1");
  EXPECT_TRUE(BoxTexts().empty());
}

// With no player yet the first run comes first: the practice starts once
// the name is given and the options are Done, never behind them.
TEST_F(PracticeRequestTest, OnAFirstRunWaitsForTheOptionsDone) {
  // Nothing is written first, so there is no player: the name entry opens, then the options, and
  // only after Done the field.
  Start();
  frm_->practiceRequest = PracticeRequest{1, 1};
  bool playedBeforeDone = false;
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [this] { platform_->QueueText("Annie\n"); });
  script_.Add("options", [this] { return AtOptions(); }, [&] {
    playedBeforeDone = frm_->engine.picMain().visible;
    ClickOn(frm_->picOptions, frm_->options.chkPairs[4]);
    ClickOn(frm_->picOptions, frm_->options.lblOptions[0]);
  });
  script_.Add("field 1", [this] { return AtField(0, 1); }, [&] {
    // The options screen still showing when the field is reached also counts as playing too early.
    playedBeforeDone = playedBeforeDone || frm_->picOptions.visible;
    Escape();
  });
  script_.Add("sheet", [this] { return frm_->sheet.picStats().visible; },
              [this] { ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone()); });
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_FALSE(playedBeforeDone);
  EXPECT_EQ(Stored("Player0", "Gun"), "8");
}

// A first run ended by closing the window starts no practice.
TEST_F(PracticeRequestTest, AFirstRunClosedStartsNothing) {
  Start();
  frm_->practiceRequest = PracticeRequest{1, 1};
  bool played = false;
  // The hook samples the play view at every yield before running the script, so even a briefly
  // shown play view is caught.
  platform_->SetYieldHook([&] {
    played = played || frm_->engine.picMain().visible;
    script_.Run();
  });
  // Closing the window at the name entry must end the program with no field played and no score
  // sheet shown.
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [this] { platform_->QueueCloseRequest(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_FALSE(played);
  EXPECT_FALSE(frm_->sheet.picStats().visible);
}

// A request that parses but names no existing season or field, with the text of the one message
// box expected for it.
struct MissingCase {
  const char* name;
  PracticeRequest request;
  const char* message;
};

// Seasons 0 and 3 fall outside the list, and fields 6 and -1 fall outside 1 to 5. A field message
// names both the field and its season.
const MissingCase kMissing[] = {
    {"season_zero", {0, 1}, "There is no season 0."},
    {"season_past_the_list", {3, 1}, "There is no season 3."},
    {"field_six", {1, 6}, "There is no field 6 in season 1: a season has fields 1 to 5."},
    {"field_negative", {2, -1}, "There is no field -1 in season 2: a season has fields 1 to 5."},
};

class MissingFieldTest : public ShellTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingFieldTest, SaysSoAndShowsTheMenu) {
  WriteReadyPlayer();
  Start();
  frm_->practiceRequest = GetParam().request;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  // Exactly one box with that text, and the score sheet never opens.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{GetParam().message});
  EXPECT_FALSE(frm_->sheet.picStats().visible);
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingFieldTest, ::testing::ValuesIn(kMissing),
                         [](const auto& info) { return std::string(info.param.name); });

// A field whose picture will not load (here its header claims 60000 x 60000
// pixels) is named in its own message, and no practice is played on the
// black world behind it: the menu comes back.
TEST_F(PracticeRequestTest, AFieldPictureThatDoesNotLoadLeadsBackToTheMenu) {
  WriteReadyPlayer();
  fld::WriteFieldFile(folder_ + "0f3.fld", StraightUpField());
  std::string picture = plat::testing::ReadFile(folder_ + "0f1.bmp");
  // Offset 18 of a BMP is its info header's width, and the height follows four bytes later; these
  // eight bytes overwrite both.
  picture.replace(18, 8, std::string("\x60\xEA\x00\x00\x60\xEA\x00\x00", 8));
  plat::testing::WriteFile(folder_ + "0f3.bmp", picture);
  Start();
  frm_->practiceRequest = PracticeRequest{1, 3};
  bool played = false;
  // Every yield records whether play became active, so a practice started even for a moment fails
  // the test.
  platform_->SetYieldHook([&] {
    played = played || ps().playActive == play::kTrue;
    script_.Run();
  });
  // The step waits until a message has been shown and the menu is back, so the exit comes only
  // after both.
  script_.Add("menu after the message", [this] { return !BoxTexts().empty() && AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  // Exactly one message, and it names only the field's picture file.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Field picture 0f3.bmp is missing or unreadable."});
  EXPECT_FALSE(played);
  EXPECT_FALSE(frm_->engine.picMain().visible);
  EXPECT_FALSE(frm_->sheet.picStats().visible);
}

}  // namespace
}  // namespace shell::testing
