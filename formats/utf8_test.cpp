// The one UTF-8 decoder: what every kind of byte sequence becomes, and the
// helpers that count, cut and repair text with it.
#include "formats/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace plat {
namespace {

// Each character of `text` as {code point, bytes taken}.
std::vector<std::pair<char32_t, std::size_t>> Decoded(std::string_view text) {
  std::vector<std::pair<char32_t, std::size_t>> out;
  // Steps by each character's byte count, as Utf8Length does, so each case also proves that every
  // byte falls in exactly one character.
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char ch = DecodeUtf8(text, i);
    out.emplace_back(ch.code, ch.bytes);
    i += ch.bytes;
  }
  return out;
}

// Covers the edges of each sequence length and each way a sequence is refused; a refused sequence
// is expected as one-byte Latin-1 readings of its bytes.
TEST(Utf8Decode, EveryByteSequenceHasOneReading) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::pair<char32_t, std::size_t>> chars;
  };
  // In the case broken by a lead byte, the refused lead takes only itself, so the valid pair after
  // it still decodes as one character.
  const Case cases[] = {
      {"ASCII", "Az~", {{'A', 1}, {'z', 1}, {'~', 1}}},
      {"two bytes", "\xC3\xA9", {{0xE9, 2}}},
      {"smallest two", "\xC2\x80", {{0x80, 2}}},
      {"three bytes", "\xE2\x82\xAC", {{0x20AC, 3}}},
      {"smallest three", "\xE0\xA0\x80", {{0x800, 3}}},
      {"last before surrogates", "\xED\x9F\xBF", {{0xD7FF, 3}}},
      {"first after surrogates", "\xEE\x80\x80", {{0xE000, 3}}},
      {"four bytes", "\xF0\x9F\x98\x80", {{0x1F600, 4}}},
      {"largest", "\xF4\x8F\xBF\xBF", {{0x10FFFF, 4}}},
      {"stray continuation", "a\x80" "b", {{'a', 1}, {0x80, 1}, {'b', 1}}},
      {"stray high byte", "\xFF\xFE", {{0xFF, 1}, {0xFE, 1}}},
      {"truncated at the end", "a\xE2\x82", {{'a', 1}, {0xE2, 1}, {0x82, 1}}},
      {"broken by ASCII", "\xC3" "A", {{0xC3, 1}, {'A', 1}}},
      {"broken by a lead byte", "\xE2\xC3\xA9", {{0xE2, 1}, {0xE9, 2}}},
      {"overlong slash", "\xC0\xAF", {{0xC0, 1}, {0xAF, 1}}},
      {"overlong NUL", "\xC1\x80", {{0xC1, 1}, {0x80, 1}}},
      {"overlong three", "\xE0\x9F\xBF", {{0xE0, 1}, {0x9F, 1}, {0xBF, 1}}},
      {"overlong four", "\xF0\x8F\xBF\xBF", {{0xF0, 1}, {0x8F, 1}, {0xBF, 1}, {0xBF, 1}}},
      {"surrogate", "\xED\xA0\x80", {{0xED, 1}, {0xA0, 1}, {0x80, 1}}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {{0xF4, 1}, {0x90, 1}, {0x80, 1}, {0x80, 1}}},
      {"lead F5", "\xF5\x80\x80\x80", {{0xF5, 1}, {0x80, 1}, {0x80, 1}, {0x80, 1}}},
      {"8-bit name", "Jos\xE9", {{'J', 1}, {'o', 1}, {'s', 1}, {0xE9, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decoded(c.bytes), c.chars) << c.what;
}

TEST(Utf8Decode, RepairKeepsValidTextAndTakesOtherBytesAsLatin1) {
  EXPECT_EQ(ToValidUtf8("Caf\xC3\xA9 \xE2\x82\xAC"), "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(ToValidUtf8("Jos\xE9"), "Jos\xC3\xA9");
  // The overlong pair becomes two Latin-1 characters, each re-encoded in two bytes, so the repair
  // is four bytes long.
  EXPECT_EQ(ToValidUtf8("\xC0\xAF"), "\xC3\x80\xC2\xAF");
  // An encoded surrogate likewise becomes three Latin-1 characters of two bytes each.
  EXPECT_EQ(ToValidUtf8("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xC2\x80");
  // Every byte value alone, and the repaired text is its own repair.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string fixed = ToValidUtf8(one);
    // Each lone byte, from 00 to FF, repairs to exactly one character whose code equals the byte
    // value.
    EXPECT_EQ(Decoded(fixed).size(), 1u) << b;
    EXPECT_EQ(Decoded(fixed)[0].first, static_cast<char32_t>(b)) << b;
    // Repairing text that is already repaired must change nothing.
    EXPECT_EQ(ToValidUtf8(fixed), fixed) << b;
  }
}

TEST(Utf8Decode, PrefixesAndFitsNeverCutACharacter) {
  struct Case {
    std::string text;
    int chars;
    std::string prefix;
  };
  const Case cases[] = {
      {"abcdef", 3, "abc"},
      {"名前です", 2, "名前"},
      {"añb", 2, "añ"},
      {"a\xff" "b", 2, "a\xff"},  // a stray byte is one character
      {"\xE2\x82" "b", 2, "\xE2\x82"},  // so is each byte of a truncated one
      {"ab", 5, "ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8Prefix(c.text, c.chars), c.prefix) << c.text;
    // Counting the prefix checks that it never exceeds the text's own length, as when 5 characters
    // are asked of "ab".
    EXPECT_EQ(Utf8Length(c.prefix), std::min(c.chars, Utf8Length(c.text))) << c.text;
  }
  // Seven bytes end inside the third three-byte character, so only the first two characters (six
  // bytes) fit.
  EXPECT_EQ(Utf8FitBytes("名前です", 7), "名前");
  // The two-byte letter would end at byte 3, past the limit of 2.
  EXPECT_EQ(Utf8FitBytes("aé", 2), "a");
  std::string s;
  // A refused code point appends nothing, which the final comparison confirms: s holds only the
  // four bytes of the one code point that was accepted.
  EXPECT_FALSE(AppendUtf8(s, 0xD800));
  EXPECT_FALSE(AppendUtf8(s, 0x110000));
  EXPECT_FALSE(AppendUtf8(s, -1));
  EXPECT_TRUE(AppendUtf8(s, 0x1F600));
  EXPECT_EQ(s, "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace plat
