// pellory: the clay-target shooting game. Reads the command line, creates
// the SDL platform and runs the main window until it closes.
#include <memory>

#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/arguments.h"
#include "shell/frm_main.h"

int main(int argc, char** argv) {
  const shell::GameArguments args = shell::ParseGameArguments(plat::ArgumentsOf(argc, argv));
  if (args.answer.exitStatus) {
    plat::PrintAnswer(args.answer);
    return *args.answer.exitStatus;
  }
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  shell::FrmMain frmMain(*platform, plat::RunningFolders(), plat::SettingsFilePath());
  frmMain.practiceRequest = args.practice;
  return frmMain.Run();
}
