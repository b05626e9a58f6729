#include <cups/cups.h>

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

}  // namespace

bool CupsPrintText(std::string_view text, const std::string& title) {
  // NULL name: the default destination (lpoptions, $PRINTER, then the server's).
  Dest d;
  d.dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (!d.dest || !d.dest->name) return false;
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, d.dest->name, title.c_str(), d.dest->num_options,
                                d.dest->options);
  if (job <= 0) return false;
  if (SendDocument(d.dest->name, job, text)) return true;
  cupsCancelJob2(CUPS_HTTP_DEFAULT, d.dest->name, job, 0);
  return false;
}

}  // namespace plat
