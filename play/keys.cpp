// The main window's play keys, and the cursor procedures that make the mouse
// a joystick during play: hidden, and confined to the presented view.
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

void ChangeGunSens(plat::IniStore& ini, PlayState& ps, const EngineHooks& hooks, int delta) {
  ShooterSlot& s = ps.Shooter();
  s.gunSens = static_cast<std::int16_t>(std::clamp(s.gunSens + delta, 5, 80));
  if (hooks.gunSensChanged) hooks.gunSensChanged(s.gunSens);
  WriteShooterSetting(ini, ps, &ShooterSlot::gunSens);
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

void Engine::Form_KeyPress(int keyAscii) {
  if (keyAscii >= ' ' && keyAscii < kFromPad) input_.Add(static_cast<std::uint8_t>(keyAscii));
  const bool practiceWaiting =
      labels_.lblMode.Caption() == kPracticeMode && ps_.presentationStage == 0;
  switch (keyAscii) {
    case ',': case '<': ChangeGunSens(ini_, ps_, hooks_, +1); break;  // slower aim
    case '.': case '>': ChangeGunSens(ini_, ps_, hooks_, -1); break;  // faster aim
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
    case 'S': case 's': FreezeTargets(ps_); break;
    case 'Y': case 'y': {
      ShooterSlot& s = ps_.Shooter();
      s.invertY = static_cast<std::int16_t>(-s.invertY);
      WriteShooterSetting(ini_, ps_, &ShooterSlot::invertY);
      break;
    }
    default: break;
  }
}

void Engine::Form_KeyDown(int keyCode, int) {
  if (keyCode != plat::key::kEscape) return;
  input_.Add(kEscapePress);
  ps_.continueRequested = kTrue;
  ps_.abortTournament = kTrue;
  ps_.stopRequested = kTrue;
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
