#include <cups/cups.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/printer.h"

namespace plat {

namespace {

struct Dest {
  cups_dest_t* dest = nullptr;
  ~Dest() {
    if (dest) cupsFreeDests(1, dest);
  }
};

bool SendDocument(const char* printer, int job, std::string_view text) {
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer, job, "text", CUPS_FORMAT_TEXT, 1) != HTTP_STATUS_CONTINUE)
    return false;
  // An empty text is still a document.
  if (!text.empty() && cupsWriteRequestData(CUPS_HTTP_DEFAULT, text.data(), text.size()) != HTTP_STATUS_CONTINUE) {
    cupsFinishDocument(CUPS_HTTP_DEFAULT, printer);
    return false;
  }
  return cupsFinishDocument(CUPS_HTTP_DEFAULT, printer) == IPP_STATUS_OK;
}

bool Given(const std::atomic<bool>* flag) { return flag != nullptr && flag->load(); }

}  // namespace

bool CupsPrintText(std::string_view text, const std::string& title, const std::atomic<bool>* abandoned) {
  // NULL name: the default destination (lpoptions, $PRINTER, then the server's).
  Dest d;
  d.dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (!d.dest || !d.dest->name || Given(abandoned)) return false;
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, d.dest->name, title.c_str(), d.dest->num_options,
                                d.dest->options);
  if (job <= 0) return false;
  if (!Given(abandoned) && SendDocument(d.dest->name, job, text) && !Given(abandoned)) return true;
  cupsCancelJob2(CUPS_HTTP_DEFAULT, d.dest->name, job, 0);
  return false;
}

// What the print thread and the handle share; the thread holds its own
// reference, so the job outlives a handle dropped while it runs.
struct BackgroundPrint::Job {
  std::string text;
  std::string title;
  std::atomic<bool> abandoned{false};
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;  // guarded by mutex
  bool ok = false;    // guarded by mutex
};

BackgroundPrint::BackgroundPrint(std::string text, std::string title) : job_(std::make_shared<Job>()) {
  job_->text = std::move(text);
  job_->title = std::move(title);
  try {
    std::thread([job = job_] {
      const bool ok = CupsPrintText(job->text, job->title, &job->abandoned);
      const std::lock_guard<std::mutex> lock(job->mutex);
      job->done = true;
      job->ok = ok;
      job->ended.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    job_->done = true;  // no thread to be had: the print failed
  }
}

BackgroundPrint::~BackgroundPrint() { job_->abandoned = true; }

std::optional<bool> BackgroundPrint::WaitFor(double seconds) {
  std::unique_lock<std::mutex> lock(job_->mutex);
  job_->ended.wait_for(lock, std::chrono::duration<double>(seconds > 0 ? seconds : 0), [this] { return job_->done; });
  if (!job_->done) return std::nullopt;
  return job_->ok;
}

}  // namespace plat
