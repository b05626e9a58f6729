/*
 * Tests the settings store against real files in a throwaway folder: the reading rules, writes
 * that change only the one line, the line-break style each file uses, values kept on one line, the
 * text of floats, failed writes, a file near the size limit, kept modes and links, changes made by
 * others, and files that are not regular. Each test writes its input with Put, acts through a
 * fresh IniStore, and checks the bytes on disk with Get or the number of entries in the folder
 * with FilesInFolder.
 */
#include "formats/ini_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "testing/test_files.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

class IniFolder : public ::testing::Test {
 protected:
  std::string Path(const std::string& name = "pellory.ini") const { return folder_.Path(name); }
  void Put(const std::string& text, const std::string& name = "pellory.ini") {
    // Binary mode keeps "\r" and "\n" exactly as given, and the stream truncates any file already
    // there.
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  std::string Get(const std::string& name = "pellory.ini") const { return plat::testing::ReadFile(Path(name)); }
  std::size_t FilesInFolder() const {
    // Counts only the entries directly in the folder, and counts folders, links and FIFOs as well
    // as files; a count above the expected one means a temporary file was left behind.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  plat::testing::TestFolder folder_{"pellory_ini_"};
  // Declared after folder_, so folder_ is already built when this is initialized from it; swapping
  // the two members would read a folder not yet made.
  const fs::path dir_ = folder_.path();
};

// A hand-made file: odd spacing, comments, repeated names, a key outside
// any section, no line break at the end.
const char* const kHandMade =
    "; settings\r\n"
    "Orphan=1\r\n"
    "[Settings]\r\n"
    "  FullScreen =  -1   \r\n"
    "season=3\r\n"
    "Season=4\r\n"
    "Round Size=100\r\n"
    "not a key line\r\n"
    "\r\n"
    "[ Player0 ]\r\n"
    "Name=  Annie Oakley        \r\n"
    "Gun=12abc\r\n"
    "Thrown=99999999999\r\n"
    "Hit=-99999999999\r\n"
    "FPS=90.5\r\n"
    "Choke=\r\n"
    "InvertY=+1\r\n"
    "Skill=x2\r\n"
    "\r\n"
    "[settings]\r\n"
    "Tweak=45\r\n"
    "[Player1]\r\n"
    "Name=Long";

TEST_F(IniFolder, ReadingRules) {
  // The 200 'g's and two blanks run on from "Name=Long", which has no line break. That gives a
  // trimmed value of 204 characters, which is cut to 127: "Long" and 123 'g's.
  Put(std::string(kHandMade) + std::string(200, 'g') + "  ");
  const IniStore ini(Path());
  struct Str {
    const char* section;
    const char* key;
    const char* want;
  } strings[] = {
      {"Settings", "FullScreen", "-1"},      {"SETTINGS", "fullscreen", "-1"},
      {"Settings", "Season", "3"},           // first of two keys
      {"Settings", "Tweak", "absent"},       // only in a second section of the same name
      {"Player0", "Name", "Annie Oakley"},   {"player0", "CHOKE", ""},
      {"Player0", "Missing", "absent"},      {"Nowhere", "Name", "absent"},
      {"Settings", "Orphan", "absent"},      {"Settings", "not a key line", "absent"},
  };
  for (const auto& c : strings)
    EXPECT_EQ(ini.ReadString(c.section, c.key, "absent"), c.want) << c.section << "/" << c.key;
  EXPECT_EQ(ini.ReadString("Player1", "Name", ""), "Long" + std::string(123, 'g')) << "cut to 127";

  struct Int {
    const char* section;
    const char* key;
    long want;  // with the default 8
  } ints[] = {
      {"Settings", "FullScreen", -1},    {"Settings", "Round Size", 100}, {"Player0", "Gun", 12},
      {"Player0", "Thrown", INT32_MAX},  {"Player0", "Hit", INT32_MIN},   {"Player0", "FPS", 90},
      {"Player0", "Choke", 0},           {"Player0", "InvertY", 1},       {"Player0", "Skill", 0},
      {"Player0", "Name", 0},            {"Player0", "Absent", 8},        {"Player2", "Gun", 8},
  };
  // Thrown saturates to INT32_MAX and Hit to INT32_MIN. FPS "90.5" stops at the period, and Gun
  // "12abc" stops at the letter. The empty Choke and "x2" give 0, not the default 8; only a
  // missing key or section gives 8.
  for (const auto& c : ints) EXPECT_EQ(ini.ReadInt(c.section, c.key, 8), c.want) << c.key;
  EXPECT_TRUE(ini.HasKey("player0", "choke"));
  EXPECT_FALSE(ini.HasKey("Player0", "Patterning"));
  // A file that does not exist reads as the caller's default for any key.
  EXPECT_EQ(IniStore(Path("none.ini")).ReadInt("Settings", "Season", 7), 7);
  EXPECT_EQ(IniStore(Path("none.ini")).ReadString("Settings", "Season", "d"), "d");
}

TEST_F(IniFolder, WritesLeaveEveryOtherByteAsItWas) {
  const std::string before =
      "# mine\r\n"
      "[Settings]\r\n"
      "  fullscreen =  0   ; trailing\r\n"
      "Season=1\r\n"
      "\r\n"
      "\r\n"
      "[Player0]\r\n"
      "Name=Ann\r\n"
      "[Player1]\r\n"
      "Name=Bob";
  Put(before);
  IniStore ini(Path());
  // The key keeps its own case and its text up to the value; the old value, its trailing blanks
  // and its "; trailing" comment are all replaced.
  ASSERT_TRUE(ini.Write("Settings", "FullScreen", "-1"));
  // A new key goes after the last key line of its section, before the two blank lines. A new
  // section goes at the end, after a line break is added to the unbroken "Name=Bob".
  ASSERT_TRUE(ini.Write("SETTINGS", "Round Size", "100"));
  ASSERT_TRUE(ini.Write("Player1", "Gun", "8"));
  ASSERT_TRUE(ini.Write("Player2", "Name", "Cy"));
  EXPECT_EQ(Get(),
            "# mine\r\n"
            "[Settings]\r\n"
            "  fullscreen =  -1\r\n"
            "Season=1\r\n"
            "Round Size=100\r\n"
            "\r\n"
            "\r\n"
            "[Player0]\r\n"
            "Name=Ann\r\n"
            "[Player1]\r\n"
            "Name=Bob\r\n"
            "Gun=8\r\n"
            "[Player2]\r\n"
            "Name=Cy\r\n");
  // One entry is left: the settings file itself, renamed over from its temporary.
  EXPECT_EQ(FilesInFolder(), 1u) << "no temporary left";
}

TEST_F(IniFolder, NewLinesFollowTheFilesLineBreaks) {
  Put("[A]\nx=1\n");
  IniStore lf(Path());
  ASSERT_TRUE(lf.Write("A", "y", "2"));
  ASSERT_TRUE(lf.Write("B", "z", "3"));
  EXPECT_EQ(Get(), "[A]\nx=1\ny=2\n[B]\nz=3\n");

  Put("[A]\rx=1", "cr.ini");
  IniStore cr(Path("cr.ini"));
  ASSERT_TRUE(cr.Write("A", "y", "2"));
  // A file with only "\r" breaks gets "\r" before the new line; no break is added at the end,
  // since the file had none.
  EXPECT_EQ(Get("cr.ini"), "[A]\rx=1\ry=2");
  EXPECT_EQ(cr.ReadString("A", "y", ""), "2");

  IniStore fresh((dir_ / "sub" / "dir" / "pellory.ini").string());
  ASSERT_TRUE(fresh.Write("Settings", "Season", "0"));
  // The missing folders are made, and a new file uses "\r\n".
  EXPECT_EQ(Get("sub/dir/pellory.ini"), "[Settings]\r\nSeason=0\r\n");
}

TEST_F(IniFolder, AValueNeverOpensNewLines) {
  IniStore ini(Path());
  ASSERT_TRUE(ini.Write("Player0", "Name", "Eve\r\n[Settings]\r\nSeason=9\nGun=80\r"));
  ASSERT_TRUE(ini.Write("Settings", "Season", "2"));
  // Each break character becomes one blank: "\r\n" gives two, a lone "\n" or "\r" gives one. The
  // read trims the trailing blank, but the file keeps it, as the expected text shows.
  EXPECT_EQ(ini.ReadString("Player0", "Name", ""), "Eve  [Settings]  Season=9 Gun=80");
  EXPECT_EQ(ini.ReadInt("Settings", "Season", -1), 2);
  // "Gun=80" inside the value stays text and never becomes a key.
  EXPECT_FALSE(ini.HasKey("Player0", "Gun"));
  EXPECT_EQ(Get(), "[Player0]\r\nName=Eve  [Settings]  Season=9 Gun=80 \r\n[Settings]\r\nSeason=2\r\n");
}

TEST_F(IniFolder, WriteSettingTurnsEveryValueIntoText) {
  IniStore ini(Path());
  WriteSetting(ini, "S", "Long", 40000L);
  WriteSetting(ini, "S", "Int", -1);
  WriteSetting(ini, "S", "TimeBase", 1.352f);
  WriteSetting(ini, "S", "FPS", 90.0f);
  WriteSetting(ini, "S", "Half", 0.5f);
  WriteSetting(ini, "S", "Name", std::string("Ann") + std::string(47, ' '));
  WriteSetting(ini, "S", "C", "text");
  // The 47 trailing blanks reach the file untouched, because Write stores texts exactly as given.
  EXPECT_EQ(Get(), "[S]\r\nLong=40000\r\nInt=-1\r\nTimeBase=1.352\r\nFPS=90\r\nHalf=0.5\r\nName=Ann" +
                       std::string(47, ' ') + "\r\nC=text\r\n");
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {1.352f, "1.352"},   {90.0f, "90"},         {0.5f, "0.5"},         {-0.25f, "-0.25"},
      {0.0f, "0"},         {1e-5f, "1E-05"},      {0.0001f, "0.0001"},   {1234567.0f, "1234567"},
      {1.0f / 3, "0.3333333"}, {12345678.0f, "1.234568E+07"}, {-4e-20f, "-4E-20"}, {2.5e12f, "2.5E+12"},
  };
  // 1/3 is cut to seven significant digits. 12345678 is at least 10 000 000 and 1e-5 is below
  // 0.0001, so both take the exponent form, with at least two exponent digits.
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
}

TEST_F(IniFolder, AFailedWriteKeepsTheOldFile) {
  fs::create_directories(dir_ / "folder.ini");
  IniStore folder(Path("folder.ini"));
  // A folder at the path is never replaced, and no temporary file is left beside it.
  EXPECT_FALSE(folder.Write("S", "k", "v"));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.ini"));
  EXPECT_EQ(FilesInFolder(), 1u) << "no temporary left";

  Put("x");
  IniStore underFile(Path() + "/inside.ini");
  // The parent of this path is a regular file, so nothing can be made there, and "x" stays as it
  // was.
  EXPECT_FALSE(underFile.Write("S", "k", "v"));
  EXPECT_EQ(Get(), "x");

  EXPECT_FALSE(IniStore(Path()).Write("", "k", "v"));
  // A key of blanks counts as empty: it is refused, and the file is not touched.
  EXPECT_FALSE(IniStore(Path()).Write("S", " ", "v"));
  EXPECT_EQ(Get(), "x");
  EXPECT_FALSE(AtomicWriteFile("", "x"));
}

// A file grown up to the size limit (a section of some 16 MB after the
// players) still has its players read and their totals written; a line
// longer than a value's 127 characters is cut as any other.
TEST_F(IniFolder, AFileUpToTheLimitKeepsItsPlayers) {
  std::string big = "[Player0]\r\nName=Annie\r\nHit=17\r\nLong=" + std::string(300, 'y') + "\r\n[Scores]\r\n";
  while (big.size() < kMaxSettingsBytes - 200) big += "Round" + std::to_string(big.size()) + "=" + std::string(90, 'a') + "\r\n";
  Put(big);
  IniStore ini(Path());
  EXPECT_EQ(ini.ReadString("Player0", "Name", "?"), "Annie");
  EXPECT_EQ(ini.ReadString("Player0", "Long", "?"), std::string(127, 'y'));
  ASSERT_TRUE(WriteSetting(ini, "Player0", "Hit", 42));
  EXPECT_EQ(ini.ReadInt("Player0", "Hit", -1), 42);
  std::string expected = big;
  expected.replace(expected.find("Hit=17"), 6, "Hit=42");
  // EXPECT_TRUE rather than EXPECT_EQ, so a mismatch does not print both 16 MB texts.
  EXPECT_TRUE(Get() == expected);
}

TEST_F(IniFolder, ReplacingKeepsTheModeAndALinkedFileStaysLinked) {
  Put("[S]\r\nk=1\r\n", "real.ini");
  ::chmod(Path("real.ini").c_str(), 0600);
  // The write goes through the link; the test then checks that the link is still a link, and that
  // the target has the new text and still has mode 0600.
  fs::create_symlink(Path("real.ini"), Path("link.ini"));
  IniStore ini(Path("link.ini"));
  ASSERT_TRUE(ini.Write("S", "k", "2"));
  EXPECT_TRUE(fs::is_symlink(Path("link.ini")));
  EXPECT_EQ(Get("real.ini"), "[S]\r\nk=2\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(Path("real.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The store keeps the file in memory: what another store or another
// program writes is seen at the next read, and a file that disappears reads
// as absent again.
TEST_F(IniFolder, WhatOthersWriteIsSeenAtTheNextRead) {
  Put("[Player0]\r\nThrown=4\r\n");
  IniStore game(Path()), other(Path());
  ASSERT_EQ(game.ReadInt("Player0", "Thrown", -1), 4);
  ASSERT_TRUE(WriteSetting(other, "Player0", "Thrown", 8));
  // The other store's rename gives the file a new inode, so the game's next read loads it again.
  EXPECT_EQ(game.ReadInt("Player0", "Thrown", -1), 8);
  // Replaced whole, as an editor saves; then rewritten in place at the same size.
  Put("[Player0]\r\nThrown=5\r\nHit=1\r\n", "new.ini");
  fs::rename(Path("new.ini"), Path());
  EXPECT_EQ(game.ReadInt("Player0", "Hit", -1), 1);
  { std::ofstream(Path(), std::ios::binary | std::ios::in) << "[Player0]\r\nThrown=6"; }
  EXPECT_EQ(game.ReadInt("Player0", "Thrown", -1), 6);
  // A write builds on the file as it is now, not as first read.
  ASSERT_TRUE(WriteSetting(game, "Player0", "Gun", 12));
  EXPECT_EQ(Get(), "[Player0]\r\nThrown=6\r\nHit=1\r\nGun=12\r\n");
  fs::remove(Path());
  // Once the file is gone, the game's next read returns the default again.
  EXPECT_EQ(game.ReadInt("Player0", "Thrown", -1), -1);
}

// A link to something that is not a regular file (here a FIFO; as root it
// could be /dev/zero) is never replaced by a file, whoever writes through it.
TEST_F(IniFolder, OnlyARegularFileIsEverReplaced) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
  fs::create_symlink(Path("fifo"), Path("link.ini"));
  fs::create_directory(Path("folder"));
  fs::create_symlink(Path("folder"), Path("folder.ini"));
  for (const char* name : {"link.ini", "folder.ini"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(AtomicWriteFile(Path(name), "[S]\r\nk=1\r\n"));
    IniStore ini(Path(name));
    EXPECT_FALSE(ini.Write("S", "k", "1"));
    // The refused write is still seen by reads in the same store.
    EXPECT_EQ(ini.ReadString("S", "k", "?"), "1");  // kept for the run
  }
  EXPECT_TRUE(fs::is_fifo(Path("fifo")));
  EXPECT_TRUE(fs::is_directory(Path("folder")) && fs::is_empty(Path("folder")));
  // The four entries are the FIFO, the folder and the two links; nothing else was made.
  EXPECT_EQ(FilesInFolder(), 4u) << "no temporary left";
}

}  // namespace
}  // namespace plat
