// The SDL backend's game pad: SDL's game controller events become the
// client's pad calls through PadInput. One pad is in use at a time, the
// first connected; when it goes, the next one still connected takes over.
#include "platform/sdl_platform.h"

#include <algorithm>
#include <optional>

namespace plat {

namespace {

// Returns nullopt for any SDL button not listed here, and TranslatePad then drops that event.
std::optional<PadButton> PadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

// Only the left stick and the two triggers are mapped; the right stick's axes give nullopt and are
// ignored.
std::optional<PadAxis> PadAxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
  }
}

}  // namespace

void SdlPlatform::TranslatePad(const SDL_Event& e) {
  WindowClient* client = client_;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:  // `which` is a device index here
      if (!pad_) OpenPad(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:  // and an instance id from here on
      // Removal of any pad but the open one is ignored; after the open pad goes, OpenFirstPad
      // takes the lowest-indexed controller still connected.
      if (!pad_ || e.cdevice.which != padId_) return;
      ClosePad();
      padInput_.Disconnect(client);
      OpenFirstPad();
      return;
    case SDL_CONTROLLERAXISMOTION:
      // Only events from the open pad's instance id pass; ClosePad sets padId_ to -1 when no pad
      // is open.
      if (e.caxis.which != padId_) return;
      if (const auto axis = PadAxisOf(e.caxis.axis)) padInput_.Axis(client, *axis, PadInput::FromRaw(e.caxis.value));
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.which != padId_) return;
      if (const auto button = PadButtonOf(e.cbutton.button))
        padInput_.Button(client, *button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    default:
      return;
  }
}

void SdlPlatform::OpenFirstPad() {
  // The loop ends as soon as pad_ is set, so the first index that opens wins; an index that fails
  // to open is skipped.
  for (int i = 0, n = SDL_NumJoysticks(); i < n && !pad_; ++i)
    if (SDL_IsGameController(i)) OpenPad(i);
}

bool SdlPlatform::OpenPad(int deviceIndex) {
  // padsReady_ is false when the game controller subsystem failed to start, so no pad is ever
  // opened.
  if (!padsReady_ || !SDL_IsGameController(deviceIndex)) return false;
  pad_ = SDL_GameControllerOpen(deviceIndex);
  if (!pad_) return false;
  // Later events identify the pad by this instance id, not by the device index used to open it.
  padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
  // Connect gets the triggers' current readings, so the client starts from where they already
  // rest.
  padInput_.Connect(client_, PadInput::FromRaw(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT)),
                    PadInput::FromRaw(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
  return true;
}

void SdlPlatform::ClosePad() {
  if (pad_) SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  padId_ = -1;
}

void SdlPlatform::RumblePad(double strength, double seconds) {
  if (!pad_) return;
  // For example, 0.5 gives 0.5 * 65535 = 32767.5, truncated to 32767; values above 1 give 65535.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0, 1.0) * 0xFFFF);
  // For example, 2.5 seconds gives 2500 ms; anything above 10 seconds gives 10000 ms.
  const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0, 10.0) * 1000);
  SDL_GameControllerRumble(pad_, level, level, ms);  // -1 on a pad without motors: nothing to do
}

}  // namespace plat
