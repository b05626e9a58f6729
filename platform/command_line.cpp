/*
 * Turns a program's arguments into an answer: help or version text on standard output with status
 * 0, usage on standard error with status 2 for anything else, or no status so the program runs on.
 * PrintAnswer writes both texts only when a status is set.
 */
#include "platform/command_line.h"

#include <cstdio>

#ifndef PEL_VERSION
#error "PEL_VERSION comes from the project's version in CMake"
#endif

namespace plat {

std::string_view Version() { return PEL_VERSION; }

CommandLineAnswer StandardArguments(const std::vector<std::string>& args, std::string_view program,
                                    std::string_view usage) {
  CommandLineAnswer a;
  // No arguments leave the exit status empty, which tells the caller to go on.
  if (args.empty()) return a;
  if (args.size() == 1 && args[0] == "--help") {
    a.out.assign(usage);
    a.exitStatus = 0;
  } else if (args.size() == 1 && args[0] == "--version") {
    a.out.assign(program).append(" ").append(Version()).append("\n");
    a.exitStatus = 0;
  } else {
    a.err.assign(usage);
    a.exitStatus = 2;
  }
  return a;
}

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
  std::vector<std::string> args;
  // A null argv entry becomes an empty string.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return args;
}

void PrintAnswer(const CommandLineAnswer& answer) {
  if (!answer.exitStatus) return;
  std::fputs(answer.out.c_str(), stdout);
  std::fputs(answer.err.c_str(), stderr);
}

}  // namespace plat
