// Pictures from arbitrary bytes: a failed load leaves the surface alone, a
// successful one has a sane size, our pixel format and, when a size is
// required, exactly that size.
#include <cstdint>
#include <cstdlib>

#include "formats/image_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::Surface any;
  if (plat::LoadBmpFromMemory(data, size, any)) {
    if (any.Empty() || static_cast<long long>(any.Width()) * any.Height() > (16LL << 20)) std::abort();
    for (int y = 0; y < any.Height(); ++y)
      for (int x = 0; x < any.Width(); ++x)
        if (any.Row(y)[x] >> 24) std::abort();
    // Asking for the size it has loads the same picture.
    plat::Surface again;
    if (!plat::LoadBmpFromMemory(data, size, again, any.Width(), any.Height()) || !(again == any)) std::abort();
  }
  const plat::Surface untouched(1, 1, 0x424242);
  plat::Surface field = untouched;
  if (plat::LoadBmpFromMemory(data, size, field, 1600, 800)) {
    if (field.Width() != 1600 || field.Height() != 800) std::abort();
  } else if (!(field == untouched)) {
    std::abort();
  }
  return 0;
}
