#include "art/generators.h"

namespace art {

void WriteSeasons(const Context& /*ctx*/) {}

}  // namespace art
