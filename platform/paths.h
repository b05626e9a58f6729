// Where the programs find their files.
#pragma once

#include <string>

namespace plat {

// The folder holding the running program (from /proc/self/exe), with a
// trailing '/'.
std::string ProgramFolder();
// Makes ProgramFolder() the working folder; false when that fails.
bool MakeProgramFolderCurrent();
// The settings file: $XDG_CONFIG_HOME/pellory/pellory.ini, with
// ~/.config as the default for $XDG_CONFIG_HOME. The folder is created by the
// first write, not here.
std::string SettingsFilePath();

}  // namespace plat
