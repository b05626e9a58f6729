#include "art/generators.h"

namespace art {

void WriteHelpPages(const Context& /*ctx*/) {}

}  // namespace art
