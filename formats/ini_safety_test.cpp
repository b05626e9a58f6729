// Writes of the settings file that fail half-way: a full disk, a file-size
// limit, a folder the game may not write, the game killed while it writes.
// Each time the previous file stays whole and reads as before in the next
// run, the write says it failed, the user is told once, the new values hold
// for this run, and nothing is left beside the file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "formats/ini_store.h"
#include "testing/failing_disk.h"

namespace plat {
namespace {

using namespace plat::safety;

const std::string kOld =
    "[Settings]\r\nFullScreen=0\r\nSeason=1\r\nRound Size=100\r\nPairs0=1\r\n\r\n"
    "[Player0]\r\nName=Annie Oakley                                      \r\nGun=12\r\nSkill=1\r\n"
    "Choke=14\r\nInvertY=-1\r\nThrown=40000\r\nHit=30000\r\n";

// What a reader of the old file sees.
std::string Readings(const IniStore& ini) {
  return ini.ReadString("Player0", "Name", "?") + "|" + std::to_string(ini.ReadInt("Player0", "Gun", -9)) + "|" +
         std::to_string(ini.ReadInt("Player0", "Hit", -9)) + "|" + std::to_string(ini.ReadInt("Settings", "Season", -9));
}

// The check every failing situation shares: writes that must fail, the
// file exactly as it was for the next run, the new values kept for this
// run, and the user told once.
std::string WriteFailsAndKeepsTheFile(const std::string& folder) {
  IniStore ini(folder + "/pellory.ini");
  std::vector<std::string> told;
  ini.OnProblem([&](const std::string& text) { told.push_back(text); });
  const std::string before = Readings(ini);
  std::string report;
  // A long name makes the new file larger than anything still allowed.
  if (WriteSetting(ini, "Player0", "Name", std::string(6000, 'x'))) report += "the write claims success; ";
  if (WriteSetting(ini, "Player1", "Gun", 9)) report += "the second write claims success; ";
  if (ReadAll(ini.Path()) != kOld) report += "the old file changed; ";
  if (const IniStore next(ini.Path()); Readings(next) != before) report += "the next run reads " + Readings(next) + "; ";
  if (ini.ReadString("Player0", "Name", "?") != std::string(127, 'x')) report += "this run lost the new name; ";
  if (ini.ReadInt("Player1", "Gun", -1) != 9) report += "this run lost the new gun; ";
  if (told.size() != 1) report += "told " + std::to_string(told.size()) + " times; ";
  else if (told[0].find(ini.Path()) == std::string::npos) report += "the message was: " + told[0] + "; ";
  for (const std::string& extra : Leftovers(folder, {"pellory.ini", "filler"})) report += "left behind: " + extra + "; ";
  return report;
}

TEST(SettingsSafety, FullDiskKeepsThePreviousFile) {
  Scratch scratch("ini-full");
  const std::string dir = scratch.Dir();
  const Outcome o = OnTinyDisk(
      dir, 64 * 1024,
      [&] {
        WriteAll(dir + "/pellory.ini", kOld);
        FillDisk(dir + "/filler");
        return ReadAll(dir + "/pellory.ini") == kOld ? std::string() : "could not lay out the old file";
      },
      [&] { return WriteFailsAndKeepsTheFile(dir); });
  if (!o.ran) GTEST_SKIP() << o.report;
  EXPECT_EQ(o.report, "");
}

TEST(SettingsSafety, FileSizeLimitKeepsThePreviousFile) {
  Scratch scratch("ini-limit");
  WriteAll(scratch.Path("pellory.ini"), kOld);
  // Every new file gets half-way, then the limit stops it.
  const Outcome o = UnderFileSizeLimit(kOld.size() / 2, [&] { return WriteFailsAndKeepsTheFile(scratch.Dir()); });
  ASSERT_TRUE(o.ran) << o.report;
  EXPECT_EQ(o.report, "");
  EXPECT_EQ(ReadAll(scratch.Path("pellory.ini")), kOld);
}

TEST(SettingsSafety, ReadOnlyFolderKeepsThePreviousFileAndStillReads) {
  Scratch scratch("ini-readonly");
  WriteAll(scratch.Path("pellory.ini"), kOld);
  const Outcome o = InReadOnlyFolder(scratch.Dir(), [&] {
    std::string report = WriteFailsAndKeepsTheFile(scratch.Dir());
    // A short write fails the same way: nothing can be created here.
    IniStore ini(scratch.Path("pellory.ini"));
    if (WriteSetting(ini, "Settings", "FullScreen", 1)) report += "a short write claims success; ";
    if (ini.ReadInt("Settings", "FullScreen", -1) != 1) report += "FullScreen is not 1 for this run; ";
    if (IniStore(ini.Path()).ReadInt("Settings", "FullScreen", -1) != 0) report += "FullScreen no longer reads 0; ";
    return report;
  });
  ASSERT_TRUE(o.ran) << o.report;
  EXPECT_EQ(o.report, "");
  EXPECT_EQ(ReadAll(scratch.Path("pellory.ini")), kOld);
}

// A shared or managed home: the folder refuses new files but the file
// itself may be written. The totals are written in place; nothing is left
// beside the file and nobody is told anything.
TEST(SettingsSafety, ReadOnlyFolderWithAWritableFileIsRewrittenInPlace) {
  Scratch scratch("ini-inplace");
  const std::string path = scratch.Path("pellory.ini");
  WriteAll(path, kOld);
  std::filesystem::permissions(path, std::filesystem::perms(0666));
  const Outcome o = InReadOnlyFolder(scratch.Dir(), [&] {
    IniStore ini(path);
    std::string report;
    ini.OnProblem([&](const std::string& text) { report += "told: " + text + "; "; });
    if (!WriteSetting(ini, "Player0", "Hit", 30025)) report += "the write failed; ";
    if (!WriteSetting(ini, "Player0", "Name", "Ann")) report += "the shorter write failed; ";
    if (ini.ReadInt("Player0", "Hit", -1) != 30025) report += "Hit reads " + std::to_string(ini.ReadInt("Player0", "Hit", -1)) + "; ";
    for (const std::string& extra : Leftovers(scratch.Dir(), {"pellory.ini"})) report += "left behind: " + extra + "; ";
    return report;
  });
  ASSERT_TRUE(o.ran) << o.report;
  EXPECT_EQ(o.report, "");
  // Byte for byte what the same writes make in a writable folder.
  WriteAll(scratch.Path("copy.ini"), kOld);
  IniStore copy(scratch.Path("copy.ini"));
  ASSERT_TRUE(WriteSetting(copy, "Player0", "Hit", 30025));
  ASSERT_TRUE(WriteSetting(copy, "Player0", "Name", "Ann"));
  EXPECT_EQ(ReadAll(path), ReadAll(copy.Path()));
}

// When neither way can write, the user is told once, with the file and the
// reason, and the game goes on with the file as it was.
TEST(SettingsSafety, AWriteThatCannotBeMadeIsToldOnceWithTheFileAndTheReason) {
  Scratch scratch("ini-told");
  const std::string path = scratch.Path("pellory.ini");
  WriteAll(path, kOld);
  const Outcome o = InReadOnlyFolder(scratch.Dir(), [&] {
    IniStore ini(path);
    std::vector<std::string> told;
    ini.OnProblem([&](const std::string& text) { told.push_back(text); });
    WriteSetting(ini, "Player0", "Hit", 30025);
    WriteSetting(ini, "Player0", "Thrown", 40025);
    if (told.size() != 1) return std::to_string(told.size()) + " messages";
    const std::string& text = told.front();
    if (text.find(path) == std::string::npos || text.find(std::strerror(EACCES)) == std::string::npos)
      return "the message was: " + text;
    return std::string();
  });
  ASSERT_TRUE(o.ran) << o.report;
  EXPECT_EQ(o.report, "");
  EXPECT_EQ(ReadAll(path), kOld);
}

// Values a failed write kept reach the file with the next write that can
// be made, or with the last try as the game closes.
TEST(SettingsSafety, KeptValuesReachTheFileOnceItCanBeWritten) {
  Scratch scratch("ini-later");
  const std::string path = scratch.Path("pellory.ini");
  WriteAll(path, kOld);
  const Outcome o = UnderFileSizeLimit(kOld.size() / 2, [&] {
    std::string report;
    IniStore ini(path), closing(path);
    const auto lift = [] {
      rlimit l{};
      ::getrlimit(RLIMIT_FSIZE, &l);
      l.rlim_cur = l.rlim_max;
      return ::setrlimit(RLIMIT_FSIZE, &l) == 0;
    };
    const auto lower = [] {
      rlimit l{};
      ::getrlimit(RLIMIT_FSIZE, &l);
      l.rlim_cur = kOld.size() / 2;
      return ::setrlimit(RLIMIT_FSIZE, &l) == 0;
    };
    if (WriteSetting(ini, "Player0", "Thrown", 40004) || WriteSetting(closing, "Player0", "Hit", 30003))
      report += "a write claims success under the limit; ";
    if (closing.SavePending()) report += "the last try claims success under the limit; ";
    if (!lift()) return std::string("cannot lift the limit");
    if (!WriteSetting(ini, "Player0", "Hit", 30004)) report += "the next write failed; ";
    IniStore next(path);
    if (next.ReadInt("Player0", "Thrown", -1) != 40004 || next.ReadInt("Player0", "Hit", -1) != 30004)
      report += "the file holds " + std::to_string(next.ReadInt("Player0", "Thrown", -1)) + "; ";
    if (!lower()) return std::string("cannot lower the limit again");
    if (WriteSetting(closing, "Player1", "Gun", 9)) report += "a write claims success under the limit; ";
    if (!lift()) return std::string("cannot lift the limit");
    if (!closing.SavePending()) report += "the last try failed; ";
    if (IniStore(path).ReadInt("Player1", "Gun", -1) != 9) report += "the last try did not save Gun; ";
    return report;
  });
  ASSERT_TRUE(o.ran) << o.report;
  EXPECT_EQ(o.report, "");
}

// A settings file of some megabytes, so that a kill often lands inside a
// write: every time, the file is one whole version or the other.
TEST(SettingsSafety, KilledWhileWritingLeavesOneWholeVersion) {
  Scratch scratch("ini-kill");
  const std::string path = scratch.Path("pellory.ini");
  std::string big = kOld + "[Scores]\r\n";
  for (int i = 0; i < 30000; ++i) big += "Round" + std::to_string(i) + "=" + std::string(90, 'a' + i % 26) + "\r\n";
  // The two versions the writer alternates between.
  std::string versionA, versionB;
  {
    WriteAll(path, big);
    IniStore ini(path);
    ASSERT_TRUE(WriteSetting(ini, "Player0", "Name", "Alpha"));
    versionA = ReadAll(path);
    ASSERT_TRUE(WriteSetting(ini, "Player0", "Name", "Bravo"));
    versionB = ReadAll(path);
  }
  ASSERT_NE(versionA, versionB);
  // Kills spread over the first few writes, timed from one write here.
  const auto t0 = std::chrono::steady_clock::now();
  {
    IniStore ini(path);
    ASSERT_TRUE(WriteSetting(ini, "Player0", "Name", "Alpha"));
  }
  const auto oneWrite = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  for (int round = 0; round < 12; ++round) {
    KillWhileWriting(
        [&] {
          IniStore ini(path);
          for (int i = 0;; ++i) WriteSetting(ini, "Player0", "Name", i % 2 ? "Alpha" : "Bravo");
        },
        oneWrite * (round + 1) / 4);
    const std::string now = ReadAll(path);
    ASSERT_TRUE(now == versionA || now == versionB) << "round " << round << ": a file of " << now.size() << " bytes";
    const std::string name = IniStore(path).ReadString("Player0", "Name", "?");
    EXPECT_TRUE(name == "Alpha" || name == "Bravo") << name;
  }
}

}  // namespace
}  // namespace plat
