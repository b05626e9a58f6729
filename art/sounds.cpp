#include "art/generators.h"

namespace art {

void WriteSounds(const Context& /*ctx*/) {}

}  // namespace art
