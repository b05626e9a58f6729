// The main window's play keys, each running the action it is bound to, what
// those actions do, and the cursor procedures that make the mouse a
// joystick during play: hidden, and confined to the presented view.
#include <algorithm>
#include <string>

#include "play/engine.h"
#include "play/targets.h"

namespace play {

namespace {

// Stores one profile field of the current shooter under its key.
void WriteShooterSetting(plat::IniStore& ini, const PlayState& ps, std::int16_t ShooterSlot::*member) {
  plat::WriteSetting(ini, PlayerSection(ps.currentShooter), ProfileKeyOf(member), static_cast<int>(ps.Shooter().*member));
}

// A replay (no `ini`) changes the play alone.
void ChangeGunSens(plat::IniStore* ini, PlayState& ps, const EngineHooks& hooks, int delta) {
  ShooterSlot& s = ps.Shooter();
  s.gunSens = static_cast<std::int16_t>(std::clamp(s.gunSens + delta, 5, 80));
  if (ini == nullptr) return;
  if (hooks.gunSensChanged) hooks.gunSensChanged(s.gunSens);
  WriteShooterSetting(*ini, ps, &ShooterSlot::gunSens);
}

void HideMouseCursor(plat::Platform& platform) {
  while (platform.ShowCursorRequest(false) >= 0) {
  }
}

void ShowMouseCursor(plat::Platform& platform) {
  while (platform.ShowCursorRequest(true) < 0) {
  }
}

}  // namespace

void ApplyPlayKey(Engine& engine, plat::IniStore* ini, Action action) {
  PlayState& ps = engine.State();
  PlayLabels& labels = engine.Labels();
  const bool practiceWaiting = labels.lblMode.Caption() == kPracticeMode && ps.presentationStage == 0;
  switch (action) {
    case Action::Call:
    case Action::Fire: break;  // the gun's presses
    case Action::Escape:
      ps.continueRequested = kTrue;
      ps.abortTournament = kTrue;
      ps.stopRequested = kTrue;
      break;
    case Action::SensUp: ChangeGunSens(ini, ps, engine.Hooks(), +1); break;  // slower aim
    case Action::SensDown: ChangeGunSens(ini, ps, engine.Hooks(), -1); break;  // faster aim
    case Action::Trap1: case Action::Trap2: case Action::Trap3: case Action::Trap4:
    case Action::RandomTraps:
      if (practiceWaiting) {
        ps.trapOverride = static_cast<std::int16_t>(
            action == Action::RandomTraps ? 0 : static_cast<int>(action) - static_cast<int>(Action::Trap1) + 1);
        ps.presentationStage = 5;  // a new presentation at once
      }
      break;
    case Action::ClearDrawing: engine.picMask().ClearDrawing(); break;
    case Action::FrameRate:
      if (ini != nullptr) {
        const long fps = ini->ReadInt(kSettingsSection, kFpsKey, 0);
        engine.ShowMessage(std::to_string(fps) + " Frames per Second (does not consider monitor refresh rate).");
      }
      break;
    case Action::Freeze: FreezeTargets(ps); break;
    case Action::InvertY: {
      ShooterSlot& s = ps.Shooter();
      s.invertY = static_cast<std::int16_t>(-s.invertY);
      if (ini != nullptr) WriteShooterSetting(*ini, ps, &ShooterSlot::invertY);
      break;
    }
    case Action::WatchAgain: break;  // the reload's (Engine::WatchAgainAsked); never in a frame's input
  }
}

// Characters come from the keys that type; the keys that type nothing
// (Escape, Enter, the arrows ...) come as key codes. Each key is one of the
// two, so no key acts twice. A key held down acts on its press: the
// keyboard's repeats set off only the actions that repeat (RepeatsWhenHeld)
// and a kept round's frame steps, and stop no replay.
void Engine::Form_KeyPress(int keyAscii) {
  const bool repeat = platform_.KeyRepeat();
  if (replaying_) {
    if (!playingRound_ && !repeat) replayStop_ = true;  // a kept round's keys act on their key-down
    return;
  }
  const auto action = bindings_.ActionOfKey(KeyOfCharacter(keyAscii));
  if (repeat && !(action && RepeatsWhenHeld(*action))) return;
  if (WatchAgainAsked(action)) return;
  if (action) TakeAction(*action, false);
}

void Engine::Form_KeyDown(int keyCode, int) {
  const bool repeat = platform_.KeyRepeat();
  if (replaying_ && playingRound_) {
    // A kept round: Space holds it or lets it go on, an arrow steps a held
    // one by a frame (on and on while held), Escape ends it and its
    // practice.
    if (keyCode >= plat::key::kLeft && keyCode <= plat::key::kDown) stepping_ = true;
    if (repeat) return;
    if (keyCode == plat::key::kSpace) paused_ = !paused_;
    if (keyCode == plat::key::kEscape) {
      replayStop_ = true;
      ApplyPlayKey(*this, nullptr, Action::Escape);
    }
    return;
  }
  if (replaying_) {
    // Escape ends the replay and, as ever, the play it is in.
    if (repeat) return;
    replayStop_ = true;
    if (keyCode == plat::key::kEscape) pendingEscape_ = true;
    return;
  }
  const auto action = bindings_.ActionOfKey(KeyOfKeyCode(keyCode));
  if (repeat && !(action && RepeatsWhenHeld(*action))) return;
  if (WatchAgainAsked(action)) return;
  // Enter answers the reload and the banners on the play view, as a click
  // or the pad's A does.
  if (!repeat && keyCode == plat::key::kReturn && picMain_.visible && picMain_.enabled && ps_.playActive == 0) {
    picMain_MouseDown(plat::kLeftButton, 0, 0, 0);
    return;
  }
  if (action) TakeAction(*action, false);
}

bool Engine::WatchAgainAsked(std::optional<Action> action) {
  if (action != Action::WatchAgain || ps_.playActive != 0 || !watchable_) return false;
  watchRequested_ = true;
  return true;
}

void Engine::TakeAction(Action action, bool fromPad) {
  if (action == Action::WatchAgain) {
    WatchAgainAsked(action);  // the reload's own; nothing in play
    return;
  }
  if (action == Action::Call || action == Action::Fire) {
    // The menus stay the mouse's; out of play a press only goes on, and
    // that only by a click or the pad's A.
    if (!picMain_.visible || !picMain_.enabled || ps_.playActive == 0) return;
    pending_.Add(static_cast<std::uint8_t>(PressOf(action) | (fromPad && action == Action::Fire ? kFromPad : 0)));
    return;
  }
  input_.Add(PressOf(action));
  ApplyPlayKey(*this, &ini_, action);
}

void Engine::CaptureMouse() {
  HideMouseCursor(platform_);
  const plat::Rect view{picMain_.left + kViewLeft, picMain_.top + kViewTop, kViewWidth, kViewHeight};
  platform_.ConfineCursor(&view);
}

void Engine::ReleaseMouse() {
  platform_.ConfineCursor(nullptr);
  ShowMouseCursor(platform_);
}

void Engine::SetCursorOnView(int x, int y) {
  pendingWarp_ = {x, y};
  platform_.SetCursorPos(picMain_.left + x, picMain_.top + y);
}

}  // namespace play
