// Pictures people bring, from arbitrary bytes: a failed decode leaves the
// surface alone; a successful one is within the limits, in our pixel format,
// and decodes the same again.
#include <cstdint>
#include <cstdlib>

#include "platform/picture_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const plat::Surface untouched(1, 1, 0x424242);
  plat::Surface s = untouched;
  const plat::PictureStatus st = plat::DecodePictureFromMemory(data, size, s);
  if (st != plat::PictureStatus::Ok) {
    if (!(s == untouched) || plat::PictureFailureMessage(st, "x").empty()) std::abort();
    return 0;
  }
  if (s.Empty() || s.Width() > plat::kMaxPictureSide || s.Height() > plat::kMaxPictureSide ||
      static_cast<long long>(s.Width()) * s.Height() > plat::kMaxPicturePixels)
    std::abort();
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.Row(y)[x] >> 24) std::abort();
  plat::Surface again;
  if (plat::DecodePictureFromMemory(data, size, again) != plat::PictureStatus::Ok || !(again == s)) std::abort();
  return 0;
}
