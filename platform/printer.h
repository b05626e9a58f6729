// The default printer through CUPS.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Sends `text` as one plain-text job (text/plain) titled `title` to the
// CUPS default destination. False when there is none or any step fails (a
// job that was created and then failed is cancelled). When `abandoned`
// (may be null) turns true, no further step is taken and a job already
// created is cancelled: nobody waits for it any more.
bool CupsPrintText(std::string_view text, const std::string& title, const std::atomic<bool>* abandoned = nullptr);

// CupsPrintText on a thread of its own, which talks to CUPS only and owns
// copies of what it needs. A server that never answers holds that thread,
// never its owner: the owner waits as long as it likes, and dropping the
// handle abandons the job without waiting (the thread ends on its own,
// touching nothing but its copies).
class BackgroundPrint {
 public:
  BackgroundPrint(std::string text, std::string title);
  ~BackgroundPrint();
  BackgroundPrint(const BackgroundPrint&) = delete;
  BackgroundPrint& operator=(const BackgroundPrint&) = delete;

  // Waits up to `seconds` (0 or more) for the job to end; its result once
  // it has (true: the printer took it), nullopt while it still runs.
  std::optional<bool> WaitFor(double seconds);

 private:
  struct Job;
  std::shared_ptr<Job> job_;
};

}  // namespace plat
