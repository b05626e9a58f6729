// The speed calibration: 45 ordinary frames, timed. Their duration in
// seconds is the factor by which every per-frame motion is scaled, so that a
// trap's vector means pixels per 1/45 s on every machine.
#include <cmath>

#include "layout/sheet_layout.h"
#include "play/engine.h"
#include "play/play_math.h"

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

}  // namespace

void Engine::CalibrationFrame() {
  platform_.DoEvents();
  CopyWorld();
  DrawChips();
  for (int slot = 0; slot < 2; ++slot) {
    AnimatePuff(slot);
    ClayState& c = ps_.clay[static_cast<std::size_t>(slot)];
    if (c.state == kInFlight) {
      if (c.isRabbit) FlyRabbit(slot); else FlyClay(slot, false);
      if (c.state == kFinished) c.state = kIdle;
    }
  }
  loop_.spinRow = static_cast<std::int16_t>(layout::sheet::NextSpinRow(loop_.spinRow));
  DrawStand();
  GunStep(280);
  if (ps_.kickX != 0) ps_.kickX -= static_cast<float>(ps_.kickXStep);
  if (ps_.kickY != 0) ps_.kickY = static_cast<std::int16_t>(ps_.kickY - ps_.kickYStep);
  plat::BlitCopy(picWork_, Nearest(ps_.aimDX + 190.0f), Nearest(ps_.aimDY + 140.0f), picArt_, layout::sheet::kLoadingBanner);
  PresentWork();
  Pan(true);
}

// Seconds the 45 frames took, held time (a box waiting, the window
// minimised) left out. Stalled frames count as the mean of the others; when
// every frame stalled, the machine is that slow and they all count.
double Engine::TimeCalibrationFrames() {
  double counted = 0, all = 0;
  int countedFrames = 0;
  for (int i = 0; i < kCalibrationFrames; ++i) {
    const double start = platform_.Clock(), heldBefore = platform_.HeldSeconds();
    CalibrationFrame();
    const double took = (platform_.Clock() - start) - (platform_.HeldSeconds() - heldBefore);
    if (!std::isfinite(took)) continue;
    all += took;
    if (took > kStalledFrame) continue;
    counted += took;
    ++countedFrames;
  }
  return countedFrames > 0 ? counted * kCalibrationFrames / countedFrames : all;
}

void Engine::CalibrateSpeed() {
  CaptureMouse();
  SetCursorOnView(300, 220);
  ps_.gunHeight = 300;
  CopyWorld();
  ps_.shotFired = 0;
  ps_.releasePending = 0;
  ps_.pairPresentation = 0;
  ps_.presentationStage = 2;
  const double elapsed = TimeCalibrationFrames();
  ps_.speedFactor = static_cast<float>(std::isfinite(elapsed) && elapsed > kMinimumFactor ? elapsed
                                                                                          : kMinimumFactor);
  const auto tweak = static_cast<std::int16_t>(ini_.ReadInt(kSettingsSection, kTweakKey, 0));
  ps_.speedTweak = tweak == 0 ? 45.0f : static_cast<float>(tweak);
  const float fps = 2.0f * ps_.speedTweak / ps_.speedFactor;
  plat::WriteSetting(ini_, kSettingsSection, kFpsKey, fps);
  plat::WriteSetting(ini_, kSettingsSection, kTimeBaseKey, ps_.speedFactor);
}

}  // namespace play
