/*
 * Turns pad readings into filtered client calls. PadInput tracks the connection, the stick
 * position and a held flag per button; trigger axes go through Trigger into Button, which alone
 * updates held_ and calls OnPadButton. StickSteps separately turns stick positions into single
 * D-pad steps.
 */
#include "platform/pad_input.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// A NaN or infinite reading becomes 0, which is rest for both sticks and triggers.
float Held(float value, float low, float high) { return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f; }

}  // namespace

std::optional<PadButton> StickSteps::Feed(float x, float y) {
  x = Held(x, -1, 1);
  y = Held(y, -1, 1);
  const float reach = std::max(std::abs(x), std::abs(y));
  // With kPush 0.6 and kRest 0.3: (0.7, 0.2) steps Right; a later 0.4 keeps it held and steps
  // nothing; 0.2 releases without stepping, and the next push past 0.6 steps again.
  if (held_) {
    held_ = reach >= kRest;
    return std::nullopt;
  }
  if (reach < kPush) return std::nullopt;
  held_ = true;
  // Equal readings on both axes step left or right.
  if (std::abs(x) >= std::abs(y)) return x < 0 ? PadButton::DpadLeft : PadButton::DpadRight;
  return y < 0 ? PadButton::DpadUp : PadButton::DpadDown;
}

// -32768 gives slightly below -1 and is clamped to -1.
float PadInput::FromRaw(int raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

void PadInput::Connect(WindowClient* client, float leftTrigger, float rightTrigger) {
  if (connected_) return;
  connected_ = true;
  stickX_ = stickY_ = 0;
  held_ = {};
  // A trigger marked held here first reports a release when it drops below kTriggerRelease, and
  // only then can it press.
  held_[static_cast<int>(PadButton::LeftTrigger)] = Held(leftTrigger, 0, 1) >= kTriggerRelease;
  held_[static_cast<int>(PadButton::RightTrigger)] = Held(rightTrigger, 0, 1) >= kTriggerRelease;
  if (client) client->OnPadConnection(true);
}

void PadInput::Disconnect(WindowClient* client) {
  if (!connected_) return;
  connected_ = false;
  stickX_ = stickY_ = 0;
  held_ = {};
  if (client) client->OnPadConnection(false);
}

void PadInput::Axis(WindowClient* client, PadAxis axis, float value) {
  if (!connected_) return;
  switch (axis) {
    case PadAxis::LeftX:
    case PadAxis::LeftY: {
      float& at = axis == PadAxis::LeftX ? stickX_ : stickY_;
      const float v = Held(value, -1, 1);
      // An unchanged reading sends nothing.
      if (v == at) return;
      at = v;
      if (client) client->OnPadStick(stickX_, stickY_);
      return;
    }
    case PadAxis::LeftTrigger: Trigger(client, PadButton::LeftTrigger, value); return;
    case PadAxis::RightTrigger: Trigger(client, PadButton::RightTrigger, value); return;
  }
}

void PadInput::Trigger(WindowClient* client, PadButton button, float value) {
  const float v = Held(value, 0, 1);
  const bool held = held_[static_cast<int>(button)];
  if (!held && v >= kTriggerPress) {
    Button(client, button, true);
  } else if (held && v < kTriggerRelease) {
    Button(client, button, false);
  }
}

void PadInput::Button(WindowClient* client, PadButton button, bool down) {
  const int i = static_cast<int>(button);
  // Repeated downs or ups, out-of-range buttons and any call while disconnected are dropped here.
  if (!connected_ || i < 0 || i >= kPadButtonCount || held_[i] == down) return;
  held_[i] = down;
  if (client) client->OnPadButton(button, down);
}

}  // namespace plat
