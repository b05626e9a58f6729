// Writes of a field file that fail half-way (a full disk, a file-size
// limit, a folder that may not be written, the editor killed while it
// writes): the previous file stays whole and both programs read it as
// before.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "formats/field_file.h"
#include "formats/testing/sample_fields.h"
#include "testing/failing_disk.h"

namespace fld {
namespace {

using namespace plat::safety;

FieldData Hollow() { return testing::OakHollow(3); }

// A field whose file is larger than the old one: a long caption.
FieldData Renamed() {
  FieldData d = Hollow();
  d.caption = "Field 3 - " + std::string(3000, 'w');
  d.traps[0].x = 1;
  return d;
}

// Both readers on the file: the editor sees the old field, the game its traps.
std::string ReadsAsHollow(const std::string& path) {
  std::string bytes;
  if (ReadFileBytes(path, bytes) != ReadStatus::Ok) return "the file no longer reads; ";
  FieldData editor;
  if (ParseEditorField(bytes, editor) != ReadStatus::Ok || editor.caption != Hollow().caption ||
      editor.traps != Hollow().traps)
    return "the editor reads another field; ";
  std::int16_t count = 0;
  std::array<TrapRecord, kMaxTraps> traps{};
  if (ParseGameField(bytes, count, traps) != ReadStatus::Ok || count != 4 || traps != Hollow().traps)
    return "the game reads other traps; ";
  return "";
}

std::string WriteFailsAndKeepsTheFile(const std::string& folder) {
  const std::string path = folder + "/0f3.fld";
  const std::string before = ReadAll(path);
  std::string report;
  if (WriteFieldFile(path, Renamed())) report += "the write claims success; ";
  if (ReadAll(path) != before) report += "the old file changed; ";
  report += ReadsAsHollow(path);
  for (const std::string& extra : Leftovers(folder, {"0f3.fld", "filler"})) report += "left behind: " + extra + "; ";
  return report;
}

TEST(FieldFileSafety, FullDiskKeepsThePreviousFile) {
  Scratch scratch("fld-full");
  const std::string dir = scratch.Dir();
  const Outcome o = OnTinyDisk(
      dir, 64 * 1024,
      [&] {
        if (!WriteFieldFile(dir + "/0f3.fld", Hollow())) return std::string("could not lay out the old file");
        FillDisk(dir + "/filler");
        return std::string();
      },
      [&] { return WriteFailsAndKeepsTheFile(dir); });
  if (!o.ran) GTEST_SKIP() << o.report;
  EXPECT_EQ(o.report, "");
}

TEST(FieldFileSafety, FileSizeLimitAndReadOnlyFolderKeepThePreviousFile) {
  Scratch scratch("fld-limit");
  ASSERT_TRUE(WriteFieldFile(scratch.Path("0f3.fld"), Hollow()));
  const std::string old = ReadAll(scratch.Path("0f3.fld"));

  Outcome o = UnderFileSizeLimit(old.size() + 200, [&] { return WriteFailsAndKeepsTheFile(scratch.Dir()); });
  ASSERT_TRUE(o.ran) << o.report;
  EXPECT_EQ(o.report, "") << "under a file-size limit";

  o = InReadOnlyFolder(scratch.Dir(), [&] { return WriteFailsAndKeepsTheFile(scratch.Dir()); });
  ASSERT_TRUE(o.ran) << o.report;
  EXPECT_EQ(o.report, "") << "in a read-only folder";
  EXPECT_EQ(ReadAll(scratch.Path("0f3.fld")), old);
}

TEST(FieldFileSafety, KilledWhileWritingLeavesOneWholeVersion) {
  Scratch scratch("fld-kill");
  const std::string path = scratch.Path("0f3.fld");
  ASSERT_TRUE(WriteFieldFile(path, Renamed()));
  const std::string renamed = ReadAll(path);
  ASSERT_TRUE(WriteFieldFile(path, Hollow()));
  const std::string hollow = ReadAll(path);
  for (int round = 0; round < 10; ++round) {
    KillWhileWriting(
        [&] {
          for (int i = 0;; ++i) WriteFieldFile(path, i % 2 ? Hollow() : Renamed());
        },
        std::chrono::microseconds(700 + 1300 * round));
    const std::string now = ReadAll(path);
    ASSERT_TRUE(now == hollow || now == renamed) << "round " << round << ": a file of " << now.size() << " bytes";
  }
}

}  // namespace
}  // namespace fld
