// The main window's play keys, and the cursor procedures that make the mouse
// a joystick during play: hidden, and confined to the presented view.
#include <algorithm>
#include <string>

#include "play/engine.h"

namespace play {

void Engine::Form_KeyPress(int keyAscii) {
  const bool practiceWaiting =
      labels_.lblMode.Caption() == kPracticeMode && ps_.presentationStage == 0;
  switch (keyAscii) {
    case ',': case '<': ChangeGunSens(+1); break;  // slower aim
    case '.': case '>': ChangeGunSens(-1); break;  // faster aim
    case '1': case '2': case '3': case '4':
      if (practiceWaiting) {
        ps_.trapOverride = static_cast<std::int16_t>(keyAscii - '0');
        ps_.presentationStage = 5;  // a new presentation at once
      }
      break;
    case '`': case '~':
      if (practiceWaiting) {
        ps_.trapOverride = 0;
        ps_.presentationStage = 5;
      }
      break;
    case 'C': case 'c': picMask_.ClearDrawing(); break;
    case 'F': case 'f': {
      const long fps = ini_.ReadInt(kSettingsSection, kFpsKey, 0);
      ShowMessage(std::to_string(fps) + " Frames per Second (does not consider monitor refresh rate).");
      break;
    }
    case 'S': case 's': FreezeTargets(); break;
    case 'Y': case 'y': {
      ShooterSlot& s = ps_.Shooter();
      s.invertY = static_cast<std::int16_t>(-s.invertY);
      WriteShooterSetting(&ShooterSlot::invertY);
      break;
    }
    default: break;
  }
}

void Engine::Form_KeyDown(int keyCode, int) {
  // Enter answers the reload and the banners on the play view, as a click does.
  if (keyCode == plat::key::kReturn && picMain_.visible && picMain_.enabled && ps_.playActive == 0)
    picMain_MouseDown(plat::kLeftButton, 0, 0, 0);
  if (keyCode != plat::key::kEscape) return;
  ps_.continueRequested = kTrue;
  ps_.abortTournament = kTrue;
  ps_.stopRequested = kTrue;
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
