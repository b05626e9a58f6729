// Season files are looked up in the user's data folder first, then in the
// installed data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "formats/field_file.h"
#include "field/season_list.h"
#include "platform/paths.h"
#include "platform/testing/installed_folders.h"
#include "testing/test_files.h"

namespace fld {
namespace {

using plat::testing::WriteFile;

enum class Where { Installed, User, Both, Neither };

struct Kind {
  const char* what;
  std::string name;
};

// Every kind of season file, in every placement: the user's copy wins, the
// installed one is the fallback, and a name found nowhere is the installed
// folder's (its reader then reports it missing).
TEST(UserFolder, SeasonFilesAreTheUsersCopyFirst) {
  const Kind kinds[] = {{"field file", FieldFileName(0, 3)},
                        {"field picture", FieldPictureName(0, 3)},
                        {"season name file", SeasonNameFile(2)},
                        {"menu picture", MenuPictureName(1)}};
  const Where places[] = {Where::Installed, Where::User, Where::Both, Where::Neither};
  for (const Kind& kind : kinds) {
    for (Where where : places) {
      const plat::testing::InstalledFolders installed;
      const plat::Folders& folders = installed.folders;
      std::filesystem::create_directories(folders.data);
      std::filesystem::create_directories(folders.user);
      if (where == Where::Installed || where == Where::Both) WriteFile(folders.data + kind.name, "installed");
      if (where == Where::User || where == Where::Both) WriteFile(folders.user + kind.name, "mine");
      SCOPED_TRACE(std::string(kind.what) + " placement " + std::to_string(static_cast<int>(where)));
      const bool user = where == Where::User || where == Where::Both;
      EXPECT_EQ(folders.Find(kind.name), (user ? folders.user : folders.data) + kind.name);
      EXPECT_EQ(folders.InUserFolder(kind.name), user);
      EXPECT_EQ(plat::testing::ReadFile(folders.Find(kind.name)),
                user ? "mine" : where == Where::Installed ? "installed" : "");
    }
  }
}

TEST(UserFolder, WithNoUserFolderEverythingIsTheProgramFolders) {
  plat::testing::TestFolder root("pellory_lookup_");
  const plat::Folders folders(root.Dir());
  WriteFile(root.Path("0f1.fld"), "x");
  EXPECT_EQ(folders.Find("0f1.fld"), root.Path("0f1.fld"));
  EXPECT_EQ(folders.Find("0f2.fld"), root.Path("0f2.fld"));
  EXPECT_FALSE(folders.InUserFolder("0f1.fld"));
}

// The season list takes each name file where it is found, so a user's
// season can extend the installed list and rename an installed season; an
// empty user's file is skipped as an installed one would be.
TEST(UserFolder, TheSeasonListMixesBothFolders) {
  plat::testing::TestFolder root("pellory_lookup_");
  const plat::Folders folders(root.Dir(), root.Path("data/"), root.Path("user/"));
  std::filesystem::create_directories(folders.data);
  std::filesystem::create_directories(folders.user);
  WriteFile(folders.data + SeasonNameFile(0), "Autumn\r\n");
  WriteFile(folders.data + SeasonNameFile(1), "Winter\r\n");
  WriteFile(folders.user + SeasonNameFile(1), "My Winter\r\n");
  WriteFile(folders.user + SeasonNameFile(2), "");
  WriteFile(folders.user + SeasonNameFile(3), "Spring\r\n");
  const SeasonList list = LoadSeasonList(folders, 2);
  EXPECT_EQ(list.names, (std::vector<std::string>{"Autumn", "My Winter", "Spring"}));
  EXPECT_EQ(list.selected, 2);
}

}  // namespace
}  // namespace fld
