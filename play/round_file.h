// A kept round: what a practice or one tournament station starts from once
// its field is loaded and its speed calibrated, then every frame's input and
// every reading of the frame time, so that `pellory --replay` plays it again
// to the same end.
//
// The file, little-endian: "PELROUND", the format version and the engine
// version (u16 each; a file of another engine version is not read), the
// start, the readings of the frame time as whole ticks of 1/4096 s, the
// frames, and an FNV-1a 32 of everything before it.
//
// Format 2 writes the time readings as the change of each step from the
// step two readings before (a frame reads the time twice at a steady rate),
// runs of unchanged steps as one count; the frames as one varint token each,
// a run of frames with no press and the aim unchanged as one count; an aim
// that is a sixteenth pixel of the pointer over the start's gunSens as the
// change of that number, any other as its float. About 1 KB a minute with
// the mouse held still, 10 to 15 KB a minute swinging it all the time.
// Format 1 (still read): all steps of the time in full, a flags byte and
// the aim as two float32 whenever it changed, for every frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/field_file.h"
#include "play/frame_input.h"
#include "play/play_state.h"

namespace play {

// Changes whenever the frame step would play the same input differently.
constexpr std::uint16_t kEngineVersion = 1;
constexpr std::uint16_t kRoundFormatVersion = 2;  // written; 1 is read too
// The frame time of a kept round is a whole number of these (s).
constexpr double kRoundTick = 1.0 / 4096;
// Bounds a reader trusts: a round longer than this is not kept.
constexpr std::uint32_t kMaxRoundFrames = 1u << 18;
constexpr std::uint32_t kMaxRoundTimes = 4 * kMaxRoundFrames;

enum class RoundKind : std::uint8_t {
  kPractice,
  kTournament,  // one shooter's station of a tournament field
};

// What a kept round starts from (beyond what loading its field and zeroing
// the counters gives).
struct RoundStart {
  RoundKind kind = RoundKind::kPractice;
  std::int16_t stationCount = 0;  // tournament: presentations 1..stationCount of tourneyList (5 or 10)
  std::array<Presentation, 11> tourneyList{};  // tournament: the field's plan, entries 1..10
  std::int16_t seasonNumber = 0;  // 0-based
  std::int16_t fieldNumber = 1;   // 1..5
  std::int16_t trapCount = 0;     // 0..4
  std::array<fld::TrapRecord, fld::kMaxTraps> traps{};
  std::array<std::int16_t, 6> allowedTypes{};
  std::int16_t currentShooter = 0;  // 0..3
  ShooterSlot shooter;  // name and aids; thrown, hit and warnings so far (0 in a practice, the tournament's at a station)
  float speedFactor = 1, speedTweak = 45;
  float scrollX = 500, scrollY = 300;
  float aimDX = 0, aimDY = 0;
  std::uint64_t rngState = 0;
  std::int64_t startTick = 0;  // the frame time at the start, in kRoundTick
};

struct Round {
  RoundStart start;
  std::vector<FrameInput> frames;
  std::vector<double> times;  // s, each a whole number of kRoundTick
};

enum class RoundStatus : std::uint8_t {
  kOk,
  kNotARound,     // no "PELROUND" at the start
  kOtherVersion,  // written by another version of the engine or the format
  kDamaged,       // cut short, altered, or out of its bounds
};

// Reads `bytes` into `round` (left as it was unless kOk). Pure: no files.
RoundStatus ParseRound(std::string_view bytes, Round& round);
// The file's bytes for `round`; its times must be whole ticks.
std::string ComposeRound(const Round& round);

// The start of `ps` as kept, and put back over a loaded field.
RoundStart RoundStartOf(const PlayState& ps, std::uint64_t rngState, double now);
void ApplyRoundStart(const RoundStart& start, PlayState& ps);
// A time (s) on the round's grid of ticks.
inline double OnRoundGrid(double seconds) {
  return static_cast<double>(static_cast<std::int64_t>(seconds / kRoundTick)) * kRoundTick;
}

}  // namespace play
