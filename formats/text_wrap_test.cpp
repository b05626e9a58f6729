// The one word wrap, at a width in characters. A table of texts, each
// wrapped as a label wraps its caption and as a message box wraps its text:
// the game's own texts (the status label's words, messages with their
// "\r\n" lines) and the edges: long words, numbers, runs of blanks, the
// empty text, UTF-8 and stray Latin-1 bytes.
#include "formats/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "formats/utf8.h"

namespace plat {
namespace {

using Lines = std::vector<std::string>;

Lines Wrapped(std::string_view text, std::size_t width, const WrapRule& rule) {
  Lines lines;
  WrapText(
      text, rule, [width](std::string_view s) { return static_cast<std::size_t>(Utf8Length(s)) <= width; },
      [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

struct WrapCase {
  std::string text;
  std::size_t width;  // characters
  Lines label, message;
};

const std::string kFirstRun =
    "Before playing you must first create a Player in the Shooter List.\r\n\r\n"
    "After creating a Shooter, you need to configure Options for gameplay.";
const std::string kNotSaved =
    "The settings could not be saved to\r\n/home/annie/.config/pellory/pellory.ini\r\n"
    "(No space left on device).\r\nWhat changes now is kept only until the program ends.";

const WrapCase kCases[] = {
    // The status label's words, 14 characters to a line as it shows them.
    {"Over 3", 14, {"Over 3"}, {"Over 3"}},
    {"Right on it: pattern too tight?", 14,
     {"Right on it:", "pattern too", "tight?"},
     {"Right on it:", "pattern too", "tight?"}},
    {"Behind 27, low 22", 14, {"Behind 27,", "low 22"}, {"Behind 27, low", "22"}},
    {"Behind 2, low 1", 14, {"Behind 2,", "low 1"}, {"Behind 2, low", "1"}},
    {"In front 2, over 1", 10, {"In", "front 2,", "over 1"}, {"In front", "2, over 1"}},
    {"Behind 5, over 2", 8, {"Behind 5,", "over 2"}, {"Behind", "5, over", "2"}},
    {"Gun Shouldered", 10, {"Gun", "Shouldered"}, {"Gun", "Shouldered"}},
    {"Clay Called...", 10, {"Clay", "Called..."}, {"Clay", "Called..."}},
    {"Next Station", 8, {"Next", "Station"}, {"Next", "Station"}},
    // Numbers: kept with the word before them on a label, unless the line
    // has no other blank.
    {"You hit 25 targets of 50", 12, {"You hit 25", "targets", "of 50"}, {"You hit 25", "targets of", "50"}},
    {"Over 33", 5, {"Over", "33"}, {"Over", "33"}},
    {"In front 12", 8, {"In", "front 12"}, {"In front", "12"}},
    {"12 34 56", 5, {"12 34", "56"}, {"12 34", "56"}},
    // A word longer than the line keeps a line of its own, whole.
    {"Overlongword x", 5, {"Overlongword", "x"}, {"Overlongword", "x"}},
    // Messages: their own lines ("\r\n" or "\n") are kept; a label has none.
    {kFirstRun, 60,
     {"Before playing you must first create a Player in the Shooter",
      "List.\r\n\r\nAfter creating a Shooter, you need to configure", "Options for gameplay."},
     {"Before playing you must first create a Player in the Shooter", "List.", "",
      "After creating a Shooter, you need to configure Options for", "gameplay."}},
    {kFirstRun, 30,
     {"Before playing you must first", "create a Player in the Shooter", "List.\r\n\r\nAfter creating a",
      "Shooter, you need to configure", "Options for gameplay."},
     {"Before playing you must first", "create a Player in the Shooter", "List.", "", "After creating a Shooter, you",
      "need to configure Options for", "gameplay."}},
    {kNotSaved, 30,
     {"The settings could not be", "saved", "to\r\n/home/annie/.config/pellory/pellory.ini\r\n(No",
      "space left on device).\r\nWhat", "changes now is kept only until", "the program ends."},
     {"The settings could not be", "saved to", "/home/annie/.config/pellory/pellory.ini", "(No space left on device).",
      "What changes now is kept only", "until the program ends."}},
    {"Some of the game's pictures are missing or damaged:\r\n    sheet.png\r\n    land3.png\r\n", 30,
     {"Some of the game's pictures", "are missing or damaged:\r\n   ", "sheet.png\r\n    land3.png\r\n"},
     {"Some of the game's pictures", "are missing or damaged:", "    sheet.png", "    land3.png", ""}},
    {"one\ntwo three\r\nfour", 5, {"one\ntwo", "three\r\nfour"}, {"one", "two", "three", "four"}},
    {"done.\r\n", 10, {"done.\r\n"}, {"done.", ""}},
    {"\r\n", 10, {"\r\n"}, {"", ""}},
    {"", 10, {}, {""}},
    // Runs of blanks: a label drops one blank at a break, a message all of
    // them; a message keeps the blanks before a line's first word and after
    // its last.
    {"a  b   c", 1, {"a", "", "b", " ", "c"}, {"a", "b", "c"}},
    {"a  b   c", 2, {"a ", "b ", " c"}, {"a", "b", "c"}},
    {"a  b   c", 3, {"a ", "b  ", "c"}, {"a", "b", "c"}},
    {"Name=Annie Oakley          ", 20, {"Name=Annie Oakley   ", "      "}, {"Name=Annie Oakley          "}},
    {"Name=Annie Oakley          ", 12, {"Name=Annie", "Oakley      ", "   "}, {"Name=Annie", "Oakley          "}},
    {"   leading words here", 8, {"  ", "leading", "words", "here"}, {"   leading", "words", "here"}},
    {"   leading", 5, {"  ", "leading"}, {"   leading"}},
    {"word    ", 4, {"word", "   "}, {"word    "}},
    {"     ", 3, {"   ", " "}, {"     "}},
    // Widths count characters, not bytes; a stray byte is one (Latin-1).
    {"caf\xc3\xa9 au lait cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
     "e",
     9,
     {"caf\xc3\xa9 au", "lait", "cr\xc3\xa8me",
      "br\xc3\xbbl\xc3\xa9"
      "e"},
     {"caf\xc3\xa9 au", "lait", "cr\xc3\xa8me",
      "br\xc3\xbbl\xc3\xa9"
      "e"}},
    {"caf\xe9 au lait", 8, {"caf\xe9 au", "lait"}, {"caf\xe9 au", "lait"}},
    {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9", 4, {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"},
     {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"}},
};

// The lines a label and a message box gave before they shared one rule.
TEST(TextWrap, LabelsAndMessagesBreakAsTheTableSays) {
  for (const WrapCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" at " << c.width);
    EXPECT_EQ(Wrapped(c.text, c.width, kLabelWrap), c.label);
    EXPECT_EQ(Wrapped(c.text, c.width, kMessageWrap), c.message);
  }
}

TEST(TextWrap, MessagesBreakAtBlanksAndKeepEverythingElse) {
  struct Case {
    const char* text;
    std::size_t width;
    Lines lines;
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
  for (const Case& c : cases) EXPECT_EQ(Wrapped(c.text, c.width, kMessageWrap), c.lines) << c.text;
}

// Lines for drawing are valid UTF-8: a stray Latin-1 byte becomes its letter.
TEST(TextWrap, MessageBoxLinesAreValidUtf8) {
  EXPECT_EQ(MessageBoxLines("caf\xe9 au lait\r\nnext", 8),
            (std::vector<std::string>{"caf\xc3\xa9 au", "lait", "next"}));
}

}  // namespace
}  // namespace plat
