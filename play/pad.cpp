// The pad's handlers: the left stick aims, each button runs the action it is
// bound to (by default the triggers and face buttons do what the mouse
// buttons and Escape do in play), and A answers the banners.
#include "play/pad.h"

#include <algorithm>
#include <cmath>

#include "play/engine.h"

namespace play {

namespace {

// The pointer's reach from the aim centre inside the play view, px.
constexpr float kReachLeft = kAimCentreX - kViewLeft;
constexpr float kReachRight = kViewLeft + kViewWidth - 1 - kAimCentreX;
constexpr float kReachUp = kAimCentreY - kViewTop;
constexpr float kReachDown = kViewTop + kViewHeight - 1 - kAimCentreY;

float Reading(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

}  // namespace

bool WarpLeavesStickAim(plat::Point& pendingWarp, PlayState& ps, float x, float y) {
  if (static_cast<float>(pendingWarp.x) != x || static_cast<float>(pendingWarp.y) != y) return false;
  pendingWarp = {-1, -1};
  if (ps.padConnected == 0) return false;
  // The game moved the pointer, not the player.
  ps.stickAims = kTrue;
  ps.aimDX = ps.stickAim.dx;
  ps.aimDY = ps.stickAim.dy;
  return true;
}

AimRates PointerAimRates(float x, float y, int gunSens, int invertY) {
  return {(x - kAimCentreX) / static_cast<float>(gunSens),
          (y - kAimCentreY) / static_cast<float>(gunSens) * static_cast<float>(invertY)};
}

AimRates StickAimRates(float x, float y, int gunSens, int invertY) {
  x = Reading(x);
  y = Reading(y);
  const float length = std::hypot(x, y);
  if (length <= kStickDeadZone) return {0, 0};
  // Out of the dead zone the deflection rises from 0, so the aim never jumps.
  const float scale = (std::min(length, 1.0f) - kStickDeadZone) / (1 - kStickDeadZone) / length;
  x *= scale;
  y *= scale;
  const float px = kAimCentreX + x * (x < 0 ? kReachLeft : kReachRight);
  const float py = kAimCentreY + y * (y < 0 ? kReachUp : kReachDown);
  return PointerAimRates(px, py, gunSens, invertY);
}

void Engine::Pad_Connection(bool connected) {
  if (replaying_) return;
  ps_.padConnected = connected ? kTrue : kFalse;
  if (connected) return;
  // The pad went mid-swing: an aim it was setting stops there.
  if (ps_.stickAims != 0) ps_.aimDX = ps_.aimDY = 0;
  ps_.stickAims = 0;
  ps_.stickAim = {};
}

void Engine::Pad_Stick(float x, float y) {
  if (replaying_) return;
  const ShooterSlot& s = ps_.Shooter();
  const AimRates rates = StickAimRates(x, y, s.gunSens, s.invertY);
  // A stick resting (or trembling) in its dead zone leaves the mouse's aim.
  if (rates.dx == ps_.stickAim.dx && rates.dy == ps_.stickAim.dy) return;
  ps_.stickAim = rates;
  ps_.stickAims = kTrue;
  ps_.aimDX = rates.dx;
  ps_.aimDY = rates.dy;
}

void Engine::Pad_Button(plat::PadButton button, bool down) {
  using plat::PadButton;
  if (!down) return;
  if (replaying_) {
    if (!playingRound_) replayStop_ = true;
    else if (button == PadButton::Start || button == PadButton::B) Form_KeyDown(plat::key::kEscape, 0);
    return;
  }
  const auto action = bindings_.ActionOfPad(button);
  if (WatchAgainAsked(action)) return;
  if (action == Action::Escape) {  // anywhere
    TakeAction(Action::Escape, true);
    return;
  }
  if (picMain_.visible && picMain_.enabled && ps_.playActive == 0) {
    // The reload and the banners: A is the click that answers them.
    if (button == PadButton::A) picMain_MouseDown(plat::kLeftButton, 0, 0, 0);
    return;
  }
  if (action) TakeAction(*action, true);
}

}  // namespace play
