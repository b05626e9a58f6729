// The longest messages of both programs, as a message box lays them out:
// lines of at most 60 characters, the same words in the same order.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "formats/field_file.h"
#include "formats/text_wrap.h"

namespace fld {
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(MessageText, LongestMessagesWrapIntoReadableLines) {
  for (const std::string& text : {GameFieldFailureMessage(10), EditorDamagedFileMessage(10)}) {
    SCOPED_TRACE(text);
    const std::vector<std::string> lines = plat::MessageBoxLines(text);
    std::string shown;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), plat::kMessageLineChars) << line;
      EXPECT_FALSE(line.empty());
      shown.append(line).append(" ");
    }
    EXPECT_GE(lines.size(), 2u);
    EXPECT_EQ(Words(shown), Words(text));
  }
}

}  // namespace
}  // namespace fld
