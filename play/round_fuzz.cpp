// The kept-round reader on arbitrary bytes: never a crash, a hang or a
// huge reservation; what it reads stays in its bounds, and written anew
// (in the current format) reads back to the same round and bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "play/round_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  play::Round round;
  if (play::ParseRound(bytes, round) != play::RoundStatus::kOk) return 0;
  if (round.frames.size() > play::kMaxRoundFrames || round.times.size() > play::kMaxRoundTimes) std::abort();
  for (const play::FrameInput& f : round.frames)
    if (f.count > play::FrameInput::kMaxPresses) std::abort();
  if (round.start.fieldNumber < 1 || round.start.fieldNumber > 5) std::abort();
  if (round.start.kind == play::RoundKind::kTournament && round.start.stationCount < 1) std::abort();
  const std::string written = play::ComposeRound(round);
  play::Round again;
  if (play::ParseRound(written, again) != play::RoundStatus::kOk || play::ComposeRound(again) != written) std::abort();
  return 0;
}
