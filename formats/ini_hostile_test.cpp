// Hostile settings files, one table: a link to a device, an unreadable
// file, a folder, 200 000 sections, a sparse 3 GB file, a full disk and no
// place at all. For each: what the player is told, whether the game's
// writes reach the file, what the game reads for the rest of the run, and
// what is on disk afterwards. Each case runs in a child killed after 20 s.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "formats/ini_store.h"
#include "testing/failing_disk.h"

namespace plat {
namespace {

using namespace plat::safety;
namespace fs = std::filesystem;

const std::string kPlayers = "[Settings]\r\nSeason=1\r\n[Player0]\r\nName=Annie\r\nGun=12\r\nThrown=4\r\nHit=3\r\n";

// kPlayers and then `count` sections of one key each, 39 bytes a section.
std::string ManySections(int count) {
  std::string text = kPlayers;
  text.reserve(text.size() + static_cast<std::size_t>(count) * 40);
  for (int i = 0; i < count; ++i) text += "[Round" + std::to_string(100000 + i) + "]\r\nScore=" + std::to_string(i) + "\r\n";
  return text;
}

constexpr std::uint64_t kSparseBytes = 3ull << 30;

struct Case {
  const char* name;
  // Lays out the settings file in `dir` and gives its path; "" as the path
  // means no place is known.
  std::function<std::string(const Scratch& dir)> make;
  // The user nobody, when running as root: a link to a device is only ever
  // followed by someone who may not write the device's folder.
  bool unprivileged = false;
  bool onTinyDisk = false;    // `dir` is a full 64 KiB disk of its own
  std::string told;           // what the one message names besides the file; "" for none
  bool reachesFile = false;   // whether the game's writes reach the file
  std::string nameAtStart;    // what the game reads as Player0's name
  // What is on disk afterwards; "" when it is right.
  std::function<std::string(const std::string& path)> onDisk;
};

std::string SameBytes(const std::string& path, const std::string& bytes) {
  return ReadAll(path) == bytes ? "" : "the file changed; ";
}

const std::string kKept = "What changes now is kept only until the program ends.";

std::vector<Case> Cases() {
  const std::string many = ManySections(200000);
  return {
      {"a link to /dev/zero",
       [](const Scratch& d) { return ::symlink("/dev/zero", d.Path("pellory.ini").c_str()) == 0 ? d.Path("pellory.ini") : "?"; },
       true, false, "could not be read (not an ordinary file)", false, "(none)",
       [](const std::string& p) { return std::string(fs::read_symlink(p) == "/dev/zero" ? "" : "the link changed; "); }},
      {"a link to /dev/urandom",
       [](const Scratch& d) { return ::symlink("/dev/urandom", d.Path("pellory.ini").c_str()) == 0 ? d.Path("pellory.ini") : "?"; },
       true, false, "could not be read (not an ordinary file)", false, "(none)",
       [](const std::string& p) { return std::string(fs::read_symlink(p) == "/dev/urandom" ? "" : "the link changed; "); }},
      {"an unreadable file",
       [](const Scratch& d) {
         WriteAll(d.Path("pellory.ini"), kPlayers);
         ::chmod(d.Path("pellory.ini").c_str(), 0);
         return d.Path("pellory.ini");
       },
       true, false, std::string("could not be read (") + std::strerror(EACCES) + ")", false, "(none)",
       [](const std::string& p) {
         struct stat st {};
         if (::stat(p.c_str(), &st) != 0) return std::string("the file is gone; ");
         return std::string((st.st_mode & 07777) == 0 && st.st_size == static_cast<off_t>(kPlayers.size()) ? "" : "the file changed; ");
       }},
      {"a folder",
       [](const Scratch& d) { return fs::create_directory(d.Path("pellory.ini")) ? d.Path("pellory.ini") : "?"; },
       false, false, std::string("could not be read (") + std::strerror(EISDIR) + ")", false, "(none)",
       [](const std::string& p) { return std::string(fs::is_directory(p) && fs::is_empty(p) ? "" : "the folder changed; "); }},
      {"200 000 sections",
       [many](const Scratch& d) {
         WriteAll(d.Path("pellory.ini"), many);
         return d.Path("pellory.ini");
       },
       false, false, "", true, "Annie",
       [](const std::string& p) {
         const IniStore next(p);
         std::string r;
         if (next.ReadInt("Player0", "Thrown", -1) != 8 || next.ReadString("Player1", "Name", "?") != "Ben")
           r += "the writes did not land; ";
         if (next.ReadInt("Round299999", "Score", -1) != 199999) r += "the last section was lost; ";
         return r;
       }},
      {"a sparse 3 GB file",
       [](const Scratch& d) {
         WriteAll(d.Path("pellory.ini"), kPlayers);
         return ::truncate(d.Path("pellory.ini").c_str(), static_cast<off_t>(kSparseBytes)) == 0 ? d.Path("pellory.ini") : "?";
       },
       false, false, "could not be read (larger than 16 MB)", false, "(none)",
       [](const std::string& p) {
         struct stat st {};
         if (::stat(p.c_str(), &st) != 0) return std::string("the file is gone; ");
         if (static_cast<std::uint64_t>(st.st_size) != kSparseBytes) return std::string("its size changed; ");
         return std::string(st.st_blocks < 2048 ? "" : "its holes were filled; ");
       }},
      {"a full disk",
       [](const Scratch& d) {
         WriteAll(d.Path("pellory.ini"), kPlayers);
         FillDisk(d.Path("filler"));
         return d.Path("pellory.ini");
       },
       false, true, std::string("could not be saved to"), false, "Annie",
       [](const std::string& p) {
         std::string r = SameBytes(p, kPlayers);
         if (!Leftovers(fs::path(p).parent_path().string(), {"pellory.ini", "filler"}).empty()) r += "files were left; ";
         return r;
       }},
      {"no place for settings", [](const Scratch&) { return std::string(); }, false, false, "No home folder is known",
       false, "(none)", [](const std::string&) { return std::string(); }},
  };
}

long MaxRssKiB() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The game's part: read a name, add to the totals, name a new player, read
// them back; "" when all is as `c` says.
std::string PlayWith(const Case& c, const std::string& path) {
  const long rssBefore = MaxRssKiB();
  IniStore ini(path);
  std::vector<std::string> told;
  ini.OnProblem([&](const std::string& text) { told.push_back(text); });
  std::string r;
  const std::string name = ini.ReadString("Player0", "Name", "(none)");
  if (name != c.nameAtStart) r += "Player0 reads " + name + "; ";
  const long thrown = ini.ReadInt("Player0", "Thrown", 0) + 4;
  const bool written = WriteSetting(ini, "Player0", "Thrown", thrown) & WriteSetting(ini, "Player1", "Name", "Ben");
  if (written != c.reachesFile) r += written ? "the writes claim success; " : "the writes failed; ";
  for (int i = 0; i < 1000; ++i) ini.ReadInt("Round" + std::to_string(100000 + i * 199), "Score", 0);
  if (ini.ReadInt("Player0", "Thrown", -1) != thrown || ini.ReadString("Player1", "Name", "?") != "Ben")
    r += "this run lost what the player did; ";
  if (c.told.empty() != told.empty() || told.size() > 1) r += "told " + std::to_string(told.size()) + " times; ";
  for (const std::string& text : told) {
    if (text.find(c.told) == std::string::npos || text.find(path) == std::string::npos ||
        text.find(kKept) == std::string::npos)
      r += "told: " + text + "; ";
  }
  // The index and the file's text, never a copy per read.
  if (MaxRssKiB() - rssBefore > 64 * 1024) r += "used " + std::to_string(MaxRssKiB() - rssBefore) + " KiB; ";
  return r + c.onDisk(path);
}

TEST(HostileSettings, ThePlayerIsToldAndNothingOnDiskIsLost) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Scratch dir("ini-hostile");
    Outcome o;
    if (c.onTinyDisk) {
      std::string path;
      o = OnTinyDisk(
          dir.Dir(), 64 * 1024, [&] { return (path = c.make(dir)) == "?" ? "cannot lay it out" : ""; },
          [&] {
            ::alarm(20);
            return PlayWith(c, path);
          });
    } else {
      const std::string path = c.make(dir);
      ASSERT_NE(path, "?") << "cannot lay it out";
      o = InWatchedChild(20, c.unprivileged, [&] { return PlayWith(c, path); });
    }
    if (!o.ran) {
      std::cout << "[ SKIPPED  ] " << c.name << ": " << o.report << "\n";
      continue;
    }
    EXPECT_EQ(o.report, "");
  }
}

}  // namespace
}  // namespace plat
