// The kept-round reader on arbitrary bytes: never a crash, a hang or a
// huge reservation; what it reads stays in its bounds and writes back to
// the same bytes.
#include <cstdint>
#include <cstdlib>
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
  if (play::ComposeRound(round) != bytes) std::abort();
  return 0;
}
