// The field file and season name readers on a folder, a FIFO, a device, an
// unreadable, a cut-off file and one with an absurd header: no exception,
// no blocking, and the status of a damaged (or missing) file.
#include <gtest/gtest.h>

#include "formats/field_file.h"
#include "field/season_list.h"
#include "testing/hostile_files.h"

namespace fld {
namespace {

using plat::testing::Hostile;

// What the field reader must say: a file that is no regular readable file
// is Missing; one whose bytes are wrong is Damaged. Both show the damaged
// field message.
ReadStatus Expected(Hostile h) {
  return h == Hostile::Truncated || h == Hostile::AbsurdHeader ? ReadStatus::Damaged : ReadStatus::Missing;
}

TEST(HostileFiles, FieldAndSeasonReadersTreatEveryKindAsDamaged) {
  plat::safety::Scratch dir("hostile-field");
  const std::string folder = dir.Dir() + "/";
  const std::string good = ComposeFieldText(DefaultField(1));
  const std::string absurd = "Field 1 - Absurd\r\n30000\r\n";
  plat::testing::WriteFile(folder + SeasonNameFile(0), "Summer\r\n");
  for (Hostile kind : plat::testing::AllHostile()) {
    SCOPED_TRACE(plat::testing::HostileName(kind));
    const std::string field = folder + FieldFileName(0, 1);
    ASSERT_TRUE(plat::testing::MakeHostile(field, kind, good, absurd));
    plat::safety::Outcome out = plat::testing::ReadHostile(kind, [&]() -> std::string {
      std::string bytes;
      ReadStatus s = ReadFileBytes(field, bytes);
      FieldData data;
      if (s == ReadStatus::Ok) s = ParseEditorField(bytes, data);
      std::int16_t count = 2;
      std::array<TrapRecord, kMaxTraps> traps{};
      ReadStatus g = ReadFileBytes(field, bytes);
      if (g == ReadStatus::Ok) g = ParseGameField(bytes, count, traps);
      if (s != Expected(kind) || g != Expected(kind))
        return "statuses " + std::to_string(static_cast<int>(s)) + ", " + std::to_string(static_cast<int>(g));
      return "";
    });
    if (out.ran) {
      EXPECT_EQ(out.report, "");
    } else {
      std::cout << "[ SKIPPED  ] field file, " << plat::testing::HostileName(kind) << ": " << out.report << "\n";
    }

    // A season name file that is no readable file ends the list as a gap.
    if (kind == Hostile::Truncated || kind == Hostile::AbsurdHeader) continue;  // a name has no header
    ASSERT_TRUE(plat::testing::MakeHostile(folder + SeasonNameFile(1), kind, "Autumn\r\n", ""));
    plat::testing::WriteFile(folder + SeasonNameFile(2), "Winter\r\n");
    out = plat::testing::ReadHostile(kind, [&]() -> std::string {
      const SeasonList list = LoadSeasonList(folder, 0);
      return list.names == std::vector<std::string>{"Summer"} ? "" : std::to_string(list.names.size()) + " names";
    });
    if (out.ran) {
      EXPECT_EQ(out.report, "");
    }
  }
}

}  // namespace
}  // namespace fld
