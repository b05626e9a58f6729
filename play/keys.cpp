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

void ApplyPlayKey(Engine& engine, plat::IniStore* ini, int keyAscii) {
  PlayState& ps = engine.State();
  PlayLabels& labels = engine.Labels();
  const bool practiceWaiting = labels.lblMode.Caption() == kPracticeMode && ps.presentationStage == 0;
  switch (keyAscii) {
    case ',': case '<': ChangeGunSens(ini, ps, engine.Hooks(), +1); break;  // slower aim
    case '.': case '>': ChangeGunSens(ini, ps, engine.Hooks(), -1); break;  // faster aim
    case '1': case '2': case '3': case '4':
      if (practiceWaiting) {
        ps.trapOverride = static_cast<std::int16_t>(keyAscii - '0');
        ps.presentationStage = 5;  // a new presentation at once
      }
      break;
    case '`': case '~':
      if (practiceWaiting) {
        ps.trapOverride = 0;
        ps.presentationStage = 5;
      }
      break;
    case 'C': case 'c': engine.picMask().ClearDrawing(); break;
    case 'F': case 'f':
      if (ini != nullptr) {
        const long fps = ini->ReadInt(kSettingsSection, kFpsKey, 0);
        engine.ShowMessage(std::to_string(fps) + " Frames per Second (does not consider monitor refresh rate).");
      }
      break;
    case 'S': case 's': FreezeTargets(ps); break;
    case 'Y': case 'y': {
      ShooterSlot& s = ps.Shooter();
      s.invertY = static_cast<std::int16_t>(-s.invertY);
      if (ini != nullptr) WriteShooterSetting(*ini, ps, &ShooterSlot::invertY);
      break;
    }
    case kEscapePress:
      ps.continueRequested = kTrue;
      ps.abortTournament = kTrue;
      ps.stopRequested = kTrue;
      break;
    default: break;
  }
}

void Engine::Form_KeyPress(int keyAscii) {
  if (replaying_) {
    replayStop_ = true;
    return;
  }
  if ((keyAscii == 'R' || keyAscii == 'r') && ps_.playActive == 0 && watchable_) {
    watchRequested_ = true;
    return;
  }
  if (keyAscii == kEscapePress) return;  // Escape acts on its key-down
  if (keyAscii >= ' ' && keyAscii < kFromPad) input_.Add(static_cast<std::uint8_t>(keyAscii));
  ApplyPlayKey(*this, &ini_, keyAscii);
}

void Engine::Form_KeyDown(int keyCode, int) {
  if (replaying_) {
    // Escape ends the replay and, as ever, the play it is in.
    replayStop_ = true;
    if (keyCode == plat::key::kEscape) pendingEscape_ = true;
    return;
  }
  // Enter answers the reload and the banners on the play view, as a click
  // or the pad's A does.
  if (keyCode == plat::key::kReturn && picMain_.visible && picMain_.enabled && ps_.playActive == 0) {
    picMain_MouseDown(plat::kLeftButton, 0, 0, 0);
    return;
  }
  if (keyCode != plat::key::kEscape) return;
  input_.Add(kEscapePress);
  ApplyPlayKey(*this, &ini_, kEscapePress);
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
