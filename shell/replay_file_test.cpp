// `pellory --replay FILE` with a file it cannot play back: before any
// window, the reason on standard error and status 1. Each run is a watched
// child, killed after 20 s should the program wait for anything.
#include <gtest/gtest.h>

#include <string>

#include "testing/failing_disk.h"
#include "testing/test_files.h"
#include "play/round_file.h"
#include "shell/run_built.h"

namespace shell {
namespace {

TEST(ReplayFile, ARoundThatCannotBePlayedBackSaysWhyAndEndsWithStatusOne) {
  const std::string folder = plat::testing::MakeTempFolder("replayfile");
  play::Round round;
  round.start.shooter.SetName("Annie");
  round.frames.resize(3);
  round.times = {1.0, 1.0 + 46 * play::kRoundTick};
  const std::string good = play::ComposeRound(round);
  std::string foreign = good;
  foreign[10] = static_cast<char>(play::kEngineVersion + 1);
  std::string flipped = good;
  flipped[40] = static_cast<char>(flipped[40] ^ 1);
  struct Case {
    const char* name;
    std::string bytes;  // the file's; none for "missing"
    std::string says;
  } cases[] = {
      {"foreign", foreign, "pellory: This round was saved by another version of Pellory and can not be played back.\n"},
      {"cut", good.substr(0, good.size() - 9), "pellory: This round file is damaged and can not be played back.\n"},
      {"flipped", flipped, "pellory: This round file is damaged and can not be played back.\n"},
      {"picture", "BM\x36 not a round at all", "pellory: \"" + folder + "picture\" is not a round saved by Pellory.\n"},
      {"missing", "", "pellory: The round file \"" + folder + "missing\" can not be read.\n"},
  };
  for (const Case& c : cases) {
    const std::string path = folder + c.name;
    if (std::string(c.name) != "missing") plat::testing::WriteFile(path, c.bytes);
    const plat::safety::Outcome outcome = plat::safety::InWatchedChild(20, false, [&] {
      const auto [err, status] = testing::RunBuilt("pellory", "--replay '" + path + "'", true);
      if (status != 1) return "status " + std::to_string(status);
      if (err != c.says) return "said: " + err;
      return std::string();
    });
    EXPECT_TRUE(outcome.ran) << c.name;
    EXPECT_EQ(outcome.report, "") << c.name;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace shell
