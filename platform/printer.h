// The default printer through CUPS.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Sends `text` as one plain-text job (text/plain) titled `title` to the
// CUPS default destination. False when there is none or any step fails (a
// job that was created and then failed is cancelled).
bool CupsPrintText(std::string_view text, const std::string& title);

}  // namespace plat
