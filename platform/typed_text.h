// Typed text as the key presses a window client hears, the same on every
// backend: real text input and scripted text give the same characters for
// the same bytes.
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "formats/utf8.h"

namespace plat {

// Calls press(character) once for each character of `text` (decoded by
// DecodeUtf8, so a stray byte is its Latin-1 character); "\r", "\n" and
// "\r\n" each give one key::kReturn, the Enter key's character.
template <typename Press>
void ForEachTypedCharacter(std::string_view text, Press&& press) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char ch = DecodeUtf8(text, i);
    const bool lineFeedOfCrLf = ch.code == '\n' && i > 0 && text[i - 1] == '\r';
    if (!lineFeedOfCrLf) press(ch.code == '\n' || ch.code == '\r' ? key::kReturn : static_cast<int>(ch.code));
    i += ch.bytes;
  }
}

}  // namespace plat
