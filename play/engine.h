// The play engine: the play view picMain with its labels, the scene buffer
// picMask (the world), the work buffer picWork, the sprite sheet picArt, the
// six in-memory sounds, the play state, and every procedure that plays: the
// frame step, the gun, the reload, the speed calibration, the practice loop,
// the play keys and the mouse capture.
//
// One object owns all of it for the life of the program; the shell creates
// it once and passes its own pieces in through EngineHooks. Loops yield with
// Platform::DoEvents(), where the mouse handlers of picMain (wired here) and
// the key handlers (connected by the shell to Screen::onKeyPress/onKeyDown)
// run and only set the flags the loops read.
//
// Public is what the shell and the score sheet drive; the per-frame pieces
// (presentation set-up, release, frame step, reload) and the buffers are
// the engine's own, shared by its practice and tournament loops, and reached
// by the play tests through play/engine_test_access.h.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/ini_store.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/scene_buffer.h"
#include "platform/surface.h"
#include "platform/ui.h"
#include "play/play_state.h"
#include "play/presentation_record.h"
#include "play/settings_keys.h"

namespace play {

// What higher layers own and the engine needs to reach.
struct EngineHooks {
  // The menu layer picSelect: LoadField hides it and drops its picture.
  plat::Layer* menuLayer = nullptr;
  // The play keys changed the current shooter's gunSens: the options
  // screen's lblGunSens and hscGunSens follow.
  std::function<void(int gunSens)> gunSensChanged;
  // A presentation of a practice or tournament ended (and with it, when
  // record.endsRound, the round): the shooter's record takes it.
  std::function<void(const PresentationRecord& record)> presentationEnded;
};

// What a tournament needs from the screens around it.
struct TournamentHooks {
  // The positions taking part (the setup screen's chkTourney boxes).
  std::function<std::array<bool, kShooterCount>()> ticked;
  // The main menu's selected position (optName): the current shooter again
  // once the tournament is over; -1 keeps the current one.
  std::function<int()> menuShooter;
  // The screen the tournament is started from; wiped when it still shows.
  plat::Layer* menuLayer = nullptr;
  // Draws the tournament score sheet and shows it.
  std::function<void()> showSheet;
};

// The labels of picMain, at their places on the 640 x 480 play view.
struct PlayLabels {
  std::array<plat::Label, 2> lblFieldInfo;  // kind of presentation; traps and styles
  std::array<plat::Label, kShooterCount> lblShooting;
  plat::Label lblWhosUp;  // green marker beside the current shooter's row
  std::array<plat::Label, kShooterCount> lblClaysThrown;
  std::array<plat::Label, kShooterCount> lblClaysHit;
  plat::Label lblStatus;
  plat::Label lblMode;  // "Practice" or "Tournament"
};

inline constexpr std::string_view kPracticeMode = "Practice";
inline constexpr std::string_view kTournamentMode = "Tournament";

// The apparent width (world px) of a target's picture at its current size.
float TargetWidth(const ClayState& clay);

class Engine {
 public:
  // Sounds and pictures are opened in `folders.data`; field files and
  // field pictures are looked up with `folders.Find`. picMain is added to `screen` (hidden) and its mouse
  // handlers are wired to picMain_MouseMove/picMain_MouseDown.
  Engine(plat::Platform& platform, plat::Screen& screen, plat::IniStore& ini,
         plat::Folders folders, EngineHooks hooks = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Loads the sprite sheet "sprites.bmp" (712 x 1100) into picArt and the
  // frame "playview.bmp" (640 x 480) as picMain's picture. False when either
  // is missing or the wrong size (what failed stays black).
  bool LoadArt();
  // The same from pictures in memory (tests, benchmarks).
  void SetArt(const plat::Surface& sheet, const plat::Surface& frame);

  PlayState& State() { return ps_; }
  const PlayState& State() const { return ps_; }
  plat::Layer& picMain() { return picMain_; }
  const plat::Surface& picArt() const { return picArt_; }
  PlayLabels& Labels() { return labels_; }
  const std::string& DataFolder() const { return folders_.data; }

  // --- what the shell and the score sheet drive ----------------------------
  // A practice on `field` (1..5) for the current shooter: sounds, the wipe of
  // the menu layer, LoadField, all counters and their labels to 0, the
  // calibration, RunPractice, ReleaseMouse. Returns true when Escape ends it;
  // the caller then wipes picMain and shows the score sheet. False, with
  // nothing played, when the field did not load (its message was shown):
  // the caller leaves the play view and shows the menu again.
  bool PlayPractice(int field);
  // Leaving a play view: wipe picMain, hide it, remove the field picture.
  void LeavePlayView();
  // Moves lblWhosUp to the row of shooter `index`.
  void MoveWhosUp(int index);
  // Every ticked shooter in turn over the five fields of the season, each
  // meeting the same planned presentations at a field; the between-shooter
  // and between-field screens; Escape ends it after the step it is in. Single
  // is not thrown meanwhile. Ends with the mouse released, the play view
  // left and the score sheet shown through the hooks. False, and nothing
  // happens, when no pair kind is allowed.
  bool RunTournament(const TournamentHooks& hooks);
  // The play keys, wired by the shell to the Screen's key handlers.
  void Form_KeyPress(int keyAscii);
  void Form_KeyDown(int keyCode, int shift);
  // The venetian-blind wipe over `layer` (disabled meanwhile).
  void BlindsWipe(plat::Layer& layer);

  // --- the game pad (play/pad.cpp) ------------------------------------------
  // Wired by the shell to the Screen's pad handlers, as the keys are. The
  // stick aims (whichever of it and the mouse moved last); right trigger or
  // A fires and left trigger or X calls and mounts, as the mouse buttons do,
  // on the play view only; A answers the reload and the banners as a click
  // does; Start or B is Escape anywhere.
  void Pad_Connection(bool connected);
  void Pad_Stick(float x, float y);
  void Pad_Button(plat::PadButton button, bool down);

  // The program's title, for message boxes.
  static constexpr std::string_view kTitle = "Pellory";

 protected:
  // The pieces of play below are reached by the engine itself and, through
  // play/engine_test_access.h, by the play tests and benchmarks alone.
  LoopState& Loop() { return loop_; }
  plat::SceneBuffer& picMask() { return picMask_; }
  plat::Surface& picWork() { return picWork_; }
  EngineHooks& Hooks() { return hooks_; }

  // --- field and a practice run from the menu ------------------------------
  // Reads the field file and picture of seasonNumber/fieldNumber into traps,
  // trapCount and picMask; hides the menu layer and shows picMain first. A
  // failure shows the field's message box; false then.
  bool LoadField();

  // --- shooters and labels -----------------------------------------------
  // lblClaysThrown(i) and lblClaysHit(i) show the shooter's counters.
  void ShowCounters(int index);
  // thrown, hit, warnings and penalty of all four shooters to 0, and their
  // counters on the play view.
  void ZeroCounters();

  // --- the clay slots ---------------------------------------------------------
  void ResetEffects();
  void ResetTargets();
  void FreezeTargets();
  void LoadFirstTarget(int trap, bool jitter);
  void LoadRabbit(int trap);
  void LoadSecondTarget(int trap, int type);
  void SetSizeRow(int slot, int trap);
  void FinishTarget(int slot, bool landed = false);

  // --- one frame ---------------------------------------------------------------
  // Loop start shared by the practice and station loops: gun up, effects
  // parked, world copied, flags and loop state reset, tick clocks set.
  void StartLoop();
  // Presentation set-up pieces shared by both loops.
  void WriteFirstTrapCaption();   // SetSizeRow(0) and lblFieldInfo(1) = the first trap
  // Slot 1 and secondTrap by presentationType, and pairPresentation; a
  // Report takes its second trap from `reportSecondTrap`.
  void LoadSecondByKind(int reportSecondTrap);
  void AppendSecondTrapCaption(); // SetSizeRow(1) and the second trap appended
  // The release after the call and the Trailing pair's delayed throw.
  void ReleaseStep();
  void TrailingStep();
  // Composes, presents and pans one frame; kickHeight 280 in practice, 260
  // in a tournament.
  void FrameStep(int kickHeight);
  void DrawStand();
  // Copies the world at the view origin into picWork.
  void CopyWorld();
  // picWork to picMain at (20, 30), then the platform's present.
  void PresentWork();
  // scrollX/Y += aim (+ kick when `withKick`), clamped to the world.
  void Pan(bool withKick);

  // --- the gun --------------------------------------------------------------
  void picMain_MouseMove(int button, int shift, float x, float y);
  void picMain_MouseDown(int button, int shift, float x, float y);
  void ShowWarning();
  void ShowPenalty();
  // Draws the gun and resolves a pending shot; true when it resolved one.
  bool GunStep(int kickHeight);
  void TestShotOnClay(int slot, float shotPointX, float shotPointY, int clayX, int clayY);
  // The lowered gun of the reload and the closing second, 194 x 230 at
  // (aimDX + 176, gunHeight + aimDY).
  void DrawLoweredGun();
  // Hint lines to both traps and the choke circle at the bead.
  void DrawHintLines();

  // --- reload, calibration, practice -------------------------------------
  void SetTraps();
  void CalibrateSpeed();
  void RunPractice();

  // --- tournament ---------------------------------------------------------------
  // One shooter's station: entries 1..count of tourneyList, the closing
  // second with the gun lowered, and the cheer for a station broken clean.
  // The caller has loaded the field, calibrated, loaded the shooter's sounds
  // and cleared stopRequested and the penalty. Returns with both clay slots
  // idle; playActive is left as it is.
  void ShootTournamentStation(int count);
  // The waits between shooters ("Shooter Ready") and between fields ("Next
  // Station"): until a click on the play view or Escape.
  void AnnounceNextPlayer();
  void AnnounceNextStation();
  // Draws the ten entries of tourneyList for the next field: traps 0..3
  // whatever the field has, kinds among the allowed ones.
  void PlanTourneyList();
  // A planned trap the loaded field does not have is drawn again among the
  // traps it has, once for the field, so every shooter still meets the same
  // list. Needs trapCount > 0.
  void FitTourneyListToField();

  // --- sounds -----------------------------------------------------------------
  void LoadSounds();
  void LoadWaveImage(const std::string& path, plat::SoundBuffer& buffer);
  // A sound file of the program folder by bare name, without waiting; a
  // missing file plays the default sound when `allowDefault`.
  void PlayFileSound(const std::string& name, plat::IfPlaying rule, bool allowDefault);
  plat::SoundBuffer sndCall, sndShot, sndClick, sndThrow, sndLand, sndBump;

  // --- keys and the cursor -----------------------------------------------
  void HideMouseCursor();
  void ShowMouseCursor();
  void CaptureMouse();
  void ReleaseMouse();
  // Puts the cursor at (x, y) of picMain. The mouse move that brings it
  // there aims as any other, except while a pad is connected: then the
  // stick keeps the aim (a pad player's view does not drift off because the
  // game moved the hidden pointer).
  void SetCursorOnView(int x, int y);
  // A message box titled kTitle.
  void ShowMessage(const std::string& text);
  void PhysicsTick(int slot);  // ten times a second: drag, gravity, size row

 private:
  void SetSheet(const plat::Surface& sheet);  // picArt, and the texts' fallback face
  void SetUpLabels();
  void ShowThrown();
  void ThrowSecondNow();
  void NewPracticePresentation();
  void LoadPracticeTargets();
  void ChoosePracticeKind();
  // One frame of a clay's flight; the trail dot only when `drawTrail` and
  // the shooter's trails aid is on (the calibration run draws none).
  void FlyClay(int slot, bool drawTrail);
  void FlyRabbit(int slot);
  void DrawChips();
  void AnimatePuff(int slot);
  void DrawLocators();
  void DrawTrapSign(int trap);
  void DrawSpentShell();
  void PanWithEdgeSound();
  void WaitingTimeSound();
  void EarlyMount();
  void Fire();
  void Call();
  void Hold(const plat::Rect& banner);
  void ReloadPass(int gunChange, int limit);
  void RefereeSound();
  // The marks of one shot on the world: pattern, shot point, and the ring at
  // a clay point (world px).
  void DrawShotPattern(float px, float py, int clayX, int clayY);
  void NoteShot(const std::array<ShotNote, 2>& notes);
  // The coach's words for the presentation just ended into lblStatus; false
  // when there is nothing to say (no missed target shot at, or the shooter's
  // shot patterns are off). Forgets the presentation's shots either way.
  bool CoachAfterMiss();
  int ViewX(float wx) const;
  int ViewY(float wy) const;
  void CalibrationFrame();
  double TimeCalibrationFrames();
  void NewStationPresentation(int& presentationIndex, int count);
  void LoadStationTargets(const Presentation& entry);
  void CheerPerfectStation(int count);
  void ShootField(int field, const std::array<bool, kShooterCount>& ticked, const TournamentHooks& hooks);
  bool ShootStationFor(int shooter);
  void EnterField(int field, const TournamentHooks& hooks);
  void Announce(const plat::Rect& banner);
  void ChangeGunSens(int delta);
  // The move to a SetCursorOnView point arrived: true when a connected pad's
  // stick keeps the aim, so the move sets nothing.
  bool WarpLeavesStickAim(float x, float y);
  // Stores one profile field of the current shooter under its key.
  void WriteShooterSetting(std::int16_t ShooterSlot::*member);
  double Random();  // one draw of the platform generator, [0, 1)
  // The shooter's record (play/presentation_record.cpp): a presentation set
  // up is opened; at its end (the next reload, or the loop's end) it is
  // reported through presentationEnded.
  void OpenRecord();
  void CloseRecord(bool endsRound);

  plat::Platform& platform_;
  plat::Screen& screen_;
  plat::IniStore& ini_;
  plat::Folders folders_;
  EngineHooks hooks_;

  PlayState ps_;
  LoopState loop_;
  plat::Layer picMain_{"picMain", 640, 480};
  plat::SceneBuffer picMask_;
  plat::Surface picWork_{kViewWidth, kViewHeight};
  plat::Surface picArt_{712, 1100};
  PlayLabels labels_;
  std::string caption_;  // scratch for label texts, reused
  plat::Point pendingWarp_{-1, -1};  // picMain point of a SetCursorOnView whose move has not come yet
  std::array<std::string, 2> ambiencePaths_;  // a1.wav, a2.wav
  RecordTally tally_;
};

}  // namespace play
