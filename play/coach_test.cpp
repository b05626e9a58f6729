// The coach: the words for a missed shot, and the status label after a miss
// in a practice with the shot patterns aid on and off.
#include "play/coach.h"
#include "play/targets.h"

#include <regex>
#include <string>

#include "play/test_fixture.h"
#include "layout/picture_sizes.h"

namespace play::testing {
namespace {

struct WordsCase {
  const char* name;
  ShotNote note;
  const char* words;
};

// note: taken, hit, dx (+ right), dy (+ low), vx (+ right), width.
const WordsCase kWords[] = {
    {"behind_and_low_going_right", {1, 0, -20, 10, 3, 10}, "Behind 2, low 1"},
    {"behind_going_left", {1, 0, 20, 0, -3, 10}, "Behind 2"},
    {"in_front_going_right", {1, 0, 12, 2, 3, 10}, "In front 1"},
    {"in_front_going_left", {1, 0, -12, -2, -3, 10}, "In front 1"},
    {"over_only", {1, 0, 3, -30, 4, 10}, "Over 3"},
    {"small_far_clay_counts_more_widths", {1, 0, -30, -12, 2, 6}, "Behind 5, over 2"},
    {"near_clay_counts_fewer_widths", {1, 0, -30, -12, 2, 16}, "Behind 2, over 1"},
    {"half_a_width_rounds_up", {1, 0, 15, -5, 1, 10}, "In front 2, over 1"},
    {"under_half_a_width_left_out", {1, 0, 4.9f, 25, 1, 10}, "Low 3"},
    {"straight_up_says_left", {1, 0, -14, 0, 0, 14}, "Left 1"},
    {"straight_up_says_right_and_low", {1, 0, 28, 28, 0, 14}, "Right 2, low 2"},
    {"within_a_width_both_ways", {1, 0, 9, -9, 3, 10}, "Right on it: pattern too tight?"},
    {"one_width_exactly_is_outside", {1, 0, -10, 0, 3, 10}, "Behind 1"},
    {"rabbit_width", {1, 0, -5, -35, 8, 10}, "Behind 1, over 4"},
};

class CoachWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CoachWordsTest, SaysWhereThePatternPassed) {
  EXPECT_EQ(CoachWords(GetParam().note), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoachWordsTest, ::testing::ValuesIn(kWords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TargetWidthTest, FollowsThePictureSizeAndTheRabbit) {
  ClayState c;
  c.sizeRow = 0;
  EXPECT_EQ(TargetWidth(c), 16);
  c.sizeRow = 18;
  EXPECT_EQ(TargetWidth(c), 10);
  c.sizeRow = 30;
  EXPECT_EQ(TargetWidth(c), 6);
  c.isRabbit = kTrue;
  EXPECT_EQ(TargetWidth(c), 10);
}

// A crossing clay to the right, missed by firing while it is still low: the
// pattern passes far over it.
class CoachPracticeTest : public EngineTest {
 protected:
  // The status during the reload that follows the miss, and after it.
  void ShootOneMiss(bool patterns) {
    plat::Surface sheet, frame;  // the build's artwork where it has it, for the picture
    if (plat::LoadBmp(std::string(PEL_BIN_DIR) + "/sprites.bmp", sheet, layout::kSheetWidth, layout::kSheetHeight) &&
        plat::LoadBmp(std::string(PEL_BIN_DIR) + "/playview.bmp", frame, layout::kScreenWidth, layout::kScreenHeight))
      engine_.SetArt(sheet, frame);
    WriteField({{792, 700, 2, 12, 690, 2, 0}});
    AllowOnly(kSingle);
    shooter().patterning = patterns ? kTrue : kFalse;
    script_.Add("centre aim", [this] { return platform_.Cursor().confined; }, [this] { Move(300, 170); });
    script_.Add("call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
    script_.Add("mount", [this] { return ps().clay[0].state == kInFlight; }, [this] { Click(plat::kRightButton); });
    script_.Add("fire low", [this] { return ps().gunDown == 0; }, [this] {
      clayYAtShot = ps().clay[0].y;
      Click(plat::kLeftButton);
    });
    script_.Add("reload", [this] { return ps().clay[0].state == kFinished && ps().playActive == 0; }, [this, patterns] {
      statusInReload = labels().lblStatus.Caption();
      SaveShot(patterns ? "coach_on" : "coach_off");
    });
    script_.Add("reload ends", [this] { return ReadyForCall(); }, [this] {
      statusAfter = labels().lblStatus.Caption();
      Escape();
    });
    engine_.PlayPractice(1);
    ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
    ASSERT_EQ(shooter().hit, 0);
  }
  // The play view as composed now, for looking at (tests/shots/NAME.png).
  void SaveShot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(PEL_BIN_DIR).parent_path() / "tests" / "shots";
    std::filesystem::create_directories(dir);
    plat::SavePng((dir / (name + ".png")).string(), platform_.Compose());
  }
  float clayYAtShot = 0;
  std::string statusInReload, statusAfter;
};

TEST_F(CoachPracticeTest, AMissIsSpokenOfDuringTheReloadWithPatternsOn) {
  ShootOneMiss(true);
  // The shot point is at world y 496; the clay was some 200 px lower and
  // drawn at the crossing size (10 px wide).
  // Behind by at most a width or two as it drifts right; far over it.
  std::smatch m;
  ASSERT_TRUE(std::regex_match(statusInReload, m, std::regex("(Behind [12], over|Over) ([0-9]+)"))) << statusInReload;
  EXPECT_NEAR(std::stoi(m[2].str()), (clayYAtShot + 3 - 496) / 10, 2);
  EXPECT_EQ(statusAfter, "Gun Low...");
}

TEST_F(CoachPracticeTest, NothingIsSaidWithPatternsOff) {
  ShootOneMiss(false);
  EXPECT_EQ(statusInReload, "Reloading...");
  EXPECT_EQ(statusAfter, "Gun Low...");
}

}  // namespace
}  // namespace play::testing
