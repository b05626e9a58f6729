// pellory: the clay-target shooting game. Creates the SDL platform and runs
// the main window until it closes.
#include <memory>

#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/frm_main.h"

int main() {
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  shell::FrmMain frmMain(*platform, plat::RunningFolders(), plat::SettingsFilePath());
  return frmMain.Run();
}
