// The game with a settings folder on a full disk: every write of the
// settings file fails, the player is told once (the file and the reason),
// the file stays as it was, and the game plays on with what the player did
// kept for the run: options, and lifetime totals that go on adding up.
#include <cerrno>
#include <cstring>

#include "testing/failing_disk.h"
#include "scoring/ratings.h"
#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

using namespace plat::safety;

class SettingsSafety : public ShellTest {
 protected:
  // A practice of `shots` shots fired as soon as the gun is up, then the
  // sheet's Done.
  void AddPractice(const std::string& name, int shots) {
    script_.Add(name, [this] { return AtMenu(); }, [this] { MenuClick(0); });
    for (int i = 0; i < shots; ++i) {
      const std::string shot = name + " shot " + std::to_string(i + 1);
      script_.Add(shot + ": call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
      script_.Add(shot + ": mount", [this] { return frm_->ps().clay[0].state == play::kInFlight; },
                  [this] { Click(plat::kRightButton); });
      script_.Add(shot + ": fire", [this] { return frm_->ps().gunDown == 0; }, [this] { Click(plat::kLeftButton); });
    }
    script_.Add(name + ": stop", [this, shots] { return ReadyForCall() && frm_->ps().Shooter().thrown == shots; },
                [this] { Escape(); });
    script_.Add(name + ": sheet", [this] { return frm_->sheet.picStats().visible; },
                [this] { ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone()); });
  }

  // Lays out the settings with `playerKeys` on a disk that is then filled.
  Check FullDisk(const std::string& folder, const std::string& playerKeys) {
    return [this, folder, playerKeys] {
      WriteReadyPlayer(playerKeys);
      FillDisk(folder + "/filler");
      return Stored("Player0", "Name") == "Annie" ? std::string() : "could not lay out the settings";
    };
  }
  // Faults in what the player was told: one message naming the file and the
  // disk's trouble.
  std::string ToldOnceOfTheFullDisk() const {
    const std::vector<std::string> boxes = BoxTexts();
    if (boxes.size() != 1) return std::to_string(boxes.size()) + " messages; ";
    const std::string expected = "The settings could not be saved to\r\n" + SettingsPath() + "\r\n(" +
                                 std::strerror(ENOSPC) + ").\r\nWhat changes now is kept only until the program ends.";
    return boxes[0] == expected ? "" : "the message was: " + boxes[0] + "; ";
  }
};

TEST_F(SettingsSafety, FullDiskLeavesTheSettingsAndTheGameGoesOn) {
  const std::string folder = root_ + "config/pellory";
  fs::create_directories(folder);
  const Outcome o = OnTinyDisk(folder, 64 * 1024, FullDisk(folder, "InvertY=-1\n"), [&] {
    const std::string before = Settings();
    Start();
    script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });  // Options
    script_.Add("options", [this] { return AtOptions(); }, [this] {
      ClickOn(frm_->picOptions, frm_->options.chkPairs[0]);    // Simultaneous as well
      ClickOn(frm_->picOptions, frm_->options.lblOptions[0]);  // Done: every option written
    });
    script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
    std::string report;
    if (!RunProgram()) report += "stuck at " + script_.Waiting() + "; ";
    report += ToldOnceOfTheFullDisk();
    if (Settings() != before) report += "the settings file changed; ";
    if (frm_->ps().Shooter().invertY != -1) report += "the stored options were not loaded; ";
    if (frm_->ps().allowedTypes[1] != 1) report += "the new choice was lost for this run; ";
    if (frm_->ini.ReadInt("Settings", "Pairs0", -1) != 1) report += "the store lost the new choice; ";
    if (!Leftovers(folder, {"pellory.ini", "filler"}).empty()) report += "temporary files were left; ";
    return report;
  });
  if (!o.ran) GTEST_SKIP() << o.report;
  EXPECT_EQ(o.report, "");
}

// Two practices of two shots each on 4 thrown: the totals reach 8 thrown
// for this run, and the menu rates them, although none of it reaches the
// disk.
TEST_F(SettingsSafety, FullDiskTotalsGoOnAddingUpForTheRun) {
  const std::string folder = root_ + "config/pellory";
  fs::create_directories(folder);
  const Outcome o = OnTinyDisk(folder, 64 * 1024, FullDisk(folder, "Thrown=4\nHit=4\n"), [&] {
    const std::string before = Settings();
    Start();
    AddPractice("first practice", 2);
    AddPractice("second practice", 2);
    script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
    std::string report;
    if (!RunProgram()) report += "stuck at " + script_.Waiting() + "; ";
    report += ToldOnceOfTheFullDisk();
    if (Settings() != before) report += "the settings file changed; ";
    const long thrown = frm_->ini.ReadInt("Player0", "Thrown", -1), hit = frm_->ini.ReadInt("Player0", "Hit", -1);
    if (thrown != 8) report += "Thrown is " + std::to_string(thrown) + "; ";
    if (hit < 4 || hit > 8) report += "Hit is " + std::to_string(hit) + "; ";
    const std::string rated = "Class " + scoring::ClassFromTotals(static_cast<std::int32_t>(hit), static_cast<std::int32_t>(thrown));
    if (frm_->menu.lblScores[0].Caption() != rated) report += "the menu shows " + frm_->menu.lblScores[0].Caption() + "; ";
    return report;
  });
  if (!o.ran) GTEST_SKIP() << o.report;
  EXPECT_EQ(o.report, "");
}

// A settings file that is a folder: the game says so first, plays a first
// run with the new player kept for this run, and leaves the folder alone.
TEST_F(SettingsSafety, ASettingsFileThatCannotBeReadIsToldAndLeftAlone) {
  fs::create_directories(SettingsPath());
  Start();
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [this] { platform_->QueueText("Annie"); });
  script_.Add("name typed", [this] { return frm_->nameEntry.txtPlayerName.Text() == "Annie"; },
              [this] { platform_->QueueKeyPress(plat::key::kReturn); });
  script_.Add("options", [this] { return AtOptions(); }, [this] {
    ClickOn(frm_->picOptions, frm_->options.chkPairs[4]);    // Singles
    ClickOn(frm_->picOptions, frm_->options.lblOptions[0]);  // Done
  });
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "The settings file\r\n" + SettingsPath() + "\r\ncould not be read (" + std::strerror(EISDIR) +
                          ").\r\nIt is left as it is. What changes now is kept only until the program ends.");
  EXPECT_EQ(boxes[1].rfind("Before playing you must first create a Player", 0), 0u) << boxes[1];
  for (std::size_t i = 2; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].find("settings"), std::string::npos) << boxes[i];
  EXPECT_EQ(frm_->menu.optName[0].Caption(), "Annie");
  EXPECT_EQ(frm_->ini.ReadInt("Settings", "Pairs4", -1), 1);
  EXPECT_TRUE(fs::is_directory(SettingsPath()) && fs::is_empty(SettingsPath()));
}

}  // namespace
}  // namespace shell::testing
