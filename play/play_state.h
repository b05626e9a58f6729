// The play variables of the game's main window: the clay slots and their
// break effects, the four shooter positions and every flag and counter the
// play loops, the mouse and key handlers and the shell share. Plain records
// in fixed-size arrays; nothing here allocates after construction.
//
// Conventions: flags are 16-bit, -1 for true and 0 for false; counters and
// codes are 16-bit signed; positions and speeds are 32-bit floats in world
// pixels (the 1600 x 800 field picture, y down); totals are 32-bit. Clock
// values are doubles in seconds of the platform's monotonic clock, which never
// wraps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/field_file.h"
#include "layout/screen_layout.h"
#include "play/coach.h"
#include "play/pad.h"

namespace play {

constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

constexpr int kShooterCount = 4;
constexpr int kNameLength = 50;
constexpr int kNameChars = 25;  // characters of a name that are kept and shown

// The view: a 600 x 340 window of the world shown at (20, 30) of picMain.
constexpr int kViewWidth = layout::screen::kView.w, kViewHeight = layout::screen::kView.h;
constexpr int kViewLeft = layout::screen::kView.x, kViewTop = layout::screen::kView.y;
constexpr float kMaxScrollX = 1000, kMaxScrollY = 460;

// Kinds of presentation (`presentationType`).
enum PresentationType : std::int16_t {
  kSimultaneous = 1,  // two clays from one trap, thrown together
  kTrailing = 2,      // two clays from one trap, the second 0.1 to 1.1 s later
  kReport = 3,        // the second (any trap) at the first shot or when the first finishes
  kFurAndFeather = 4, // a Report opened by the rabbit on a Fur and Feather trap
  kSingle = 5,        // one clay
};
// The caption of lblFieldInfo(0) for a kind 1..5; empty for any other code.
std::string_view PresentationCaption(int code);
inline constexpr std::string_view kOverrideCaption = " Trap OverRide";
// " - Incoming ", " - Going Away ", " - Crossing "; empty for other codes.
std::string_view FlightStyleCaption(int code);

// Clay slot states (`ClayState::state`).
enum ClayStage : std::int16_t {
  kIdle = 0,
  kLoaded = 1,    // waiting for its release
  kInFlight = 2,
  kBroken = 3,    // its puff is playing
  kFinished = 4,  // lost, landed, out of the world, or a Single's unused slot
};

// One clay slot.
struct ClayState {
  std::int16_t state = kIdle;
  float x = 0;        // world x of the sprite's left edge
  float y = 0;        // world y of the sprite's top edge
  float vy = 0;       // px per frame, + is up (y decreases by vy each frame)
  float vx = 0;       // px per frame, + is right
  float dragX = 0;    // added to vx at every physics tick
  float gravity = 0;  // subtracted from vy at every tick (the rabbit: every frame)
  std::int16_t spriteX = 0;  // sheet x of the clay colour (or rabbit picture)
  std::int16_t sizeRow = 0;  // 0 (largest) .. 30 (smallest) within the spin block
  std::int16_t reserved = 0;
  std::int16_t sizeStep = 0;  // -6, 0 or +6, added to sizeRow every tenth tick
  std::int16_t groundY = 0;   // world y of the ground line under this flight
  std::int16_t isRabbit = kFalse;
};

// One break puff or one chip.
struct EffectSprite {
  std::int16_t state = 0;  // 2 = animating (puffs only); anything else idle
  std::int16_t x = 0;      // world, top-left of the sprite
  std::int16_t y = 0;
  float dy = 0;  // px per frame
  float dx = 0;
  float reserved = 0;
  float frame = 0;  // puffs: 0 at the break, shown as frame floor(frame)
};
constexpr std::int16_t kAnimating = 2;

// One planned presentation of a tournament field.
struct Presentation {
  std::int16_t firstTrap = 0;   // 0..3
  std::int16_t secondTrap = 0;  // 0..3; firstTrap for Simultaneous and Trailing
  std::int16_t type = 0;        // PresentationType
};

// One shooter position (0..3). The settings key of each member is noted.
struct ShooterSlot {
  std::array<char, kNameLength> name = BlankName();  // "Name", space padded
  std::int16_t gunSens = 8;       // "Gun", 5..80, divisor of the aim rate
  std::int16_t choke = 8;         // "Choke", pattern half-side in world px
  std::int16_t voiceGender = 0;   // "VoiceGender", 0 or 1
  std::int16_t voiceCommand = 0;  // "VoiceCommand", 0..2
  std::int16_t reserved1 = 0;
  std::int16_t patterning = 0;    // "Patterning": draw shot patterns on the world
  std::int16_t tracking = 0;      // "Tracking": clay trails and the aim track
  std::int16_t hintLine = 0;      // "HintLine": lines to the traps and the choke circle
  std::int16_t trapHint = 0;      // "TrapHint": trap locators while waiting for the call
  std::int16_t invertY = 1;       // "InvertY", +1 or -1
  std::int16_t autoclear = 0;     // "Autoclear": clear the world's drawing at each reload
  std::int16_t skill = 0;         // "Skill"
  std::int16_t reserved2 = 0;
  std::int16_t reserved3 = 0;
  std::int32_t thrown = 0;  // targets thrown in the current practice run or tournament
  std::int32_t hit = 0;     // targets broken in the same span
  std::string classRating;  // "D" .. "AA"
  std::int16_t warnings = 0;  // early mounts in the current run or tournament
  std::int16_t penalty = 0;   // non-zero: the next break does not count

  // Stores `text` padded with blanks (cut at 50 characters).
  void SetName(std::string_view text);
  // The name without its surrounding blanks.
  std::string TrimmedName() const;
  static std::array<char, kNameLength> BlankName();
};

// Everything the play code remembers between frames. All zero when the game
// starts unless noted.
struct PlayState {
  // View and aim.
  float scrollX = 0, scrollY = 0;  // view origin, 0..1000 and 0..460
  float aimDX = 0;                 // pan per frame: (mouse x - 300) / gunSens, or the stick's
  float aimDY = 0;                 // (mouse y - 170) / gunSens * invertY, or the stick's
  float kickX = 0;                 // follow-through after a shot, decays by kickXStep
  std::int16_t kickXStep = 0;
  std::int16_t kickY = 0;          // recoil, decays by kickYStep
  std::int16_t kickYStep = 0;

  // The game pad.
  std::int16_t padConnected = 0;  // -1 while a pad is connected
  std::int16_t stickAims = 0;     // -1: the stick moved after the mouse; aimDX/aimDY are its
  AimRates stickAim;              // the stick's aim at its last reading, px per frame

  // Gun and shot.
  std::int16_t gunHeight = 0;   // gun sprite y before the aim offset
  std::int16_t gunDown = 0;     // 1 down, 0 mounted
  std::int16_t shellsLeft = 0;
  std::int16_t shotFired = 0;   // 1: resolve a shot in the next frame
  float shotX = 0, shotY = 0;   // view origin plus aim at the click

  // The presentation in progress.
  std::int16_t presentationType = 0;
  std::int16_t firstTrap = 0, secondTrap = 0;
  std::int16_t pairPresentation = 0;   // 0 one target, 1 two
  std::int16_t presentationStage = 0;  // 0 waiting, 1 called, +1 per finished target
  std::int16_t releasePending = 0;     // -1 from the call until the trap fires
  double releaseTime = 0;              // clock at which the trap fires
  std::int16_t presentationHits = 0;   // breaks since the last call
  float lastHitSwing = 0;              // aimDX at the last break; 0 when a target is lost
  std::int16_t trapOverride = 0;       // practice: 0 random, 1..4 a Single from that trap
  std::int16_t stationStartHits = 0;

  // Clay slots and effects.
  std::array<ClayState, 2> clay{};
  std::array<std::int16_t, 2> tickCount{};
  std::array<double, 2> tickTime{};  // clock of each slot's last physics tick
  std::array<EffectSprite, 2> breakPuffs{};
  std::array<EffectSprite, 3> fragments{};
  std::array<ShotNote, 2> shotNotes{};  // per clay slot, since the last reload
  float speedFactor = 1;  // seconds the 45-frame calibration took
  float speedTweak = 45;  // "Tweak"

  // Field, shooters, flow.
  std::array<fld::TrapRecord, fld::kMaxTraps> traps{};
  std::int16_t trapCount = 0;
  std::int16_t fieldNumber = 1;  // 1..5
  std::int16_t seasonNumber = 0;
  std::int16_t currentShooter = 0;  // 0..3
  std::array<Presentation, 11> tourneyList{};  // entries 1..10
  std::array<std::int16_t, 6> allowedTypes{};  // entries 1..5; exactly 1 = allowed
  std::int16_t roundSize = 50;
  std::int16_t playActive = 0;
  std::int16_t stopRequested = 0;
  std::int16_t continueRequested = 0;
  std::int16_t abortTournament = 0;

  std::array<ShooterSlot, kShooterCount> shooters{};

  ShooterSlot& Shooter() { return shooters[static_cast<std::size_t>(currentShooter & 3)]; }
  const ShooterSlot& Shooter() const { return shooters[static_cast<std::size_t>(currentShooter & 3)]; }
};

// State of one run of a play loop, set when the loop starts.
struct LoopState {
  std::int16_t spinRow = 172;      // sheet row of the spin block: 172, 208, 244
  std::int16_t locatorRadius = 0;  // radius of the trap-locator rings
  std::int16_t hullFrame = 0;      // spent-shell animation, 0 = none
  float trailingDelay = 0;         // s after releaseTime for a Trailing second target
  std::int16_t edgeState = 0;      // side-edge sound: 0 unarmed, 2 armed, 1 hit, 3 played
};

}  // namespace play
