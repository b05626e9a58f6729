// The game with a settings folder on a full disk: every write of the
// settings file fails, silently as the game's writes do, the file stays as
// it was, and the game plays on from the menu to the options and back.
#include "platform/failing_disk.h"
#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

using namespace plat::safety;

class SettingsSafety : public ShellTest {};

TEST_F(SettingsSafety, FullDiskLeavesTheSettingsAndTheGameGoesOn) {
  const std::string folder = root_ + "config/pellory";
  fs::create_directories(folder);
  const Outcome o = OnTinyDisk(
      folder, 64 * 1024,
      [&] {
        WriteReadyPlayer("InvertY=-1\n");
        std::ofstream filler(folder + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
        return Stored("Player0", "Name") == "Annie" ? std::string() : "could not lay out the settings";
      },
      [&] {
        const std::string before = Settings();
        Start();
        script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });  // Options
        script_.Add("options", [this] { return AtOptions(); }, [this] {
          ClickOn(frm_->picOptions, frm_->options.chkPairs[0]);            // Simultaneous as well
          ClickOn(frm_->picOptions, frm_->options.lblOptions[0]);          // Done: every option written
        });
        script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
        std::string report;
        if (!RunProgram()) report += "stuck at " + script_.Waiting() + "; ";
        for (const std::string& text : BoxTexts()) report += "a message: " + text + "; ";
        if (Settings() != before) report += "the settings file changed; ";
        if (frm_->ps().Shooter().invertY != -1) report += "the stored options were not loaded; ";
        if (frm_->ps().allowedTypes[1] != 1) report += "the new choice was lost for this run; ";
        if (!Leftovers(folder, {"pellory.ini", "filler"}).empty()) report += "temporary files were left; ";
        return report;
      });
  if (!o.ran) GTEST_SKIP() << o.report;
  EXPECT_EQ(o.report, "");
}

}  // namespace
}  // namespace shell::testing
