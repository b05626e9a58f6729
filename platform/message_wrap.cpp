#include "platform/message_wrap.h"

#include "formats/utf8.h"

namespace plat {

namespace {

// Appends the lines of one of the text's own lines, broken at blanks.
void WrapLine(std::string_view line, std::size_t width, std::vector<std::string_view>& out) {
  std::size_t start = 0;  // where the output line starts in `line`
  std::size_t used = 0;   // characters on the output line so far
  std::size_t at = 0;
  while (at < line.size()) {
    // The next word with the blanks before it.
    std::size_t wordAt = at;
    while (wordAt < line.size() && line[wordAt] == ' ') ++wordAt;
    std::size_t end = line.find(' ', wordAt);
    if (end == std::string_view::npos) end = line.size();
    const std::size_t wordChars = static_cast<std::size_t>(Utf8Length(line.substr(wordAt, end - wordAt)));
    if (used > 0 && end > wordAt && used + (wordAt - at) + wordChars > width) {
      out.push_back(line.substr(start, at - start));
      start = wordAt;
      used = 0;
    } else {
      used += wordAt - at;
    }
    used += wordChars;
    at = end;
  }
  out.push_back(line.substr(start));
}

}  // namespace

std::vector<std::string_view> WrapMessageLines(std::string_view text, std::size_t width) {
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    if (eol != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    WrapLine(line, width, lines);
    if (eol == std::string_view::npos) return lines;
    text.remove_prefix(eol + 1);
  }
}

std::vector<std::string> MessageBoxLines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  for (std::string_view line : WrapMessageLines(text, width)) lines.push_back(ToValidUtf8(line));
  return lines;
}

}  // namespace plat
