// Both field file readers on arbitrary bytes: never a crash or a hang, a
// trap count within the four slots, and what the editor writes back reads
// back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/field_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::int16_t count = 3;
  std::array<fld::TrapRecord, fld::kMaxTraps> traps{};
  fld::ParseGameField(bytes, count, traps);
  if (count < 0 || count > fld::kMaxTraps) std::abort();

  fld::FieldData field = fld::DefaultField(1);
  if (fld::ParseEditorField(bytes, field) != fld::ReadStatus::Ok) return 0;
  if (field.trapCount < 0 || field.trapCount > fld::kMaxTraps) std::abort();
  for (int i = 0; i < field.trapCount; ++i)
    if (field.traps[i].flightStyle < 0 || field.traps[i].flightStyle > 2 || field.traps[i].trapStyle < 0 ||
        field.traps[i].trapStyle > 1)
      std::abort();

  // Written once, every value is in its written form; from then on a
  // read-write cycle changes nothing.
  fld::FieldData once, twice;
  const std::string first = fld::ComposeFieldText(field);
  if (fld::ParseEditorField(first, once) != fld::ReadStatus::Ok) std::abort();
  const std::string second = fld::ComposeFieldText(once);
  if (fld::ParseEditorField(second, twice) != fld::ReadStatus::Ok) std::abort();
  if (fld::ComposeFieldText(twice) != second || twice.traps != once.traps || twice.caption != once.caption)
    std::abort();
  return 0;
}
