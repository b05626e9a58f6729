// Test helper: a built program run with arguments, read to its end.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>

namespace shell::testing {

// Runs the built `program` with `args` (shell words); what it writes to
// standard output, or to standard error when `errors`, and its exit status.
inline std::pair<std::string, int> RunBuilt(const std::string& program, const std::string& args,
                                            bool errors = false) {
  const std::string command =
      std::string(PEL_BIN_DIR) + "/" + program + " " + args + (errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[256];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  const int status = pipe != nullptr ? pclose(pipe) : -1;
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace shell::testing
