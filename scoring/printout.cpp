#include "scoring/printout.h"

#include <locale.h>
#include <time.h>

namespace scoring {

std::string LongTimeAndDate(std::time_t when) { return LongTimeAndDate(when, ""); }

std::string LongTimeAndDate(std::time_t when, const char* localeName) {
  // A locale object of its own, so the process's locale stays as it was.
  locale_t loc = newlocale(LC_TIME_MASK, localeName, static_cast<locale_t>(nullptr));
  if (loc == static_cast<locale_t>(nullptr)) loc = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  std::tm local{};
  localtime_r(&when, &local);
  char buf[256];
  std::size_t n = 0;
  if (loc != static_cast<locale_t>(nullptr)) {
    n = strftime_l(buf, sizeof buf, "%X %A, %-d %B %Y", &local, loc);
    freelocale(loc);
  } else {
    n = strftime(buf, sizeof buf, "%X %A, %-d %B %Y", &local);
  }
  return std::string(buf, n);
}

}  // namespace scoring
