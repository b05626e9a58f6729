// The programs' folders: the user's data folder from the environment, the
// data folder from the program's location, and the write test.
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "testing/failing_disk.h"
#include "testing/test_files.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// The running user's home folder as the password database gives it, when
// it exists.
std::string PasswordHome() {
  const passwd* p = ::getpwuid(::getuid());
  std::string home = p && p->pw_dir && fs::is_directory(p->pw_dir) ? p->pw_dir : "";
  return home.empty() || home.back() == '/' ? home : home + "/";
}

// `home` + `rest`, or nothing without a home.
std::string Under(const std::string& home, const std::string& rest) { return home.empty() ? home : home + rest; }

// Sets (or, with nullopt, unsets) an environment variable for a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1); else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Paths, UserDataFolderFollowsTheXdgVariables) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg, home;
    std::string folder;
  } cases[] = {
      {"xdg set", "/srv/data", "/home/ann", "/srv/data/pellory/"},
      {"xdg with a slash", "/srv/data/", "/home/ann", "/srv/data/pellory/"},
      {"odd characters", "/home/ann/My \"Data\" $x %1 é", "/home/ann", "/home/ann/My \"Data\" $x %1 é/pellory/"},
      {"relative xdg is ignored", "data", "/home/ann", "/home/ann/.local/share/pellory/"},
      {"empty xdg is ignored", "", "/home/ann/", "/home/ann/.local/share/pellory/"},
      {"no xdg", std::nullopt, "/home/ann", "/home/ann/.local/share/pellory/"},
      {"no home variable: the password database's", std::nullopt, std::nullopt, Under(PasswordHome(), ".local/share/pellory/")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), c.folder);
  }
}

TEST(Paths, UserStateFolderFollowsTheXdgVariables) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg, home;
    std::string folder;
  } cases[] = {
      {"xdg set", "/srv/state", "/home/ann", "/srv/state/pellory/"},
      {"relative xdg is ignored", "state", "/home/ann", "/home/ann/.local/state/pellory/"},
      {"no xdg", std::nullopt, "/home/ann/", "/home/ann/.local/state/pellory/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_STATE_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserStateFolder(), c.folder);
  }
}

TEST(Paths, SettingsFileFollowsTheXdgVariablesAndNeverAnyoneElsesFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg, home;
    std::string file;
  } cases[] = {
      {"xdg set", "/srv/conf", "/home/ann", "/srv/conf/pellory/pellory.ini"},
      {"relative xdg is ignored", "conf", "/home/ann", "/home/ann/.config/pellory/pellory.ini"},
      {"no xdg", std::nullopt, "/home/ann", "/home/ann/.config/pellory/pellory.ini"},
      {"empty home", std::nullopt, "", Under(PasswordHome(), ".config/pellory/pellory.ini")},
      {"neither: the password database's home", std::nullopt, std::nullopt, Under(PasswordHome(), ".config/pellory/pellory.ini")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(SettingsFilePath(), c.file);
  }
}

// A user the password database does not know, or whose home folder does not
// exist, with no variables: no settings file at all (the store keeps the
// settings in memory), and never a folder under /tmp.
TEST(Paths, NoHomeFolderMeansNoSettingsFile) {
  ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv dataXdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  for (const uid_t uid : {uid_t{54321}, uid_t{65534}}) {  // unknown; nobody, whose home is /nonexistent
    SCOPED_TRACE(uid);
    const safety::Outcome o = safety::detail::RunChild(
        [&](std::string& why) {
          if (::geteuid() != 0) return why = "only root can become another user", false;
          if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
            return why = "cannot become that user", false;
          if (const passwd* p = ::getpwuid(uid); p && p->pw_dir && ::access(p->pw_dir, F_OK) == 0)
            return why = "that user has a home folder here", false;
          return true;
        },
        [] {
          std::string r;
          if (!HomeFolder().empty()) r += "home " + HomeFolder() + "; ";
          if (!SettingsFilePath().empty()) r += "settings " + SettingsFilePath() + "; ";
          if (!UserDataFolder().empty()) r += "data " + UserDataFolder() + "; ";
          return r;
        });
    if (!o.ran) GTEST_SKIP() << o.report;
    EXPECT_EQ(o.report, "");
  }
}

// An installed package keeps its data in ../share/games/pellory beside the
// programs' folder; a program folder of the build holds it itself.
TEST(Paths, DataFolderIsFoundFromTheProgramsFolder) {
  testing::TestFolder root("pellory paths \"x\" ");
  fs::create_directories(root.Path("usr/games"));
  fs::create_directories(root.Path("usr/share/games/pellory"));
  fs::create_directories(root.Path("bin"));
  EXPECT_EQ(DataFolderOf(root.Path("usr/games/")), root.Path("usr/share/games/pellory/"));
  EXPECT_EQ(DataFolderOf(root.Path("bin/")), root.Path("bin/"));
}

TEST(Paths, CanWriteFolderOnlyForFoldersThatTakeFiles) {
  testing::TestFolder root("pellory_paths_");
  testing::WriteFile(root.Path("file"), "x");
  EXPECT_TRUE(CanWriteFolder(root.Dir()));
  EXPECT_FALSE(CanWriteFolder(root.Path("missing/")));
  EXPECT_FALSE(CanWriteFolder(root.Path("file")));
  // Under a regular file: refused even to root.
  EXPECT_FALSE(CanWriteFolder(root.Path("file/sub/")));
}

TEST(Paths, DisplayPathShortensTheHomeFolder) {
  ScopedEnv home("HOME", "/home/ann");
  EXPECT_EQ(DisplayPath("/home/ann/.local/share/pellory/0f1.fld"), "~/.local/share/pellory/0f1.fld");
  EXPECT_EQ(DisplayPath("/home/annex/0f1.fld"), "/home/annex/0f1.fld");
  EXPECT_EQ(DisplayPath("/usr/share/games/pellory/0f1.fld"), "/usr/share/games/pellory/0f1.fld");
  ScopedEnv root("HOME", "/");
  EXPECT_EQ(DisplayPath("/usr/0f1.fld"), "/usr/0f1.fld");
}

}  // namespace
}  // namespace plat
