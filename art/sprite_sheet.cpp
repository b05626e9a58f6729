#include "art/generators.h"

namespace art {

void WriteSpriteSheet(const Context& /*ctx*/) {}

}  // namespace art
