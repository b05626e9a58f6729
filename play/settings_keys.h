// The settings file's layout as the game reads and writes it: the section
// names, every key of [Settings] and of a shooter's section, and the eleven
// option keys of a shooter's profile with their defaults. Start-up reads the
// profile from this table and the options screen writes it from the same
// table, in this order. No key is spelt anywhere else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "play/play_state.h"

namespace play {

inline constexpr std::string_view kSettingsSection = "Settings";

// Keys of [Settings].
inline constexpr std::string_view kFullScreenKey = "FullScreen";  // non-zero: full screen
inline constexpr std::string_view kScalingKey = "Scaling";        // "sharp", "integer" or "actual"
inline constexpr std::string_view kSeasonKey = "Season";          // the season played, from 0
inline constexpr std::string_view kRoundSizeKey = "Round Size";   // targets a round, 0 reads as 50
inline constexpr std::string_view kTweakKey = "Tweak";            // speed tweak, 0 reads as 45
inline constexpr std::string_view kFpsKey = "FPS";                // frames a second, written by calibration
inline constexpr std::string_view kTimeBaseKey = "TimeBase";      // speed factor, written by calibration
inline constexpr std::string_view kShowCaptionsKey = "ShowCaptions";  // non-zero: caption the sounds of play

// The three sound volumes, 0..100 (0 mutes); missing or not a whole number
// in range reads as 100. Written when the player moves their slider.
inline constexpr std::string_view kEffectsVolumeKey = "EffectsVolume";
inline constexpr std::string_view kVoicesVolumeKey = "VoicesVolume";
inline constexpr std::string_view kAmbienceVolumeKey = "AmbienceVolume";

// [Controls]: one key per slot of a play action, the action's setting name
// (play/controls.h) followed by the slot's suffix, "FirePad2" say. Each
// holds the input's name or "None"; the whole section is written when the
// player changes a control, and older versions of the game ignore it.
inline constexpr std::string_view kControlsSection = "Controls";
inline constexpr const char* kControlSlotSuffix[4] = {"Key", "Mouse", "Pad", "Pad2"};

// The key that allows pair kind 0..4: "Pairs0" .. "Pairs4" (non-zero allows).
inline std::string PairsKey(int kind) { return "Pairs" + std::to_string(kind); }

// The section of shooter position 0..3: "Player0" .. "Player3".
inline std::string PlayerSection(int position) { return "Player" + std::to_string(position); }

// Keys of a shooter's section besides the profile options.
inline constexpr std::string_view kNameKey = "Name";      // up to 50 characters, blanks kept
inline constexpr std::string_view kThrownKey = "Thrown";  // lifetime targets thrown, as a whole number
inline constexpr std::string_view kHitKey = "Hit";        // lifetime targets hit, as a whole number

// One option key of a profile, the slot field it holds and the value read
// when the key is missing.
struct ProfileKey {
  std::string_view key;
  std::int16_t ShooterSlot::*member;
  int fallback;
};

// "Gun" and "Choke" read 0 when missing, which the loader then takes as
// their defaults (8 and 8; a missing "Gun" also marks a first run).
inline constexpr ProfileKey kProfileKeys[] = {
    {"Gun", &ShooterSlot::gunSens, 0},
    {"Skill", &ShooterSlot::skill, 0},
    {"Choke", &ShooterSlot::choke, 0},
    {"Patterning", &ShooterSlot::patterning, 0},
    {"Tracking", &ShooterSlot::tracking, 0},
    {"HintLine", &ShooterSlot::hintLine, 0},
    {"TrapHint", &ShooterSlot::trapHint, 0},
    {"InvertY", &ShooterSlot::invertY, 1},
    {"Autoclear", &ShooterSlot::autoclear, 0},
    {"VoiceCommand", &ShooterSlot::voiceCommand, 0},
    {"VoiceGender", &ShooterSlot::voiceGender, 0},
};

// The key that holds `member` of a profile.
constexpr std::string_view ProfileKeyOf(std::int16_t ShooterSlot::*member) {
  for (const ProfileKey& k : kProfileKeys)
    if (k.member == member) return k.key;
  return {};
}

}  // namespace play
