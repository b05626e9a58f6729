// The programs' folders: the user's data folder from the environment, the
// data folder from the program's location, and the write test.
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "platform/testing/test_files.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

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
      {"nothing known", std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), c.folder);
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
