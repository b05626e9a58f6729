// The speed calibration: 45 ordinary frames, timed. Their duration in
// seconds is the factor by which every per-frame motion is scaled, so that a
// trap's vector means pixels per 1/45 s on every machine.
#include <cmath>
#include <functional>

#include "layout/sheet_layout.h"
#include "play/engine.h"
#include "play/play_draw.h"
#include "play/play_math.h"
#include "play/shot.h"

namespace play {

namespace {

constexpr int kCalibrationFrames = 45;
// A frame that took longer than this (s), holds left out, was stalled by
// something outside the game (a swapping disk, a compositor holding the
// present): it does not count, or one stall would slow every clay.
constexpr double kStalledFrame = 0.25;
// The shortest run the factor may stand for: a clock too coarse to see the
// 45 frames must not stop every clay (a factor of 0) or divide by zero.
constexpr double kMinimumFactor = 0.001;

// Seconds `frames` ordinary frames take, held time (a box waiting, the
// window minimised) left out. Stalled frames count as the mean of the
// others; when every frame stalled, the machine is that slow and they all
// count.
double TimeFrames(plat::Platform& platform, int frames, const std::function<void()>& frame) {
  double counted = 0, all = 0;
  int countedFrames = 0;
  for (int i = 0; i < frames; ++i) {
    const double start = platform.Clock(), heldBefore = platform.HeldSeconds();
    frame();
    const double took = (platform.Clock() - start) - (platform.HeldSeconds() - heldBefore);
    if (!std::isfinite(took)) continue;
    all += took;
    if (took > kStalledFrame) continue;
    counted += took;
    ++countedFrames;
  }
  return countedFrames > 0 ? counted * frames / countedFrames : all;
}

}  // namespace

// A frame of play under the "Loading" banner: what flies still flies, and
// ends idle rather than finished.
void Engine::CalibrationFrame() {
  Yield();
  CopyWorld(picWork_, picMask_, ps_);
  DrawChips(picWork_, picArt_, ps_);
  const std::array<bool, 2> flying{ps_.clay[0].state == kInFlight, ps_.clay[1].state == kInFlight};
  FlyTargets(false);
  for (std::size_t slot = 0; slot < 2; ++slot)
    if (flying[slot] && ps_.clay[slot].state == kFinished) ps_.clay[slot].state = kIdle;
  loop_.spinRow = static_cast<std::int16_t>(layout::sheet::NextSpinRow(loop_.spinRow));
  DrawStand(picWork_, picArt_, ps_);
  GunStep(280);
  DecayKick(ps_);
  DrawBanner(picWork_, picArt_, ps_, layout::sheet::kLoadingBanner, 190, 140);
  PresentWork();
  Pan(ps_, true);
}

void Engine::CalibrateSpeed() {
  CaptureMouse();
  SetCursorOnView(300, 220);
  ps_.gunHeight = 300;
  CopyWorld(picWork_, picMask_, ps_);
  ps_.shotFired = 0;
  ps_.releasePending = 0;
  ps_.pairPresentation = 0;
  ps_.presentationStage = 2;
  const double elapsed = TimeFrames(platform_, kCalibrationFrames, [this] { CalibrationFrame(); });
  ps_.speedFactor = static_cast<float>(std::isfinite(elapsed) && elapsed > kMinimumFactor ? elapsed
                                                                                          : kMinimumFactor);
  const auto tweak = static_cast<std::int16_t>(ini_.ReadInt(kSettingsSection, kTweakKey, 0));
  ps_.speedTweak = tweak == 0 ? 45.0f : static_cast<float>(tweak);
  const float fps = 2.0f * ps_.speedTweak / ps_.speedFactor;
  plat::WriteSetting(ini_, kSettingsSection, kFpsKey, fps);
  plat::WriteSetting(ini_, kSettingsSection, kTimeBaseKey, ps_.speedFactor);
}

}  // namespace play
