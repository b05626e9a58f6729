// The game pad's readings become the window client's pad calls here, in one
// place for both backends (SDL's game controllers and the headless script):
// - Readings are held to their range (sticks -1..1, triggers 0..1); one that
//   is not a number counts as rest, so a pad with odd axes cannot push the
//   stick or a trigger past full.
// - A trigger presses at kTriggerPress or more and releases below
//   kTriggerRelease; between the two it keeps its state, so an unsteady
//   finger does not fire twice.
// - A trigger already past kTriggerRelease when the pad connects counts as
//   held: it must come back to rest (heard as a release) before it presses.
//   Plugging a pad in never fires.
// - Nothing reaches the client while no pad is connected; a button reported
//   in the state it is already in, or a stick reading that does not change
//   it, is dropped.
#pragma once

#include <array>
#include <optional>

#include "platform/platform.h"

namespace plat {

// The stick as four arrows for moving through a screen's controls: a push
// past kPush in one direction is one step that way (the larger of the two
// readings decides), and the stick must come back inside kRest before it
// steps again, so a held or trembling stick steps once.
class StickSteps {
 public:
  static constexpr float kPush = 0.6f;
  static constexpr float kRest = 0.3f;
  // The D-pad arrow this reading steps, if it steps one.
  std::optional<PadButton> Feed(float x, float y);

 private:
  bool held_ = false;
};

class PadInput {
 public:
  static constexpr float kTriggerPress = 0.5f;
  static constexpr float kTriggerRelease = 0.3f;
  // An SDL axis reading (-32768..32767) as -1..1.
  static float FromRaw(int raw);

  bool Connected() const { return connected_; }
  // A pad came into use with its triggers at these readings. Ignored while
  // one is in use: the first stays the pad.
  void Connect(WindowClient* client, float leftTrigger, float rightTrigger);
  // The pad in use went away.
  void Disconnect(WindowClient* client);
  void Axis(WindowClient* client, PadAxis axis, float value);
  void Button(WindowClient* client, PadButton button, bool down);

 private:
  void Trigger(WindowClient* client, PadButton button, float value);

  bool connected_ = false;
  float stickX_ = 0, stickY_ = 0;
  std::array<bool, kPadButtonCount> held_{};
};

}  // namespace plat
