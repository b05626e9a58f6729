#include "platform/message_wrap.h"

#include "platform/utf8.h"

namespace plat {

namespace {

void WrapLine(std::string_view line, std::size_t width, std::string& out) {
  std::size_t used = 0;  // characters on the output line so far
  while (!line.empty()) {
    // The next word with the blanks before it.
    std::size_t wordAt = 0;
    while (wordAt < line.size() && line[wordAt] == ' ') ++wordAt;
    std::size_t end = line.find(' ', wordAt);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view blanks = line.substr(0, wordAt), word = line.substr(wordAt, end - wordAt);
    const std::size_t wordChars = static_cast<std::size_t>(Utf8Length(word));
    if (used > 0 && !word.empty() && used + blanks.size() + wordChars > width) {
      out.append("\r\n");
      used = 0;
    } else {
      out.append(blanks);
      used += blanks.size();
    }
    out.append(word);
    used += wordChars;
    line.remove_prefix(end);
  }
}

}  // namespace

std::string WrapMessageText(std::string_view text, std::size_t width) {
  std::string out;
  out.reserve(text.size() + text.size() / (width + 1) * 2);
  for (;;) {
    const std::size_t eol = text.find("\r\n");
    WrapLine(text.substr(0, eol), width, out);
    if (eol == std::string_view::npos) return out;
    out.append("\r\n");
    text.remove_prefix(eol + 2);
  }
}

}  // namespace plat
