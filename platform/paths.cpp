/*
 * Works out the programs' folders from the environment, the password database and the running
 * program's own path; every folder result ends in '/' through WithSlash. HomeFolder prefers $HOME
 * and falls back to PasswordHome; XdgBase builds on it. The user data, state and settings paths
 * append the pellory name to their XDG base and stay empty when no base is known.
 */
#include "platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace plat {

namespace {

namespace fs = std::filesystem;

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

// The home folder the password database gives the user running us, when it
// is an existing folder ("/nonexistent" of system users is not); empty
// otherwise.
std::string PasswordHome() {
  // sysconf may give -1; the buffer then starts at 16384 bytes and doubles while getpwuid_r
  // reports ERANGE, up to 1 MiB.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  // A relative home from the database is refused like a missing one.
  if (!found || !entry.pw_dir || entry.pw_dir[0] != '/') return {};
  std::error_code ec;
  return fs::is_directory(entry.pw_dir, ec) ? WithSlash(entry.pw_dir) : std::string();
}

// A base folder of the XDG scheme: $variable when it is an absolute path,
// else HomeFolder()/fallback; empty when neither is known.
std::string XdgBase(const char* variable, const char* fallback) {
  // An empty or relative variable is ignored and the home fallback is used.
  if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return WithSlash(xdg);
  if (const std::string home = HomeFolder(); !home.empty()) return home + fallback + "/";
  return {};
}

}  // namespace

std::string HomeFolder() {
  // An empty $HOME counts as unset.
  if (const char* home = std::getenv("HOME"); home && *home) return WithSlash(home);
  return PasswordHome();
}

std::string Folders::Find(const std::string& name) const {
  return (InUserFolder(name) ? user : data) + name;
}

bool Folders::InUserFolder(const std::string& name) const {
  if (user.empty()) return false;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link in the user's folder still counts as
  // the user's entry.
  return fs::exists(fs::symlink_status(user + name, ec));
}

std::string ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc/self/exe the result is "./", the working folder.
  if (ec) return "./";
  return WithSlash(exe.parent_path().string());
}

std::string DataFolderOf(const std::string& programFolder) {
  const fs::path shared = (fs::path(programFolder) / "../share/games/pellory/").lexically_normal();
  std::error_code ec;
  if (fs::is_directory(shared, ec)) return WithSlash(shared.string());
  return programFolder;
}

std::string DataFolder() { return DataFolderOf(ProgramFolder()); }

std::string UserDataFolder() {
  const std::string base = XdgBase("XDG_DATA_HOME", ".local/share");
  return base.empty() ? base : base + "pellory/";
}

std::string UserStateFolder() {
  const std::string base = XdgBase("XDG_STATE_HOME", ".local/state");
  return base.empty() ? base : base + "pellory/";
}

Folders RunningFolders() {
  Folders f;
  f.programs = ProgramFolder();
  f.data = DataFolderOf(f.programs);
  f.user = UserDataFolder();
  return f;
}

bool MakeDataFolderCurrent() { return chdir(DataFolder().c_str()) == 0; }

bool CanWriteFolder(const std::string& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec) && access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string DisplayPath(const std::string& path) {
  const std::string home = WithSlash(std::getenv("HOME") ? std::getenv("HOME") : "");
  // The prefix includes the trailing slash, so with HOME=/home/ann the path /home/annex/x is left
  // alone; a HOME of "/" or none has size 1 or 0, and nothing is shortened.
  if (home.size() > 1 && path.compare(0, home.size(), home) == 0) return "~/" + path.substr(home.size());
  return path;
}

std::string SettingsFilePath() {
  const std::string base = XdgBase("XDG_CONFIG_HOME", ".config");
  return base.empty() ? base : base + "pellory/pellory.ini";
}

}  // namespace plat
