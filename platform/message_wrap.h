// The text of a message box laid out for reading: each of its own lines
// (separated by "\r\n") is broken at blanks into lines of at most `width`
// characters. The blanks at a break are dropped; every other character,
// and every line break the text already has, stays as it was. A word longer
// than `width` keeps a line of its own, whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// About the width of a comfortable line of reading, and narrower than the
// smallest screen a message box is shown on.
constexpr std::size_t kMessageLineChars = 60;

std::string WrapMessageText(std::string_view text, std::size_t width = kMessageLineChars);

}  // namespace plat
