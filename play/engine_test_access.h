// Test-only access to the engine's own pieces: the frame step's parts, its
// buffers and sounds, driven one at a time by the play tests and benchmarks.
// Game code uses Engine, whose public part is what the shell drives.
#pragma once

#include "play/engine.h"

namespace play {

class TestEngine : public Engine {
 public:
  using Engine::Engine;
  using Engine::Loop;
  using Engine::picMask;
  using Engine::picWork;
  using Engine::Hooks;
  using Engine::LoadField;
  using Engine::ShowCounters;
  using Engine::ZeroCounters;
  using Engine::ResetEffects;
  using Engine::ResetTargets;
  using Engine::FreezeTargets;
  using Engine::LoadFirstTarget;
  using Engine::LoadRabbit;
  using Engine::LoadSecondTarget;
  using Engine::SetSizeRow;
  using Engine::FinishTarget;
  using Engine::StartLoop;
  using Engine::WriteFirstTrapCaption;
  using Engine::LoadSecondByKind;
  using Engine::AppendSecondTrapCaption;
  using Engine::ReleaseStep;
  using Engine::TrailingStep;
  using Engine::FrameStep;
  using Engine::DrawStand;
  using Engine::CopyWorld;
  using Engine::PresentWork;
  using Engine::Pan;
  using Engine::picMain_MouseMove;
  using Engine::picMain_MouseDown;
  using Engine::ShowWarning;
  using Engine::ShowPenalty;
  using Engine::GunStep;
  using Engine::TestShotOnClay;
  using Engine::DrawLoweredGun;
  using Engine::DrawHintLines;
  using Engine::SetTraps;
  using Engine::CalibrateSpeed;
  using Engine::RunPractice;
  using Engine::ShootTournamentStation;
  using Engine::AnnounceNextPlayer;
  using Engine::AnnounceNextStation;
  using Engine::PlanTourneyList;
  using Engine::FitTourneyListToField;
  using Engine::LoadSounds;
  using Engine::LoadWaveImage;
  using Engine::PlayFileSound;
  using Engine::PlayCaptioned;
  using Engine::PlayThrow;
  using Engine::PlaySpoken;
  using Engine::FollowCaption;
  using Engine::Captions;
  using Engine::sndCall;
  using Engine::sndShot;
  using Engine::sndClick;
  using Engine::sndThrow;
  using Engine::sndLand;
  using Engine::sndBump;
  using Engine::HideMouseCursor;
  using Engine::ShowMouseCursor;
  using Engine::CaptureMouse;
  using Engine::ReleaseMouse;
  using Engine::SetCursorOnView;
  using Engine::ShowMessage;
  using Engine::PhysicsTick;
};

}  // namespace play
