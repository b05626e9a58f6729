/*
 * Decodes UTF-8 one character at a time, reading any ill-formed byte alone as Latin-1, and builds
 * the counting, cutting and repair helpers on that decoder. LeadOf sorts a lead byte and narrows
 * the range of the second byte, and DecodeUtf8 checks that the remaining bytes are continuations.
 * The other functions step through text by each decoded character's byte count, so they all agree
 * on where characters start.
 */
#include "formats/utf8.h"

namespace plat {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the sequence lead byte `c` starts and the range its second
// byte must lie in (narrower than 80..BF where the shortest-form, surrogate
// and U+10FFFF rules cut in); length 0 for a byte that starts none.
struct Lead {
  int length;
  unsigned char low, high;
};

// Example: E0 narrows the second byte to A0..BF, since E0 80..9F would spell a code point below
// U+0800 that two bytes already cover; ED stops at 9F to keep out surrogates, and F4 stops at 8F
// to stay within U+10FFFF.
Lead LeadOf(unsigned char c) {
  if (c < 0x80) return {1, 0, 0};
  if (c < 0xC2) return {0, 0, 0};  // continuation byte or overlong C0/C1
  if (c < 0xE0) return {2, 0x80, 0xBF};
  if (c == 0xE0) return {3, 0xA0, 0xBF};
  if (c == 0xED) return {3, 0x80, 0x9F};
  if (c < 0xF0) return {3, 0x80, 0xBF};
  if (c == 0xF0) return {4, 0x90, 0xBF};
  if (c < 0xF4) return {4, 0x80, 0xBF};
  if (c == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char c = byte(at);
  const Lead lead = LeadOf(c);
  const Utf8Char latin1{c, 1};
  // The subtraction cannot wrap because at < text.size() is a precondition; a one-byte or invalid
  // lead, or too few bytes left, falls back to the lead byte alone.
  if (lead.length <= 1 || text.size() - at < static_cast<std::size_t>(lead.length)) return latin1;
  const unsigned char second = byte(at + 1);
  if (second < lead.low || second > lead.high) return latin1;
  // Masks off the lead's length marker: for two bytes 0x7F >> 2 is 0x1F, keeping five payload
  // bits, so C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
  char32_t code = c & (0x7F >> lead.length);
  for (int k = 1; k < lead.length; ++k) {
    if (!IsContinuation(byte(at + k))) return latin1;
    code = (code << 6) | (byte(at + k) & 0x3F);
  }
  return {code, static_cast<std::size_t>(lead.length)};
}

int Utf8Length(std::string_view text) {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); i += DecodeUtf8(text, i).bytes) ++n;
  return n;
}

std::string_view Utf8Prefix(std::string_view text, int characters) {
  std::size_t i = 0;
  for (int n = 0; n < characters && i < text.size(); ++n) i += DecodeUtf8(text, i).bytes;
  return text.substr(0, i);
}

std::string_view Utf8FitBytes(std::string_view text, std::size_t bytes) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t next = i + DecodeUtf8(text, i).bytes;
    // Stops before a character that would pass the limit, so the result ends on a boundary: with a
    // limit of 2, "a" followed by a two-byte letter keeps only "a".
    if (next > bytes) break;
    i = next;
  }
  return text.substr(0, i);
}

bool AppendUtf8(std::string& out, int code) {
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  const auto c = static_cast<unsigned>(code);
  const auto put = [&](unsigned bits) { out.push_back(static_cast<char>(bits)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return true;
}

std::string ToValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char ch = DecodeUtf8(text, i);
    // A multi-byte result is already well-formed and is copied as it stands; a one-byte result has
    // a code of 00..FF, which AppendUtf8 always accepts.
    if (ch.bytes > 1)
      out.append(text.substr(i, ch.bytes));
    else
      AppendUtf8(out, static_cast<int>(ch.code));
    i += ch.bytes;
  }
  return out;
}

}  // namespace plat
