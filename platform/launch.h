// Starting other programs without a shell: the editor by its absolute path
// and the user's document viewer (xdg-open) for the help pages. Nothing
// waits for them; children that ended are reaped by Reap(), which the
// event pump calls, so none stays a zombie.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace plat {

class Launcher {
 public:
  Launcher() = default;
  ~Launcher();
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // Starts the program at `absolutePath` with `args`: no shell, no PATH
  // search, in a process group of its own. False when the path is not
  // absolute or the program cannot be started.
  bool Start(const std::string& absolutePath, const std::vector<std::string>& args = {});
  // Opens an existing document with xdg-open, found by its absolute path in
  // the usual bin folders; the document is its one argument. False when the
  // document is missing, no opener can be started, or the opener ends with
  // a failure (no browser, say) within `openerVerdictSeconds`; one still
  // running then (a viewer it runs in the foreground) counts as opened.
  bool Open(const std::string& absolutePath);
  // Collects the children that ended; never blocks.
  void Reap();
  // Children started and not yet reaped.
  const std::vector<pid_t>& Running() const { return children_; }

  // Where Open looks for the opener, first match wins.
  std::vector<std::string> openerCandidates{"/usr/local/bin/xdg-open", "/usr/bin/xdg-open",
                                            "/bin/xdg-open"};
  // Seconds Open waits at most for the opener's exit status: xdg-open hands
  // the document over, or fails, well within it.
  double openerVerdictSeconds = 1.5;

 private:
  bool Spawn(const std::string& path, const std::vector<std::string>& args);
  // False when `pid` ends with a failure within `seconds`.
  bool SucceedsWithin(pid_t pid, double seconds);
  std::vector<pid_t> children_;
};

}  // namespace plat
