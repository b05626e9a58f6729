// The one UTF-8 decoder and the helpers built on it. Text in the programs is
// UTF-8, but names and captions may come from 8-bit (Latin-1) files, so
// every byte string decodes: what is not well-formed UTF-8 is read byte by
// byte as Latin-1.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// One character decoded from a byte string.
struct Utf8Char {
  char32_t code = 0;      // U+0000..U+10FFFF, never a surrogate (U+D800..U+DFFF)
  std::size_t bytes = 0;  // bytes it takes in the text, 1..4
};

// Decodes the character starting at byte `at` of `text` (at < text.size()).
// A well-formed sequence (the shortest form of a code point up to U+10FFFF
// that is not a surrogate) gives that code point and its 1 to 4 bytes. Any
// other byte gives itself as a Latin-1 character (U+0080..U+00FF) of one
// byte, and decoding goes on at the very next byte:
//   - a stray continuation byte (80..BF);
//   - a lead byte whose sequence is truncated by the end of the text or
//     broken by a byte that does not continue it ("\xC3A" is U+00C3, 'A');
//   - an overlong form (C0, C1, E0 80..9F, F0 80..8F: C0 AF is never '/');
//   - an encoded surrogate (ED A0..BF);
//   - a value beyond U+10FFFF (F4 90..BF, F5..FF).
// So each byte belongs to exactly one character, and valid UTF-8 text
// decodes to what it says.
Utf8Char DecodeUtf8(std::string_view text, std::size_t at = 0);

// Characters in `text`, as decoded above.
int Utf8Length(std::string_view text);
// The first `characters` characters of `text`, never cut inside one.
std::string_view Utf8Prefix(std::string_view text, int characters);
// The longest start of `text` of at most `bytes` bytes that ends on a
// character boundary.
std::string_view Utf8FitBytes(std::string_view text, std::size_t bytes);
// Appends code point `code` as UTF-8; false (nothing appended) for a
// surrogate or a value beyond U+10FFFF.
bool AppendUtf8(std::string& out, int code);
// `text` as valid UTF-8: each character as decoded above, re-encoded (so a
// stray byte becomes its Latin-1 character).
std::string ToValidUtf8(std::string_view text);

}  // namespace plat
