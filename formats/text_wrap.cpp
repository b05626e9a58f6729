/*
 * Wraps a message box's text at a character width by the message rule, then repairs each line into
 * valid UTF-8 for drawing.
 */
#include "formats/text_wrap.h"

#include "formats/utf8.h"

namespace plat {

std::vector<std::string> MessageBoxLines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  WrapText(
      text, kMessageWrap, [width](std::string_view s) { return static_cast<std::size_t>(Utf8Length(s)) <= width; },
      [&lines](std::string_view line) { lines.push_back(ToValidUtf8(line)); });
  return lines;
}

}  // namespace plat
