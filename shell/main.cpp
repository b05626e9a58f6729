// pellory: the clay-target shooting game. Reads the command line, creates
// the SDL platform and runs the main window until it closes.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "gui/message_box_view.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/arguments.h"
#include "shell/frm_main.h"
#include "shell/kept_rounds.h"

int main(int argc, char** argv) {
  const shell::GameArguments args = shell::ParseGameArguments(plat::ArgumentsOf(argc, argv));
  if (args.answer.exitStatus) {
    plat::PrintAnswer(args.answer);
    return *args.answer.exitStatus;
  }
  // A round to play back is read before any window: one that cannot be
  // played back says why and ends the program.
  std::optional<play::Round> replay;
  if (args.replay) {
    replay.emplace();
    if (const std::string why = shell::LoadRoundFile(*args.replay, *replay); !why.empty()) {
      std::fprintf(stderr, "pellory: %s\n", why.c_str());
      return 1;
    }
  }
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  platform->SetModalBoxMaker(plat::MakeMessageBoxView);
  if (const std::string why = platform->NoDisplayReason(); !why.empty()) {
    std::fprintf(stderr, "pellory: %s\n", why.c_str());
    return 1;
  }
  shell::FrmMain frmMain(*platform, plat::RunningFolders(), plat::SettingsFilePath());
  frmMain.practiceRequest = args.practice;
  frmMain.replayRequest = std::move(replay);
  return frmMain.Run();
}
