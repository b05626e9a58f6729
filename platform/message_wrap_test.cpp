// Message box text broken into readable lines at blanks.
#include "platform/message_wrap.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(WrapMessageText, BreaksAtBlanksAndKeepsEverythingElse) {
  struct Case {
    const char* text;
    std::size_t width;
    const char* wrapped;
  };
  const Case cases[] = {
      {"", 10, ""},
      {"short", 10, "short"},
      {"exactly ten", 11, "exactly ten"},
      {"one two three four", 9, "one two\r\nthree\r\nfour"},
      // The text's own breaks stay and start the count again.
      {"one two\r\nthree four five", 10, "one two\r\nthree four\r\nfive"},
      {"a\r\n\r\nb", 10, "a\r\n\r\nb"},
      // A word longer than the line keeps a line of its own, whole.
      {"see /a/very/long/path/name.fld now", 10, "see\r\n/a/very/long/path/name.fld\r\nnow"},
      // Blanks at a break go; blanks inside a line stay as typed.
      {"Field 1  The Field may", 8, "Field 1\r\nThe\r\nField\r\nmay"},
      {"Field 1  The", 20, "Field 1  The"},
      {"  indented", 20, "  indented"},
      // Characters, not bytes: four two-byte letters and a blank fit in five.
      {"\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9", 5, "\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9"},
      {"\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9", 4, "\xc3\xa9\xc3\xa9\r\n\xc3\xa9\xc3\xa9"},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapMessageText(c.text, c.width), c.wrapped) << c.text;
}

}  // namespace
}  // namespace plat
