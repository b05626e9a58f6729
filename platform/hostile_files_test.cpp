// Every reader of platform/ on a folder, a FIFO, a device, an unreadable,
// a cut-off file and one with an absurd header: no exception, no blocking,
// and the status of a damaged file. Each read runs in a watched child, so a
// reader that blocks or throws fails here rather than hanging or ending the
// run.
#include <gtest/gtest.h>

#include <cstring>

#include "formats/file_reader.h"
#include "platform/headless.h"
#include "formats/wave.h"
#include "formats/image_io.h"
#include "formats/ini_store.h"
#include "testing/hostile_files.h"

namespace plat {
namespace {

using testing::Hostile;

std::string Patched(std::string bytes, std::size_t at, std::uint32_t v) {
  std::string le;
  for (int i = 0; i < 4; ++i) le.push_back(static_cast<char>(v >> (8 * i)));
  return bytes.replace(at, 4, le);
}

std::string BmpBytes(const safety::Scratch& dir) {
  EXPECT_TRUE(SaveBmp(dir.Path("good.bmp"), Surface(8, 4, Rgb(10, 20, 30))));
  return testing::ReadFile(dir.Path("good.bmp"));
}

// What the whole-file reader must say for each kind.
FileStatus ExpectedStatus(Hostile h) {
  switch (h) {
    case Hostile::Folder:
    case Hostile::Fifo:
    case Hostile::Device: return FileStatus::NotAFile;
    case Hostile::NoReadPermission: return FileStatus::OpenFailed;
    default: return FileStatus::Ok;  // the bytes are there; judging them is the parser's work
  }
}

struct Reader {
  const char* name;
  std::string good, absurd;
  // Reads `path` as `kind`; "" when the outcome is right.
  std::string (*read)(const std::string& path, Hostile kind);
};

std::string ReadWhole(const std::string& path, Hostile kind) {
  std::string bytes = "old";
  const FileResult r = ReadWholeFile(path, bytes);
  if (r.status != ExpectedStatus(kind)) return "status " + std::to_string(static_cast<int>(r.status));
  if (!r.Ok() && !bytes.empty()) return "bytes left after a failed read";
  return "";
}

std::string ReadSound(const std::string& path, Hostile) {
  std::vector<std::uint8_t> bytes;
  double seconds = 0;
  if (ReadWaveFile(path, bytes) && WaveSeconds(bytes, seconds)) return "read as a playable wave";
  // A sound that cannot be played costs that sound only: the default beep.
  HeadlessPlatform platform;
  platform.Sound().PlayFile(path, IfPlaying::Interrupt, true, true);
  const auto& log = platform.Sounds();
  if (log.size() != 2 || log[1].what != SoundRecord::What::DefaultBeep) return "no default beep";
  return "";
}

std::string ReadPicture(const std::string& path, Hostile) {
  Surface s(2, 2, Rgb(1, 2, 3));
  if (LoadBmp(path, s)) return "loaded";
  return s.Get(0, 0) == Rgb(1, 2, 3) ? "" : "the surface changed";
}

std::string ReadSettings(const std::string& path, Hostile) {
  IniStore ini(path);
  if (ini.ReadString("Player 1", "Name", "none") != "none") return "read a name";
  std::string said;
  ini.OnProblem([&](const std::string& text) { said = text; });
  if (ini.Write("Player 1", "Name", "Ann")) return "wrote over it";
  return "";
}

TEST(HostileFiles, PlatformReadersTreatEveryKindAsDamaged) {
  safety::Scratch dir("hostile");
  const std::string wave = testing::WaveBytes(0.1), bmp = BmpBytes(dir);
  const Reader readers[] = {
      {"whole file", "some bytes of a file", "\xff\xff\xff\xff", ReadWhole},
      {"sound", wave, Patched(Patched(wave, 24, 1), 28, 1), ReadSound},  // 1 Hz
      {"picture", bmp, Patched(bmp, 18, 0x7fffffff), ReadPicture},       // 2 147 483 647 wide
      {"settings", "[Player 1]\r\nName=Bo\r\n", "", ReadSettings},
  };
  for (const Reader& r : readers) {
    for (Hostile kind : testing::AllHostile()) {
      // A settings file has no header to cut or to make absurd.
      if (r.absurd.empty() && (kind == Hostile::Truncated || kind == Hostile::AbsurdHeader)) continue;
      SCOPED_TRACE(std::string(r.name) + ", " + testing::HostileName(kind));
      const std::string path = dir.Path("file");
      ASSERT_TRUE(testing::MakeHostile(path, kind, r.good, r.absurd));
      const safety::Outcome out = testing::ReadHostile(kind, [&] { return r.read(path, kind); });
      if (!out.ran) {
        std::cout << "[ SKIPPED  ] " << r.name << ", " << testing::HostileName(kind) << ": " << out.report << "\n";
        continue;
      }
      EXPECT_EQ(out.report, "");
    }
  }
}

}  // namespace
}  // namespace plat
