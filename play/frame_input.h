// One frame's input to play: the aim, the gun's presses and the play keys
// that came since the last frame, and the frame's time. The mouse, pad and
// key handlers fill it while the platform pumps its events; the loops take
// it after each yield (Engine::Yield). A replay hands in recorded ones, so
// the same records drive play live, in tests and played back.
#pragma once

#include <array>
#include <cstdint>

namespace play {

// One entry of a frame's presses, in the order they came.
enum InputCode : std::uint8_t {
  kNoInput = 0,
  kFirePress = 1,  // left button, right trigger, pad A: fires a barrel
  kCallPress = 2,  // right button, left trigger, pad X: calls, or mounts once called
  kEscapePress = 27,
  // Any other code below 128 is a play key's character (Engine::Form_KeyPress).
  kFromPad = 128,  // added to kFirePress: the pad shakes when the shot goes off
};

struct FrameInput {
  static constexpr int kMaxPresses = 8;  // more in one frame are dropped

  double time = 0;  // s of the platform clock, read after the frame's events
  float aimDX = 0;  // world px per frame the view pans, + right: the aim after the frame's moves
  float aimDY = 0;  // + down the world
  std::uint8_t count = 0;  // entries used in `presses`, 0..kMaxPresses
  std::array<std::uint8_t, kMaxPresses> presses{};  // InputCode or a key's character

  // Appends `code`; false (nothing kept) when the frame is full.
  bool Add(std::uint8_t code) {
    if (count >= kMaxPresses) return false;
    presses[count++] = code;
    return true;
  }
  bool operator==(const FrameInput&) const = default;
};

}  // namespace play
