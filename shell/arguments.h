// pellory's command line: --help, --version, and --practice SEASON FIELD,
// which starts a practice on one field once the program has started.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"

namespace shell {

inline constexpr std::string_view kGameUsage =
    "Usage: pellory [--practice SEASON FIELD | --replay FILE | --help | --version]\n"
    "  --practice SEASON FIELD  after the start-up, a practice on field FIELD (1..5)\n"
    "                           of season SEASON (1 is the first season)\n"
    "  --replay FILE            after the start-up, plays back a kept round\n"
    "                           (Space pauses, the arrow keys step, Escape ends)\n"
    "  --help                   this text\n"
    "  --version                the version\n";

// A field asked for on the command line, as typed: numbers from 1, any
// int; whether the season and field exist is checked once the program runs.
struct PracticeRequest {
  int season = 1;
  int field = 1;
};

struct GameArguments {
  plat::CommandLineAnswer answer;            // an exit status when the program should not run
  std::optional<PracticeRequest> practice;  // set when --practice was given
  std::optional<std::string> replay;        // the file after --replay
};

// `args` without the program's name. "--practice" needs exactly two whole
// numbers after it; anything else that is not --help or --version gives the
// usage with status 2.
GameArguments ParseGameArguments(const std::vector<std::string>& args);

}  // namespace shell
