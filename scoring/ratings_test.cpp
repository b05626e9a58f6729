// Class ratings, percentages, stored totals as numbers, and the lifetime
// additions made when a practice or tournament sheet is closed.
#include "scoring/ratings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "testing/test_files.h"

namespace scoring {
namespace {

struct Rated {
  std::int32_t hit, thrown;
  int percent;
  const char* rating;
};

TEST(ClassFromTotals, BandsWithHalvesGoingUp) {
  const Rated cases[] = {
      {0, 0, 0, "D"},          // nothing thrown
      {0, 25, 0, "D"},         // nothing hit
      {5, 0, 0, "D"},          // hits without throws (a hand-edited file)
      {3, -4, 0, "D"},         // a negative total
      {14, 25, 56, "D"},
      {118, 200, 59, "D"},     // 59.0
      {119, 200, 60, "C"},     // 59.5: the half goes up
      {15, 25, 60, "C"},
      {33, 50, 66, "C"},
      {2, 3, 67, "B"},         // 66.67
      {72, 100, 72, "B"},
      {29, 40, 73, "A"},       // 72.5: the half goes up
      {79, 100, 79, "A"},
      {4, 5, 80, "AA"},
      {25, 25, 100, "AA"},
      {1, 200, 1, "D"},        // 0.5 rounds up to 1
      {1, 201, 0, "D"},
      // 32-bit totals: 200 x hit would overflow 32 bits.
      {2000000000, 2100000000, 95, "AA"},
      {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), 100, "AA"},
      {1300000000, 2000000000, 65, "C"},
  };
  for (const Rated& c : cases) {
    SCOPED_TRACE(std::to_string(c.hit) + " of " + std::to_string(c.thrown));
    EXPECT_EQ(Percentage(c.hit, c.thrown), c.percent);
    EXPECT_EQ(ClassFromTotals(c.hit, c.thrown), c.rating);
  }
}

TEST(WholeNumber, StoredTextsAsNumbers) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"0", 0},         {"110", 110},       {"  42", 42},     {"+7", 7},       {"-12", -12},
      {"79 hits", 79},  {"", 0},            {"abc", 0},       {"-", 0},        {"12.4", 12},
      {"12.6", 13},     {"12.5", 12},       {"13.5", 14},     {"12.50001", 13}, {".5", 0},
      {"2147483647", 2147483647},           {"2147483648", 2147483647},
      {"99999999999999999999", 2147483647}, {"-99999999999999999999", std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(WholeNumber(text), value) << '"' << text << '"';
}

class LifetimeTotals : public ::testing::Test {
 protected:
  void Store(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string File() const { return plat::testing::ReadFile(path_); }

  plat::testing::TestFolder folder_{"totals"};
  std::string path_ = folder_.Path("pellory.ini");
};

TEST_F(LifetimeTotals, AddsTheRunWritesBackAndRates) {
  Store("[Player2]\r\nName=Anna\r\nThrown=100\r\nHit=70\r\n");
  plat::IniStore ini(path_);
  play::ShooterSlot slot;
  slot.thrown = 10;
  slot.hit = 9;
  EXPECT_EQ(AddToLifetimeTotals(slot, 2, ini), "Class B");  // 79 of 110: 71.8, P = 72
  EXPECT_EQ(slot.thrown, 110);
  EXPECT_EQ(slot.hit, 79);
  EXPECT_EQ(slot.classRating, "B");
  EXPECT_EQ(File(), "[Player2]\r\nName=Anna\r\nThrown=110\r\nHit=79\r\n");
}

TEST_F(LifetimeTotals, MissingKeysCountAsZeroAndEmptyTextsAddNothing) {
  // An absent section reads as "0"; an empty stored text leaves the counter
  // as it was, and that is what is written back.
  Store("[Player1]\r\nThrown=\r\nHit=\r\n");
  plat::IniStore ini(path_);
  play::ShooterSlot first, second;
  first.thrown = 25;
  first.hit = 20;
  second.thrown = 8;
  second.hit = 3;
  EXPECT_EQ(AddToLifetimeTotals(first, 0, ini), "Class AA");
  EXPECT_EQ(AddToLifetimeTotals(second, 1, ini), "Class D");
  EXPECT_EQ(ini.ReadString("Player0", "Thrown", "?"), "25");
  EXPECT_EQ(ini.ReadString("Player0", "Hit", "?"), "20");
  EXPECT_EQ(ini.ReadString("Player1", "Thrown", "?"), "8");
  EXPECT_EQ(ini.ReadString("Player1", "Hit", "?"), "3");
  EXPECT_EQ(second.thrown, 8);
}

TEST_F(LifetimeTotals, TotalsStopAtTheTopOfTheRangeInsteadOfWrapping) {
  Store("[Player3]\r\nThrown=2147483600\r\nHit=2147483000\r\n");
  plat::IniStore ini(path_);
  play::ShooterSlot slot;
  slot.thrown = 100;
  slot.hit = 100;
  EXPECT_EQ(AddToLifetimeTotals(slot, 3, ini), "Class AA");
  EXPECT_EQ(slot.thrown, 2147483647);
  EXPECT_EQ(slot.hit, 2147483100);
  EXPECT_EQ(ini.ReadString("Player3", "Thrown", "?"), "2147483647");
}

}  // namespace
}  // namespace scoring
