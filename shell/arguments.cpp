/*
 * Turns the words after the program's name into a GameArguments. Exactly "--replay FILE" gives a
 * replay, and "--practice" gives a practice request or the usage with status 2. Everything else
 * goes to the platform's standard answer.
 */
#include "shell/arguments.h"

#include <charconv>

namespace shell {

namespace {

// A whole number filling the text; nothing for anything else (blanks, a
// sign alone, digits beyond int).
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // A pointer stopping short of the end rejects trailing text such as "3x", and
  // result_out_of_range rejects digits beyond int.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

GameArguments ParseGameArguments(const std::vector<std::string>& args) {
  GameArguments parsed;
  if (args.size() == 2 && args[0] == "--replay") {
    parsed.replay = args[1];
    return parsed;
  }
  if (!args.empty() && args[0] == "--practice") {
    // Both numbers are read only when there are exactly three words, so "--practice 1" and
    // "--practice 1 3 4" both end at the usage.
    const std::optional<int> season = args.size() == 3 ? WholeNumber(args[1]) : std::nullopt;
    const std::optional<int> field = args.size() == 3 ? WholeNumber(args[2]) : std::nullopt;
    if (season && field) {
      parsed.practice = PracticeRequest{*season, *field};
      return parsed;
    }
    parsed.answer.err.assign(kGameUsage);
    parsed.answer.exitStatus = 2;
    return parsed;
  }
  parsed.answer = plat::StandardArguments(args, "pellory", kGameUsage);
  return parsed;
}

}  // namespace shell
