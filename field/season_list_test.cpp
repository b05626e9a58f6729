/*
 * Tests LoadSeasonList on a temporary folder of season name files. The list starts at season 0 and
 * stops at the first missing or unreadable file. Zero-byte files are skipped, and only each file's
 * first line is kept, cut at 1024 bytes. The selection is kept only when `current` indexes the
 * list. The fixture writes files into its folder and loads from it.
 */
#include "field/season_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "formats/field_file.h"
#include "testing/test_files.h"

namespace fld {
namespace {

namespace fs = std::filesystem;

class SeasonFolder : public ::testing::Test {
 protected:
  // Writes season name files: number -> contents.
  void Seasons(const std::map<int, std::string>& files) {
    // Binary mode writes "\r\n", lone CR and LF exactly as given, so the cases test the reader's
    // own line splitting.
    for (const auto& [s, text] : files) std::ofstream(dir_ / SeasonNameFile(s), std::ios::binary) << text;
  }
  SeasonList Load(int current) { return LoadSeasonList(folder_.Dir(), current); }
  plat::testing::TestFolder folder_{"pellory_seasons_"};
  // Declared after folder_ so that folder_ is built first; reordering these members would read an
  // unbuilt folder.
  const fs::path dir_ = folder_.path();
};

TEST_F(SeasonFolder, ListsFromZeroUntilTheFirstGap) {
  struct Case {
    const char* name;
    std::map<int, std::string> files;
    int current;
    std::vector<std::string> names;
    int selected;
  } cases[] = {
      {"two seasons", {{0, "Autumn Woods\r\n"}, {1, "Winter Marsh\r\n"}}, 1, {"Autumn Woods", "Winter Marsh"}, 1},
      {"gap at 2", {{0, "A\r\n"}, {1, "B\r\n"}, {3, "D\r\n"}}, 0, {"A", "B"}, 0},
      {"none", {}, 0, {}, -1},
      {"no season 0", {{1, "B\r\n"}}, 0, {}, -1},
      {"empty first line", {{0, "\r\nsecond\r\n"}, {1, "B"}}, 0, {"", "B"}, 0},
      {"zero-byte file skipped", {{0, "A\r\n"}, {1, ""}, {2, "C\r\n"}}, 1, {"A", "C"}, 1},
      {"current past the list", {{0, "A"}, {1, "B"}, {2, "C"}}, 5, {"A", "B", "C"}, -1},
      {"several lines", {{0, "First\r\nSecond\r\nThird\r\n"}}, 0, {"First"}, 0},
      {"lone CR and LF", {{0, "Cr\rNext"}, {1, "Lf\nNext"}}, 0, {"Cr", "Lf"}, 0},
      {"negative current", {{0, "A"}}, -1, {"A"}, -1},
  };
  for (const auto& c : cases) {
    // Every case shares one folder, so a file left by an earlier case could fill a gap or add a
    // name.
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    Seasons(c.files);
    const SeasonList list = Load(c.current);
    EXPECT_EQ(list.names, c.names) << c.name;
    EXPECT_EQ(list.selected, c.selected) << c.name;
  }
}

TEST_F(SeasonFolder, StopsAtSeasonTenAndAtAnUnreadableName) {
  std::map<int, std::string> files;
  // Season 11 lies past kMaxSeason, so 11 names (S0..S10) are expected.
  for (int s = 0; s <= 11; ++s) files[s] = "S" + std::to_string(s);
  Seasons(files);
  const SeasonList all = Load(10);
  ASSERT_EQ(all.names.size(), 11u);
  EXPECT_EQ(all.names.back(), "S10");
  EXPECT_EQ(all.selected, 10);

  fs::remove(dir_ / "3s.txt");
  // Season 3 is now unreadable, so the list ends at S0, S1, S2.
  fs::create_directory(dir_ / "3s.txt");  // a folder cannot be opened as a file
  EXPECT_EQ(Load(0).names.size(), 3u);
}

TEST_F(SeasonFolder, AVeryLongNameIsCut) {
  // The 100000-byte line has no line end within the first 1024 bytes, so the name is cut at 1024.
  Seasons({{0, std::string(100000, 'n') + "\r\n"}});
  const SeasonList list = Load(0);
  ASSERT_EQ(list.names.size(), 1u);
  EXPECT_EQ(list.names[0], std::string(1024, 'n'));
}

}  // namespace
}  // namespace fld
