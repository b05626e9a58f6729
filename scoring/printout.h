// The printout of a score sheet (txtStats): its fixed texts and the time and
// date line that heads it.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace scoring {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kSeparator = "===============================";  // 31
inline constexpr std::string_view kShooterLabel = "Shooter # ";
inline constexpr std::string_view kHitLabel = "Clays Hit:     ";
inline constexpr std::string_view kThrownLabel = "Clays Thrown:  ";
inline constexpr std::string_view kPercentLabel = "Percentage:     ";
inline constexpr std::string_view kRatingLabel = "Rating:         ";

// `when` as the user's locale writes a long time and a long date, one blank
// between: the time as LC_TIME's own representation (strftime "%X") and
// the date as weekday, day, month name and year ("%A, %-d %B %Y"), names in
// the LC_TIME language. Falls back to the C locale when the user's locale
// cannot be loaded.
std::string LongTimeAndDate(std::time_t when);
// The same in an explicitly named locale ("C", "en_US.UTF-8"); the C locale
// when that one is not installed.
std::string LongTimeAndDate(std::time_t when, const char* localeName);

}  // namespace scoring
