// Message box text broken into readable lines at blanks.
#include "platform/message_wrap.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(WrapMessageLines, BreaksAtBlanksAndKeepsEverythingElse) {
  struct Case {
    const char* text;
    std::size_t width;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"", 10, {""}},
      {"short", 10, {"short"}},
      {"exactly ten", 11, {"exactly ten"}},
      {"one two three four", 9, {"one two", "three", "four"}},
      // The text's own breaks stay and start the count again.
      {"one two\r\nthree four five", 10, {"one two", "three four", "five"}},
      {"a\r\n\r\nb", 10, {"a", "", "b"}},
      {"a\r\n", 10, {"a", ""}},
      // A lone line feed is a break of the text's own too.
      {"one two\nthree four five", 10, {"one two", "three four", "five"}},
      {"aaaa bbbb\ncc dd", 10, {"aaaa bbbb", "cc dd"}},
      // A carriage return alone is no break.
      {"a\rb c", 10, {"a\rb c"}},
      // A word longer than the line keeps a line of its own, whole.
      {"see /a/very/long/path/name.fld now", 10, {"see", "/a/very/long/path/name.fld", "now"}},
      // Blanks at a break go; blanks inside a line stay as typed.
      {"Field 1  The Field may", 8, {"Field 1", "The", "Field", "may"}},
      {"Field 1  The", 20, {"Field 1  The"}},
      {"  indented", 20, {"  indented"}},
      {"trailing  ", 20, {"trailing  "}},
      // Characters, not bytes: four two-byte letters and a blank fit in five.
      {"\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9", 5, {"\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9"}},
      {"\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9", 4, {"\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapMessageLines(c.text, c.width), c.lines) << c.text;
}

// Lines for drawing are valid UTF-8: a stray Latin-1 byte becomes its letter.
TEST(WrapMessageLines, BoxLinesAreValidUtf8) {
  EXPECT_EQ(MessageBoxLines("caf\xe9 au lait\r\nnext", 8),
            (std::vector<std::string>{"caf\xc3\xa9 au", "lait", "next"}));
}

}  // namespace
}  // namespace plat
