// Class ratings and lifetime totals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/ini_store.h"
#include "play/play_state.h"
#include "play/settings_keys.h"

namespace scoring {

// The class letters for two totals: "D", "C", "B", "A" or "AA".
std::string ClassFromTotals(std::int32_t hit, std::int32_t thrown);
// The whole percentage of hit/thrown with halves going up; 0 when hit is 0
// or thrown is not above 0.
int Percentage(std::int32_t hit, std::int32_t thrown);
// Adds the slot's run counters to the stored lifetime totals of section
// "Player<index>", writes them back and rates the slot (its counters then
// hold the lifetime totals). Returns the new "Class " caption for lblScores.
std::string AddToLifetimeTotals(play::ShooterSlot& slot, int index, plat::IniStore& ini);

// A stored total as a number: the decimal number at the start of `text`
// (blanks before it allowed, an optional sign and fraction) taken to the
// nearest whole number, ties to even, held to the 32-bit range; 0 when the
// text does not begin with a number.
std::int32_t WholeNumber(std::string_view text);

}  // namespace scoring
