// The text of a message box laid out for reading: each of its own lines
// (ended by "\r\n" or a lone "\n") is broken at blanks into lines of at most
// `width` characters. The blanks at a break are dropped; every other
// character stays as it was. A word longer than `width` keeps a line of its
// own, whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// About the width of a comfortable line of reading, and narrower than the
// smallest screen a message box is shown on.
constexpr std::size_t kMessageLineChars = 60;

// The lines of `text` as shown, in order, each a part of `text` (valid while
// it is); an empty text is one empty line.
std::vector<std::string_view> WrapMessageLines(std::string_view text, std::size_t width = kMessageLineChars);

// The same lines, each as valid UTF-8 (see ToValidUtf8), for drawing.
std::vector<std::string> MessageBoxLines(std::string_view text, std::size_t width = kMessageLineChars);

}  // namespace plat
