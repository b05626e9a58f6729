#include "art/generators.h"

namespace art {

void WriteScreens(const Context& /*ctx*/) {}

}  // namespace art
