/*
 * Checks the field file routines through their public functions: reading and writing number text,
 * how both readers treat counts, line ends, partial files and style codes, the exact bytes
 * composed, writing and reading files in a temporary folder, and the fixed names and messages.
 * Readers get slots pre-filled by MarkedSlots, so each case can tell which slots a parse replaced.
 * kDefaultField2 is both the expected output of DefaultField(2) and a well-formed input for
 * several reader tests.
 */
#include "formats/field_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "testing/test_files.h"

namespace fld {
namespace {

namespace fs = std::filesystem;

// The new field 2, line by line as the editor writes it.
const char* const kDefaultField2 =
    "Field 2 - New Field\r\n 4 \r\n"
    "---> Trap #0\r\n 100 \r\n 100 \r\n 4 \r\n 4 \r\n 690 \r\n 0 \r\n 0 \r\n"
    "---> Trap #1\r\n 200 \r\n 200 \r\n 4 \r\n 4 \r\n 690 \r\n 0 \r\n 0 \r\n"
    "---> Trap #2\r\n 300 \r\n 300 \r\n 4 \r\n 4 \r\n 690 \r\n 0 \r\n 0 \r\n"
    "---> Trap #3\r\n 400 \r\n 400 \r\n 4 \r\n 4 \r\n 690 \r\n 0 \r\n 0 \r\n";

// A field text from its lines, each ended by `eol`.
std::string Lines(std::initializer_list<std::string_view> lines, std::string_view eol = "\r\n") {
  std::string out;
  // Every line, the last one included, gets `eol`, so the text ends with a line break.
  for (auto l : lines) out.append(l).append(eol);
  return out;
}

// Slots that show whether a reader touched them.
std::array<TrapRecord, kMaxTraps> MarkedSlots() {
  std::array<TrapRecord, kMaxTraps> t{};
  // Style codes 9 lie outside what the editor reader accepts, and these values make an untouched
  // slot easy to tell apart from any record a case reads.
  for (int i = 0; i < kMaxTraps; ++i) t[i] = TrapRecord{-7, -7, -7.5f, -7.5f, -7, 9, 9};
  return t;
}

TEST(FieldNumberText, ReadsValueLines) {
  struct Case {
    const char* line;
    double value;
  } cases[] = {
      {" 4 ", 4},       {" .25 ", 0.25},   {"-.5 ", -0.5},    {"1E-05", 1e-5},  {"", 0},
      {"   ", 0},       {"abc", 0},        {"3.125xyz", 3.125}, {"\t 12", 12},  {"+7", 7},
      {"5.", 5},        {".", 0},          {"-", 0},          {"1e", 1},        {"1E+", 1},
      {"1.5E+3", 1500}, {"2.5e-1x", 0.25}, {"- 5", 0},        {"12 34", 12},    {"0.000", 0},
  };
  // Among the cases, "1e" and "1E+" stop before the E, "- 5" has a blank after its sign and so
  // holds no number, and "12 34" reads only its first number.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseNumber(c.line), c.value) << '"' << c.line << '"';
}

TEST(FieldNumberText, IntegerFieldsRoundHalfToEvenWithin16Bits) {
  struct Case {
    const char* line;
    bool ok;
    int value;
  } cases[] = {
      {"2.5", true, 2},        {"3.5", true, 4},          {"-2.5", true, -2},    {" 2.4999", true, 2},
      {"32767", true, 32767},  {"32767.4", true, 32767},  {"32767.5", false, 0}, {"32768", false, 0},
      {"-32768", true, -32768}, {"-32768.5", true, -32768}, {"-32769", false, 0}, {"1E10", false, 0},
      {"1E999", false, 0},     {"", true, 0},             {"1E-999", true, 0},
  };
  // Ties go to even, so "-32768.5" lands on -32768 and passes, while "32767.5" lands on 32768 and
  // fails; "1E-999" underflows to 0 and "" reads as 0, and both are accepted.
  for (const auto& c : cases) {
    std::int16_t v = 123;
    EXPECT_EQ(ParseInt16(c.line, v), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.line;
    }
  }
}

TEST(FieldNumberText, FloatFieldsAreSingles) {
  EXPECT_EQ(ParseFloat("3.135"), 3.135f);
  EXPECT_EQ(ParseFloat("0.1"), 0.1f);
  // 16777217 has no float of its own, so it reads as the nearest single, 16777216.
  EXPECT_EQ(ParseFloat("16777217"), 16777216.0f);
  EXPECT_TRUE(std::isinf(ParseFloat("1E39")));
  // 4E38 is beyond the largest float, so it reads as an infinity with its sign.
  EXPECT_TRUE(std::isinf(ParseFloat("-4E38")));
  // An underflow reads as zero rather than as a failure.
  EXPECT_EQ(ParseFloat("1E-50"), 0.0f);
}

TEST(FieldNumberText, WritesBlanksAndShortestSevenDigitFloats) {
  EXPECT_EQ(FormatInt16(4), " 4 ");
  EXPECT_EQ(FormatInt16(-3), "-3 ");
  EXPECT_EQ(FormatInt16(0), " 0 ");
  EXPECT_EQ(FormatInt16(-32768), "-32768 ");
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {3.125f, " 3.125 "},       {0.25f, " .25 "},         {-0.5f, "-.5 "},
      {4.0f, " 4 "},             {3.135f, " 3.135 "},      {0.0f, " 0 "},
      {-0.0f, " 0 "},            {0.1f, " .1 "},           {-1234.5f, "-1234.5 "},
      {1e-5f, " 1E-05 "},        {0.0001f, " .0001 "},     {-0.00012345f, "-.00012345 "},
      {1234567.0f, " 1234567 "}, {12345678.0f, " 1.234568E+07 "}, {1e10f, " 1E+10 "},
      {1.0f / 3.0f, " .3333333 "}, {-2.0f / 3.0f, "-.6666667 "}, {100.0f, " 100 "},
      {-3.4028235e38f, "-3.402823E+38 "}, {1.5e-7f, " 1.5E-07 "},
  };
  // The cases cover the seven-digit limit (12345678 takes the exponent form), the fixed-form bound
  // between 0.0001 and 1E-05, negative zero written as " 0 ", and thirds rounded to seven digits.
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.value;
}

// What a written float reads back as is written again the same way, and
// every float that seven digits can name comes back exactly.
TEST(FieldNumberText, WrittenFloatsReadBackStably) {
  // A fixed seed keeps the random sweep the same on every run.
  std::mt19937 rng(7);
  for (int i = 0; i < 200000; ++i) {
    // Random bit patterns reach every exponent, subnormals included; infinities and NaNs are
    // skipped.
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    if (!std::isfinite(f)) continue;
    const float once = ParseFloat(FormatFloat(f));
    // A float that needs more than seven digits need not come back exactly, so this checks
    // stability: the value read back writes the same text and reads back to itself.
    ASSERT_EQ(FormatFloat(once), FormatFloat(f)) << f;
    ASSERT_EQ(ParseFloat(FormatFloat(once)), once) << f;
  }
  // Each i/100 is the float nearest a decimal of at most five significant digits, so its written
  // form names it and it must read back exactly.
  for (int i = -20000; i <= 20000; ++i) {
    const float f = static_cast<float>(i) / 100.0f;
    ASSERT_EQ(ParseFloat(FormatFloat(f)), f) << i;
  }
}

TEST(FieldFile, DefaultFieldIsTheTableByteForByte) {
  EXPECT_EQ(ComposeFieldText(DefaultField(2)), kDefaultField2);
}

// Both readers must agree on the table's four records.
TEST(FieldFile, DefaultFieldLoadsInBothPrograms) {
  std::int16_t count = 0;
  auto traps = MarkedSlots();
  ASSERT_EQ(ParseGameField(kDefaultField2, count, traps), ReadStatus::Ok);
  FieldData data;
  ASSERT_EQ(ParseEditorField(kDefaultField2, data), ReadStatus::Ok);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(data.trapCount, 4);
  EXPECT_EQ(data.caption, "Field 2 - New Field");
  for (int i = 0; i < 4; ++i) {
    const auto at = static_cast<std::int16_t>(100 * (i + 1));
    const TrapRecord want{at, at, 4, 4, 690, 0, 0};
    EXPECT_EQ(traps[i], want) << i;
    EXPECT_EQ(data.traps[i], want) << i;
  }
}

TEST(FieldFile, ReadsNumbersAsWrittenByHandOrOtherTools) {
  const std::string text = Lines({"any caption at all", "1", "anything here", "  .25  ", "-.5", "1E-05",
                                  "", "2.5", "3.5", "2.5 trailing words"});
  std::int16_t count = 0;
  auto traps = MarkedSlots();
  ASSERT_EQ(ParseGameField(text, count, traps), ReadStatus::Ok);
  EXPECT_EQ(count, 1);
  // Reading the values: x "  .25  " rounds to 0, y "-.5" rounds to even zero, vx is 1E-05, the
  // blank vy reads 0, and "2.5", "3.5" and "2.5 trailing words" give 2, 4 and 2; the game reader
  // takes style codes 4 and 2 unchecked.
  EXPECT_EQ(traps[0], (TrapRecord{0, 0, 1e-5f, 0.0f, 2, 4, 2}));
  // Slots past the count keep their marks.
  EXPECT_EQ(traps[1], MarkedSlots()[1]);
}

TEST(FieldFile, LineEndsCrLfLoneCrAndLoneLfReadAlike) {
  const std::string crlf = kDefaultField2;
  std::string cr = crlf, lf = crlf;
  // Erasing at p + 1 drops the LF of each CR LF and leaves a lone CR; the next loop erases the CR
  // instead.
  for (std::size_t p; (p = cr.find("\r\n")) != std::string::npos;) cr.erase(p + 1, 1);
  for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
  // The third text is the CR LF table without its final line break.
  for (const std::string& text : {cr, lf, crlf.substr(0, crlf.size() - 2)}) {
    FieldData data;
    ASSERT_EQ(ParseEditorField(text, data), ReadStatus::Ok);
    EXPECT_EQ(data.caption, "Field 2 - New Field");
    EXPECT_EQ(data.trapCount, 4);
    EXPECT_EQ(data.traps[3], (TrapRecord{400, 400, 4, 4, 690, 0, 0}));
  }
}

// Declared counts and where a file breaks off, in the game's reader.
TEST(FieldFile, GameReaderKeepsWholeRecordsAndACountWithinFourSlots) {
  // A whole trap block is a header and seven values; `partial` breaks off after x and y.
  const std::string block = Lines({"---> Trap #", "11", "12", "1.5", "2.5", "600", "1", "1"});
  const std::string partial = Lines({"---> Trap #", "21", "22"});
  struct Case {
    const char* name;
    std::string text;
    ReadStatus status;
    int count;     // trapCount afterwards (it was 3 before)
    int replaced;  // slots that took a record from this file
  } cases[] = {
      {"zero traps", Lines({"c", "0"}), ReadStatus::Ok, 0, 0},
      {"two traps", Lines({"c", "2"}) + block + block, ReadStatus::Ok, 2, 2},
      {"five traps", Lines({"c", "5"}) + block + block + block + block + block, ReadStatus::Damaged, 4, 4},
      {"ends in a block", Lines({"c", "4"}) + block + partial, ReadStatus::Damaged, 1, 1},
      {"ends after a header", Lines({"c", "2"}) + "---> Trap #0", ReadStatus::Damaged, 0, 0},
      {"negative count", Lines({"c", "-2"}) + block, ReadStatus::Damaged, 0, 0},
      {"count out of range", Lines({"c", "70000"}), ReadStatus::Damaged, 3, 0},
      {"no count line", "caption only", ReadStatus::Damaged, 3, 0},
      {"x out of range", Lines({"c", "1", "h", "40000", "1", "1", "1", "1", "0", "0"}), ReadStatus::Damaged,
       0, 0},
      {"vx beyond a float", Lines({"c", "1", "h", "1", "1", "1E39", "1", "1", "0", "0"}), ReadStatus::Damaged,
       0, 0},
      {"flight style 3", Lines({"c", "1", "h", "1", "2", "3", "4", "5", "3", "0"}), ReadStatus::Ok, 1, 1},
      {"empty file", "", ReadStatus::Empty, 3, 0},
  };
  // Expected counts trace ReadTraps: "five traps" reads four blocks and then fails, "ends in a
  // block" keeps its one whole record, a count that fails to parse ("70000") or is absent keeps
  // the earlier 3, and a negative one leaves 0.
  for (const auto& c : cases) {
    std::int16_t count = 3;
    auto traps = MarkedSlots();
    EXPECT_EQ(ParseGameField(c.text, count, traps), c.status) << c.name;
    EXPECT_EQ(count, c.count) << c.name;
    // Slot i must be replaced exactly when i is below `replaced`.
    for (int i = 0; i < kMaxTraps; ++i)
      EXPECT_EQ(traps[i] == MarkedSlots()[i], i >= c.replaced) << c.name << " slot " << i;
  }
}

TEST(FieldFile, EditorReaderChecksStyleCodesAndChangesNothingOnFailure) {
  FieldData before = DefaultField(1);
  // Changing slot 2 lets the check below show that slots past the read count keep their values.
  before.traps[2].vx = -9;
  const std::string two = Lines({"Field 3 - Oak Hollow", "2", "x", "5", "6", "7", "8", "9", "2", "1", "y", "1",
                                 "2", "3", "4", "5", "0", "0"});
  FieldData data = before;
  ASSERT_EQ(ParseEditorField(two, data), ReadStatus::Ok);
  EXPECT_EQ(data.caption, "Field 3 - Oak Hollow");
  EXPECT_EQ(data.trapCount, 2);
  EXPECT_EQ(data.traps[0], (TrapRecord{5, 6, 7, 8, 9, 2, 1}));
  EXPECT_EQ(data.traps[2], before.traps[2]);  // slots past the count keep what they held

  // Each pair is a flight style and a trap style, with one of them outside 0..2 or 0..1.
  for (const char* styles : {"3\r\n0\r\n", "-1\r\n0\r\n", "0\r\n2\r\n", "0\r\n-1\r\n"}) {
    const std::string bad = Lines({"c", "1", "h", "1", "2", "3", "4", "5"}) + styles;
    FieldData d = before;
    EXPECT_EQ(ParseEditorField(bad, d), ReadStatus::Damaged) << styles;
    EXPECT_EQ(d.caption, before.caption);
    EXPECT_EQ(d.traps, before.traps);
    std::int16_t count = 0;
    auto traps = MarkedSlots();
    EXPECT_EQ(ParseGameField(bad, count, traps), ReadStatus::Ok) << "the game does not check styles";
  }
  FieldData d = before;
  EXPECT_EQ(ParseEditorField("", d), ReadStatus::Empty);
  EXPECT_EQ(d.caption, before.caption);
  const std::string blocks = std::string(kDefaultField2).substr(std::string(kDefaultField2).find("--->"));
  // Eight well-formed blocks sit under a count of five: four are read, the fifth slot then fails,
  // and nothing reaches `d`.
  EXPECT_EQ(ParseEditorField(Lines({"c", "5"}) + blocks + blocks, d),
            ReadStatus::Damaged);
  EXPECT_EQ(d.trapCount, before.trapCount);
}

// A second line with text but no number is some other file, not a field of
// no traps; a count with words after it, or a blank line, still reads.
TEST(FieldFile, EditorReaderTellsAFileThatIsNotAFieldFromAnEmptyField) {
  const std::string blocks = std::string(kDefaultField2).substr(std::string(kDefaultField2).find("--->"));
  struct Case {
    const char* name;
    std::string text;
    ReadStatus status;
    int count;  // trapCount afterwards
  } cases[] = {
      {"a note above the caption", Lines({"my notes", "Field 2 - New Field", " 4 "}) + blocks,
       ReadStatus::NotAField, 1},
      {"a text of another kind", Lines({"Dear Sir,", "thank you for the traps."}), ReadStatus::NotAField, 1},
      {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), ReadStatus::NotAField, 1},
      {"a count with words after it", Lines({"c", " 0 traps"}), ReadStatus::Ok, 0},
      {"a blank count line", Lines({"c", ""}), ReadStatus::Ok, 0},
      {"no count line", "caption only", ReadStatus::Damaged, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldData d = DefaultField(1);
    d.trapCount = 1;
    // trapCount is preset to 1, so a case that changes nothing shows 1 afterwards. The note case
    // fails because its count line, "Field 2 - New Field", begins with a letter.
    EXPECT_EQ(ParseEditorField(c.text, d), c.status);
    EXPECT_EQ(d.trapCount, c.count);
  }
}

TEST(FieldFile, ReadThenWriteGivesTheSameBytes) {
  FieldData data;
  data.caption = "Field 4 - Creek Bottom, by J. Smith";
  data.trapCount = 3;
  // The values sit at the 16-bit limits and need up to seven float digits or the exponent form.
  data.traps[0] = TrapRecord{-12, 799, 3.135f, -0.5f, 690, 2, 1};
  data.traps[1] = TrapRecord{1599, 0, 0.25f, 12.75f, 0, 1, 0};
  data.traps[2] = TrapRecord{32767, -32768, -7.000001f, 1e-5f, 1, 0, 1};
  const std::string text = ComposeFieldText(data);
  // 3.135 and -0.5 must be written as " 3.135 " and "-.5 " on consecutive lines.
  EXPECT_NE(text.find("\r\n 3.135 \r\n-.5 \r\n"), std::string::npos) << text;
  FieldData back;
  ASSERT_EQ(ParseEditorField(text, back), ReadStatus::Ok);
  EXPECT_EQ(back.caption, data.caption);
  EXPECT_EQ(back.traps, data.traps);
  // Writing what was read gives back the same bytes.
  EXPECT_EQ(ComposeFieldText(back), text);
}

TEST(FieldFile, ComposeKeepsTheFileShapeWhateverTheRecord) {
  FieldData data = DefaultField(5);
  data.caption = "Field 5 - two\r\nlines\rhere";
  data.trapCount = 9;
  const std::string text = ComposeFieldText(data);
  // CR and LF each become a blank, so a CR LF pair leaves two.
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "Field 5 - two  lines here");
  FieldData back;
  ASSERT_EQ(ParseEditorField(text, back), ReadStatus::Ok);
  // A count of 9 is written as 4, so four blocks follow and the file reads back whole.
  EXPECT_EQ(back.trapCount, 4);
  data.trapCount = -1;
  // A negative count is written as 0, with no blocks.
  EXPECT_EQ(ComposeFieldText(data), "Field 5 - two  lines here\r\n 0 \r\n");
}

class FieldFolder : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  static std::string Slurp(const std::string& path) { return plat::testing::ReadFile(path); }
  plat::testing::TestFolder folder_{"pellory_field_"};
  // dir_ is declared after folder_, so it is initialized from an already constructed folder.
  const fs::path dir_ = folder_.path();
};

TEST_F(FieldFolder, WriteReplacesTheFileWhole) {
  const std::string path = Path(FieldFileName(0, 2));
  // Old contents longer than the new text would show up as leftover bytes if the file were not
  // replaced whole.
  std::ofstream(path, std::ios::binary) << "old contents that are longer than the new ones, much longer, "
                                         << std::string(2000, 'x');
  ASSERT_TRUE(WriteFieldFile(path, DefaultField(2)));
  EXPECT_EQ(Slurp(path), kDefaultField2);
  // A single entry in the folder means the temporary file was removed.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "no temporary left";
}

TEST_F(FieldFolder, AFailedWriteLeavesWhatWasThere) {
  // A folder in the file's place cannot be replaced by a file.
  fs::create_directories(dir_ / "0f1.fld" / "inside");
  EXPECT_FALSE(WriteFieldFile(Path("0f1.fld"), DefaultField(1)));
  EXPECT_TRUE(fs::is_directory(dir_ / "0f1.fld" / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "no temporary left";
  // A file in the folder's place.
  std::ofstream(Path("plain")) << "x";
  // Here the parent is a plain file, so the path cannot be created, and the file keeps its one
  // byte.
  EXPECT_FALSE(WriteFieldFile(Path("plain/0f1.fld"), DefaultField(1)));
  EXPECT_EQ(Slurp(Path("plain")), "x");
}

TEST_F(FieldFolder, ReadFileBytesTellsMissingEmptyAndOversized) {
  std::string bytes = "stale";
  EXPECT_EQ(ReadFileBytes(Path("none.fld"), bytes), ReadStatus::Missing);
  // The stale text must be cleared on Missing.
  EXPECT_TRUE(bytes.empty());
  fs::create_directories(dir_ / "folder.fld");
  EXPECT_EQ(ReadFileBytes(Path("folder.fld"), bytes), ReadStatus::Missing);
  std::ofstream(Path("empty.fld"), std::ios::binary).close();
  EXPECT_EQ(ReadFileBytes(Path("empty.fld"), bytes), ReadStatus::Empty);
  std::ofstream(Path("big.fld"), std::ios::binary) << std::string(5000, '1');
  // 5000 bytes pass the default 1 MiB limit but not a limit of 4096.
  EXPECT_EQ(ReadFileBytes(Path("big.fld"), bytes, 4096), ReadStatus::Damaged);
  ASSERT_EQ(ReadFileBytes(Path("big.fld"), bytes), ReadStatus::Ok);
  EXPECT_EQ(bytes.size(), 5000u);
}

TEST(FieldNames, FilesAndMessages) {
  // Season and field numbers are written without padding, so season 10 gives "10f5.fld".
  EXPECT_EQ(FieldFileName(0, 1), "0f1.fld");
  EXPECT_EQ(FieldFileName(10, 5), "10f5.fld");
  EXPECT_EQ(FieldPictureName(1, 3), "1f3.bmp");
  EXPECT_EQ(MenuPictureName(10), "10m.bmp");
  EXPECT_EQ(SeasonNameFile(0), "0s.txt");
  EXPECT_EQ(GameFieldFailureMessage(3),
            "There is no valid Data File for Field 3  The Field may not be installed. Try rebuilding the "
            "field file using the Editor.  Please consult the help file.");
  EXPECT_EQ(EditorEmptyFileMessage(), "Error loading Field Data File");
  EXPECT_EQ(EditorDamagedFileMessage(5),
            "There is no valid Data File for Field 5 or the file is damaged. A New file will be created.");
  EXPECT_EQ(EditorNotAFieldMessage("0f2.fld", "0f2.fld.damaged"),
            "The file 0f2.fld is not a Field Data File. A New Field is shown in its place; saving it keeps "
            "the file as 0f2.fld.damaged.");
}

}  // namespace
}  // namespace fld
