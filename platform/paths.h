// Where the programs find their files.
//
// Three folders: the programs themselves; their read-only data (artwork,
// sounds, help pages, fonts and the installed season and field files); and
// the user's own data folder, which holds the fields they edited. A program
// folder as the build makes it (`build/bin/`) is all three but the last in
// one. An installed package keeps the programs in `<prefix>/games` and the
// data in `<prefix>/share/games/pellory`, found from the program's own
// location so that a package unpacked anywhere works.
#pragma once

#include <string>
#include <utility>

namespace plat {

// Every folder ends with '/'; an empty one is the working folder.
struct Folders {
  std::string programs;  // pellory and fieldsmith (the game starts the editor from here)
  std::string data;      // the read-only data
  std::string user;      // the user's own copies of season files; empty: none

  Folders() = default;
  // A program folder laid out as the build makes it, and no user folder.
  Folders(std::string programFolder)  // NOLINT: one folder is the common case
      : programs(programFolder), data(std::move(programFolder)) {}
  Folders(std::string programsFolder, std::string dataFolder, std::string userFolder)
      : programs(std::move(programsFolder)), data(std::move(dataFolder)), user(std::move(userFolder)) {}

  // Where a season's file (field file, field picture, season name file,
  // menu picture) is read from: `user + name` when the user's folder holds
  // an entry of that name, whatever its state (a damaged copy is reported
  // by its reader, never passed over for the installed one), otherwise
  // `data + name`.
  std::string Find(const std::string& name) const;
  // Whether Find(name) is the user's copy.
  bool InUserFolder(const std::string& name) const;
};

// The folder holding the running program (from /proc/self/exe), with a
// trailing '/'.
std::string ProgramFolder();
// The data folder of programs in `programFolder`: its
// "../share/games/pellory/" when that is a folder (an installed package),
// otherwise `programFolder` itself.
std::string DataFolderOf(const std::string& programFolder);
// DataFolderOf(ProgramFolder()).
std::string DataFolder();
// The user's home folder, with a trailing '/': $HOME, or without it the home
// folder that the password database gives the user when that folder exists;
// empty when neither is known (never a shared folder such as /tmp, which
// anyone could make first).
std::string HomeFolder();
// The user's data folder: $XDG_DATA_HOME/pellory/, with ~/.local/share as
// the default for $XDG_DATA_HOME; empty when neither is known. Created by
// the first save, not here.
std::string UserDataFolder();
// The user's state folder (what a run leaves for the next, such as the
// editor's recovery copies): $XDG_STATE_HOME/pellory/, with ~/.local/state
// as the default for $XDG_STATE_HOME; empty when neither is known. Created
// by its first writer, not here.
std::string UserStateFolder();
// The folders of the running program.
Folders RunningFolders();
// Makes DataFolder() the working folder; false when that fails.
bool MakeDataFolderCurrent();
// Whether the program can create and replace files in `folder` (an
// existing folder the process may write).
bool CanWriteFolder(const std::string& folder);
// `path` for people to read: the home folder as "~".
std::string DisplayPath(const std::string& path);
// The settings file: $XDG_CONFIG_HOME/pellory/pellory.ini, with
// ~/.config as the default for $XDG_CONFIG_HOME (HomeFolder()). Empty when
// no home folder is known: the settings are then kept in memory for the run.
// The folder is created by the first write, not here.
std::string SettingsFilePath();

}  // namespace plat
