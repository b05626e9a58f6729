// The play engine: the play view picMain with its labels and the captions
// of its sounds (play/sound_captions.h), the scene buffer picMask (the
// world), the work buffer picWork, the sprite sheet picArt, the six
// in-memory sounds, the play state, and the frame of play built from the
// physics over PlayState (play/targets.h, play/shot.h) and the drawing
// (play/play_draw.h).
//
// One object owns all of it for the life of the program; the shell creates
// it once and passes its own pieces in through EngineHooks. Loops yield with
// Yield(), which pumps the platform's events, where the mouse handlers of
// picMain (wired here), the pad's and the key handlers (connected by the
// shell to the Screen) run and only record the frame's input; Yield then
// takes that FrameInput. The practice loop is the engine's own; a
// tournament (play/tournament.h) drives the same public pieces.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "formats/ini_store.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "play/scene_buffer.h"
#include "raster/surface.h"
#include "gui/ui.h"
#include "play/controls.h"
#include "play/frame_input.h"
#include "play/presentation_tape.h"
#include "play/round_file.h"
#include "play/play_state.h"
#include "play/presentation_record.h"
#include "play/settings_keys.h"
#include "play/sound_captions.h"
#include "layout/picture_sizes.h"

namespace play {

// What higher layers own and the engine needs to reach.
struct EngineHooks {
  // The menu layer picSelect: LoadField hides it and drops its picture.
  plat::Layer* menuLayer = nullptr;
  // The play keys changed the current shooter's gunSens: the options
  // screen's lblGunSens and hscGunSens follow.
  std::function<void(int gunSens)> gunSensChanged;
  // A presentation watched again reached its end (or was stopped): called
  // with the replayed state still in place, before the reload's comes back.
  std::function<void()> replayEnded;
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
  // A shooter's station is over (the engine's Round() holds it, kept whole
  // when it was kept): the shell saves it.
  std::function<void()> stationEnded;
};

// A practice or a tournament station kept from its start (its field
// loaded, its speed calibrated) to its end, or one to be played back.
struct KeptRound {
  // About 24 minutes of play at 45 frames a second; a longer round is not
  // kept.
  static constexpr std::size_t kMaxFrames = 1u << 16;
  bool keep = false;      // the next rounds are kept (their times on the round's grid)
  bool playBack = false;  // the next practice (or Tournament::PlayBackStation) plays `start` and `tape` back instead
  RoundStart start;
  PresentationTape tape{kMaxFrames};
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

// Moves lblWhosUp to the row of shooter `index` (0..3).
void MoveWhosUp(PlayLabels& labels, int index);

inline constexpr std::string_view kPracticeMode = "Practice";
inline constexpr std::string_view kTournamentMode = "Tournament";

// The six sounds the play loops play from memory.
struct PlaySounds {
  plat::SoundBuffer sndCall, sndShot, sndClick, sndThrow, sndLand, sndBump;
};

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
  LoopState& Loop() { return loop_; }
  plat::Platform& Platform() { return platform_; }
  plat::Layer& picMain() { return picMain_; }
  const plat::Surface& picArt() const { return picArt_; }
  play::SceneBuffer& picMask() { return picMask_; }
  plat::Surface& picWork() { return picWork_; }
  PlayLabels& Labels() { return labels_; }
  PlaySounds& Sounds() { return sounds_; }
  SoundCaptions& Captions() { return captions_; }
  EngineHooks& Hooks() { return hooks_; }
  // The shooter's record of the presentation in play (play/presentation_record.h).
  PresentationRecorder& Recorder() { return recorder_; }

  // --- what the shell and the score sheet drive ----------------------------
  // A practice on `field` (1..5) for the current shooter: sounds, the wipe of
  // the menu layer, LoadField, all counters and their labels to 0, the
  // calibration, the practice loop, ReleaseMouse. Returns true when Escape
  // ends it; the caller then wipes picMain and shows the score sheet. False,
  // with nothing played, when the field did not load (its message was
  // shown): the caller leaves the play view and shows the menu again.
  bool PlayPractice(int field);
  // Leaving a play view: wipe picMain, hide it, remove the field picture.
  void LeavePlayView();
  // The play keys, wired by the shell to the Screen's key handlers: each
  // runs the action its key is bound to (Controls()). They act at once and
  // are noted in the frame's input.
  void Form_KeyPress(int keyAscii);
  void Form_KeyDown(int keyCode, int shift);
  // Which key, mouse button and pad buttons set off each play action; the
  // classic controls until the shell sets the stored ones.
  Bindings& Controls() { return bindings_; }
  // The venetian-blind wipe over `layer` (disabled meanwhile).
  void BlindsWipe(plat::Layer& layer);

  // --- the game pad (play/pad.cpp) ------------------------------------------
  // Wired by the shell to the Screen's pad handlers, as the keys are. The
  // stick aims (whichever of it and the mouse moved last); each button runs
  // the action it is bound to (Controls()): by default right trigger or A
  // fires and left trigger or X calls and mounts, as the mouse buttons do,
  // on the play view only, and Start or B is Escape anywhere. A answers the
  // reload and the banners as a click does.
  void Pad_Connection(bool connected);
  void Pad_Stick(float x, float y);
  void Pad_Button(plat::PadButton button, bool down);

  // --- the pieces a play loop is made of ------------------------------------
  // Reads the field file and picture of seasonNumber/fieldNumber into traps,
  // trapCount and picMask; hides the menu layer and shows picMain first. A
  // failure shows the field's message box; false then.
  bool LoadField();
  // The current shooter's call and the five common sounds, from the files.
  void LoadSounds();
  // Times 45 frames and scales every per-frame motion by it (speedFactor);
  // notes the rate in the settings.
  void CalibrateSpeed();
  // Loop start shared by the practice and station loops: gun up, effects
  // parked, world copied, flags and loop state reset, tick clocks set.
  void StartLoop();
  // Both slots for a presentation of ps.presentationType from ps.firstTrap,
  // with the captions; a Fur and Feather becomes a Report opened by the
  // rabbit when the trap throws one. A `planned` (tournament) presentation's
  // first target leaves up to one unit faster or slower across; a practice
  // trap override throws the rabbit from its trap when it can. A Report's
  // second trap is `reportTrap`, or drawn among the field's when it is -1.
  void LoadTargets(bool planned, int reportTrap);
  // The release after the call and the Trailing pair's delayed throw.
  void ThrowStep();
  // Composes, presents and pans one frame; kickHeight 280 in practice, 260
  // in a tournament.
  void FrameStep(int kickHeight);
  // The reload between presentations: the coach or "Reloading...", the gun
  // down, the referee, the gun up.
  void SetTraps();
  // One frame of the reload: the gun moves by gunChange (down only while
  // above `limit`), drawn lowered; the view follows the aim and the kick.
  void ReloadPass(int gunChange, int limit);
  // The world, the stand and `banner` at (aim + x, aim + y), following the
  // aim, until a click (playActive 0) or Escape (abortTournament).
  void Announce(const plat::Rect& banner, float x, float y);
  // picWork to picMain at (20, 30), then the platform's present.
  void PresentWork();
  // Pumps the platform's events and takes the frame's input (the presses
  // the handlers noted, the aim, the frame's time).
  void Yield();
  // The time of the frame the loops are in, s of the platform clock, read
  // after each yield and each present: what the release, the ticks, the
  // call and the timed waits of play measure by.
  double Now() const { return now_; }
  // The practice kept last, or the one the next PlayPractice plays back:
  // at normal speed, Space pausing it, an arrow key stepping a paused one a
  // frame, Escape ending it; at its end the score sheet shows as after play.
  KeptRound& Round() { return round_; }
  // The pieces of keeping a round and of playing one back, which
  // PlayPractice and a tournament's station put round their loops.
  // With Round().keep, starts keeping the round from the present state
  // (field loaded, speed calibrated, counters and flags set for the loop).
  void StartKeepingRound(RoundKind kind, int stationCount);
  // Puts Round().start over the loaded field, the generator and the clock,
  // and takes every frame and time reading from Round().tape from now on.
  void StartPlayingBack();
  // The round's loop is over: what was kept is complete, a play back ends.
  void EndRound();
  // A kept round is being played back: play changes nothing outside it
  // (no record, no settings).
  bool PlayingBack() const { return playingRound_; }
  // A press of the gun (kFirePress, kCallPress, with kFromPad) acted on now.
  void Press(std::uint8_t code);
  // Starts keeping the presentation just set up (after LoadTargets), to be
  // watched again in the reload after it: R or the pad's Y there plays it
  // at a quarter of its speed, with trails and patterns, until its end or
  // any click or key.
  void KeepPresentation();

  // --- the cursor, sounds and boxes ------------------------------------------
  void CaptureMouse();
  void ReleaseMouse();
  // Puts the cursor at (x, y) of picMain. The mouse move that brings it
  // there aims as any other, except while a pad is connected: then the
  // stick keeps the aim (a pad player's view does not drift off because the
  // game moved the hidden pointer).
  void SetCursorOnView(int x, int y);
  // A sound file of the program folder by bare name, without waiting, at
  // `group`'s volume; a missing file plays the default sound when
  // `allowDefault`. A remark or cheer is captioned with its words
  // (fld::SpokenWords).
  void PlayFileSound(const std::string& name, plat::IfPlaying rule, bool allowDefault, plat::SoundGroup group);
  // A message box titled kTitle.
  void ShowMessage(const std::string& text);

  // The program's title, for message boxes.
  static constexpr std::string_view kTitle = "Pellory";

 protected:
  // Reached by the engine and, through play/engine_test_access.h, by the
  // play tests alone.
  // The gun of the frame: risen, lowered or fired, drawn, and a pending
  // shot resolved with its marks and counters; true when it resolved one.
  bool GunStep(int kickHeight);
  void picMain_MouseMove(int button, int shift, float x, float y);

 private:
  void SetSheet(const plat::Surface& sheet);  // picArt, and the texts' fallback face
  // One frame of the clays and puffs; trails only when `trails` and the
  // shooter's trails aid is on (the calibration run draws none).
  void FlyTargets(bool trails);
  // Between presentations and on the banners any button goes on; in play
  // the button runs the action it is bound to.
  void picMain_MouseDown(int button, int shift, float x, float y);
  // A bound action set off live: the gun's (on the play view in play only)
  // noted for after the pump, the others acted on at once through
  // ApplyPlayKey; either way noted in the frame's input.
  void TakeAction(Action action, bool fromPad);
  // `action` is Watch Again and the reload after a miss awaits it: asks for
  // the replay. False for any other action or moment, where the input goes
  // on as its other uses would have it.
  bool WatchAgainAsked(std::optional<Action> action);
  // Two seconds with the banner over the view; the view follows the mouse and
  // shots still resolve, clays neither move nor show.
  void Hold(const plat::Rect& banner);
  void CalibrationFrame();
  // Plays the kept presentation again over its start; the live play is put
  // back after it, and the time it took does not count as play time.
  void WatchAgain();
  // now_ from the platform clock, less the time replays held play; on the
  // round's grid while a round is kept.
  void ReadClock();

  plat::Platform& platform_;
  plat::Screen& screen_;
  plat::IniStore& ini_;
  plat::Folders folders_;
  EngineHooks hooks_;

  PlayState ps_;
  LoopState loop_;
  plat::Layer picMain_{"picMain", layout::kScreenWidth, layout::kScreenHeight};
  play::SceneBuffer picMask_;
  plat::Surface picWork_{kViewWidth, kViewHeight};
  plat::Surface picArt_{layout::kSheetWidth, layout::kSheetHeight};
  PlayLabels labels_;
  PlaySounds sounds_;
  SoundCaptions captions_{platform_, ps_};  // after labels_: its band lies over them
  FrameInput input_;    // the frame being filled: the keys the handlers acted on
  FrameInput pending_;  // gun presses noted by the handlers, acted on after the pump
  FrameInput taken_;    // the frame the last Yield took
  double now_ = 0;      // Now()
  double held_ = 0;     // s the clock ran while a presentation was watched again
  PresentationTape tape_;
  bool watchable_ = false;       // the reload follows a kept presentation with a miss
  bool watchRequested_ = false;  // the Watch Again action asked for it
  bool replaying_ = false;       // the frames come from *source_; live input only steers the replay
  bool playingRound_ = false;    // the replay is a kept round (else a presentation watched again)
  bool paused_ = false, stepping_ = false;  // a kept round's replay held, or let on by a frame
  const PresentationTape* source_ = &tape_;
  KeptRound round_;
  bool replayStop_ = false;
  bool pendingEscape_ = false;   // Escape came during a replay: it acts once the play is back
  std::size_t frameAt_ = 0, timeAt_ = 0;  // next frame and time reading of tape_
  std::string caption_;  // scratch for label texts, reused
  plat::Point pendingWarp_{-1, -1};  // picMain point of a SetCursorOnView whose move has not come yet
  std::array<std::string, 2> ambiencePaths_;  // a1.wav, a2.wav
  Bindings bindings_;
  PresentationRecorder recorder_;
};

// The labels' pieces of play, over the engine's state.
// lblClaysThrown(i) and lblClaysHit(i) show shooter i's counters.
void ShowCounters(PlayLabels& labels, const PlayState& ps, int index);
// thrown, hit, warnings and penalty of all four shooters to 0, and their
// counters on the play view.
void ZeroCounters(PlayLabels& labels, PlayState& ps);
// lblFieldInfo(1): the first trap and its flight style, and the second
// trap's appended for a pair; the slots' size rows by the same traps.
void WriteTrapCaptions(PlayLabels& labels, PlayState& ps, std::string& scratch);
// What the action of a play key or pad button does to play: live with the
// settings `ini` (the action's settings written, the frame-rate box shown),
// or in a replay without (nullptr: play alone changes). The gun's actions,
// Call and Fire, are presses (Engine::Press) and do nothing here.
void ApplyPlayKey(Engine& engine, plat::IniStore* ini, Action action);

}  // namespace play
