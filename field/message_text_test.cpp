// The longest messages of both programs, as a message box lays them out:
// lines of at most 60 characters, the same words in the same order.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "field/field_file.h"
#include "platform/message_wrap.h"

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
    const std::string wrapped = plat::WrapMessageText(text);
    std::size_t lines = 0;
    for (std::size_t at = 0; at != std::string::npos; ++lines) {
      const std::size_t eol = wrapped.find("\r\n", at);
      const std::string line = wrapped.substr(at, eol == std::string::npos ? eol : eol - at);
      EXPECT_LE(line.size(), plat::kMessageLineChars) << line;
      EXPECT_FALSE(line.empty());
      at = eol == std::string::npos ? eol : eol + 2;
    }
    EXPECT_GE(lines, 2u);
    EXPECT_EQ(Words(wrapped), Words(text));
  }
}

}  // namespace
}  // namespace fld
