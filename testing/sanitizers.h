// Whether this test program is built with AddressSanitizer, whose shadow
// memory and address-space reservations make memory figures meaningless.
#pragma once

namespace plat::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace plat::testing
