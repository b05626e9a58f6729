#include "scoring/ratings.h"

#include <algorithm>
#include <limits>

namespace scoring {

namespace {

constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();

// Totals never wrap: a sum past the 32-bit range stays at its end.
std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(v > kMax32 ? kMax32 : (v < kMin32 ? kMin32 : v));
}

// Reads the thrown or hit total as text and adds it to `total` unless it is empty,
// then writes the total back.
void AddStored(plat::IniStore& ini, const std::string& section, std::string_view key,
               std::int32_t& total) {
  const std::string text = ini.ReadString(section, key, "0");
  if (!text.empty()) total = Saturate(static_cast<std::int64_t>(total) + WholeNumber(text));
  plat::WriteSetting(ini, section, key, static_cast<long>(total));
}

}  // namespace

int Percentage(std::int32_t hit, std::int32_t thrown) {
  if (thrown <= 0 || hit == 0) return 0;
  // 100 x hit / thrown to the nearest whole number, halves up, in 64 bits so
  // that any pair of 32-bit totals fits.
  const std::int64_t h = hit, t = thrown;
  return static_cast<int>((200 * h + t) / (2 * t));
}

std::string ClassFromTotals(std::int32_t hit, std::int32_t thrown) {
  const int p = Percentage(hit, thrown);
  if (p <= 59) return "D";
  if (p <= 66) return "C";
  if (p <= 72) return "B";
  if (p <= 79) return "A";
  return "AA";
}

std::string AddToLifetimeTotals(play::ShooterSlot& slot, int index, plat::IniStore& ini) {
  const std::string section = play::PlayerSection(index);
  AddStored(ini, section, play::kThrownKey, slot.thrown);
  AddStored(ini, section, play::kHitKey, slot.hit);
  slot.classRating = ClassFromTotals(slot.hit, slot.thrown);
  return "Class " + slot.classRating;
}

std::int32_t WholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  std::int64_t whole = 0;
  for (; digit(i); ++i) whole = std::min<std::int64_t>(whole * 10 + (text[i] - '0'), kMax32 + 1);
  // The fraction decides the rounding: above a half up, a half exactly to
  // the even neighbour.
  if (i < text.size() && text[i] == '.' && digit(i + 1)) {
    const int first = text[++i] - '0';
    bool beyondHalf = false;
    for (++i; digit(i); ++i) beyondHalf = beyondHalf || text[i] != '0';
    if (first > 5 || (first == 5 && (beyondHalf || whole % 2 == 1))) ++whole;
  }
  return Saturate(negative ? -whole : whole);
}

}  // namespace scoring
