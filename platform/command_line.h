// The programs' command lines: the words each accepts, the usage text, the
// version. Pure: the caller prints what comes back and exits with its status.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The project's version ("1.2.3"), one for both programs.
std::string_view Version();

// What to do after reading a command line.
struct CommandLineAnswer {
  std::optional<int> exitStatus;  // set: print `out` and `err`, then exit with it
  std::string out;                // for standard output
  std::string err;                // for standard error
};

// `args` without the program's own name. "--help" gives `usage` on standard
// output, "--version" "<program> <version>", both with status 0; anything
// else gives the usage on standard error with status 2; no argument goes on.
CommandLineAnswer StandardArguments(const std::vector<std::string>& args, std::string_view program,
                                    std::string_view usage);

// argv[1..argc) as strings.
std::vector<std::string> ArgumentsOf(int argc, char** argv);

// Prints the answer's texts (when there is an exit status).
void PrintAnswer(const CommandLineAnswer& answer);

}  // namespace plat
