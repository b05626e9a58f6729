// The main window's play keys and the play view's mouse buttons, each
// running the action it is bound to, and the cursor procedures that make the mouse
// a joystick during play: hidden, and confined to the presented view.
#include <algorithm>
#include <string>

#include "play/engine.h"

namespace play {

// Characters come from the keys that type; the keys that type nothing
// (Escape, Enter, the arrows ...) come as key codes. Each key is one of the
// two, so no key acts twice.
void Engine::Form_KeyPress(int keyAscii) {
  if (const auto action = bindings_.ActionOfKey(KeyOfCharacter(keyAscii))) RunAction(*action);
}

void Engine::Form_KeyDown(int keyCode, int) {
  if (const auto action = bindings_.ActionOfKey(KeyOfKeyCode(keyCode))) RunAction(*action);
}

void Engine::picMain_Press(int button, int shift, float x, float y) {
  if (ps_.playActive == 0) {
    picMain_MouseDown(button, shift, x, y);
    return;
  }
  const auto action = bindings_.ActionOfMouse(button);
  if (action == Action::Fire) {
    picMain_MouseDown(plat::kLeftButton, shift, x, y);
  } else if (action == Action::Call) {
    picMain_MouseDown(plat::kRightButton, shift, x, y);
  } else if (action) {
    RunAction(*action);
  }
}

void Engine::RunAction(Action action) {
  const bool practiceWaiting =
      labels_.lblMode.Caption() == kPracticeMode && ps_.presentationStage == 0;
  switch (action) {
    case Action::Call:
    case Action::Fire:
      // The menus stay the mouse's; out of play a press only goes on.
      if (!picMain_.visible || !picMain_.enabled || ps_.playActive == 0) break;
      picMain_MouseDown(action == Action::Fire ? plat::kLeftButton : plat::kRightButton, 0, 0, 0);
      break;
    case Action::Escape:
      ps_.continueRequested = kTrue;
      ps_.abortTournament = kTrue;
      ps_.stopRequested = kTrue;
      break;
    case Action::SensUp: ChangeGunSens(+1); break;  // slower aim
    case Action::SensDown: ChangeGunSens(-1); break;  // faster aim
    case Action::Trap1: case Action::Trap2: case Action::Trap3: case Action::Trap4:
    case Action::RandomTraps:
      if (practiceWaiting) {
        ps_.trapOverride = static_cast<std::int16_t>(action == Action::RandomTraps
                                                         ? 0
                                                         : static_cast<int>(action) - static_cast<int>(Action::Trap1) + 1);
        ps_.presentationStage = 5;  // a new presentation at once
      }
      break;
    case Action::ClearDrawing: picMask_.ClearDrawing(); break;
    case Action::FrameRate: {
      const long fps = ini_.ReadInt(kSettingsSection, kFpsKey, 0);
      ShowMessage(std::to_string(fps) + " Frames per Second (does not consider monitor refresh rate).");
      break;
    }
    case Action::Freeze: FreezeTargets(); break;
    case Action::InvertY: {
      ShooterSlot& s = ps_.Shooter();
      s.invertY = static_cast<std::int16_t>(-s.invertY);
      WriteShooterSetting(&ShooterSlot::invertY);
      break;
    }
  }
}

void Engine::ChangeGunSens(int delta) {
  ShooterSlot& s = ps_.Shooter();
  s.gunSens = static_cast<std::int16_t>(std::clamp(s.gunSens + delta, 5, 80));
  if (hooks_.gunSensChanged) hooks_.gunSensChanged(s.gunSens);
  WriteShooterSetting(&ShooterSlot::gunSens);
}

void Engine::WriteShooterSetting(std::int16_t ShooterSlot::*member) {
  plat::WriteSetting(ini_, PlayerSection(ps_.currentShooter), ProfileKeyOf(member),
                     static_cast<int>(ps_.Shooter().*member));
}

void Engine::HideMouseCursor() {
  while (platform_.ShowCursorRequest(false) >= 0) {
  }
}

void Engine::ShowMouseCursor() {
  while (platform_.ShowCursorRequest(true) < 0) {
  }
}

void Engine::CaptureMouse() {
  HideMouseCursor();
  const plat::Rect view{picMain_.left + kViewLeft, picMain_.top + kViewTop, kViewWidth, kViewHeight};
  platform_.ConfineCursor(&view);
}

void Engine::ReleaseMouse() {
  platform_.ConfineCursor(nullptr);
  ShowMouseCursor();
}

void Engine::SetCursorOnView(int x, int y) {
  pendingWarp_ = {x, y};
  platform_.SetCursorPos(picMain_.left + x, picMain_.top + y);
}

}  // namespace play
