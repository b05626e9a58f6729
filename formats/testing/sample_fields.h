// Field records for tests of the programs that read and write field files.
#pragma once

#include <string>

#include "formats/field_file.h"

namespace fld::testing {

// "Field `n` - Oak Hollow": four traps that all differ from the default
// field's and from each other.
inline FieldData OakHollow(int n) {
  FieldData d;
  d.caption = "Field " + std::to_string(n) + " - Oak Hollow";
  d.trapCount = 4;
  d.traps[0] = {250, 400, 3.125f, 6.5f, 700, 1, 1};
  d.traps[1] = {800, 500, -4.25f, 5.0f, 720, 2, 0};
  d.traps[2] = {1200, 450, -2.0f, 7.75f, 650, 0, 1};
  d.traps[3] = {60, 600, 9.5f, 2.25f, 760, 1, 0};
  return d;
}

}  // namespace fld::testing
