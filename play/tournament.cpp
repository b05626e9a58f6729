// The tournament: the five fields of the season in order, at each field a
// freshly planned list of presentations that every ticked shooter shoots in
// turn, the screens between shooters and between fields, and the score
// sheet at the end.
#include <algorithm>
#include <string>

#include "layout/sheet_layout.h"
#include "play/engine.h"
#include "play/play_math.h"

namespace play {

namespace {

constexpr int kFields = 5;
constexpr int kPlannedEntries = 10;
using layout::sheet::kNextStationBanner;   // "Next Station / Click to Continue..."
using layout::sheet::kShooterReadyBanner;  // "Shooter Ready / Click to Begin..."

bool IsPairFromOneTrap(int type) { return type == kSimultaneous || type == kTrailing; }

}  // namespace

bool Engine::RunTournament(const TournamentHooks& hooks) {
  const auto& allowed = ps_.allowedTypes;
  // The plan's kind draw could never end without a pair kind.
  if (std::none_of(allowed.begin() + kSimultaneous, allowed.begin() + kSingle, [](std::int16_t a) { return a == 1; }))
    return false;
  labels_.lblMode.SetCaption(kTournamentMode);
  ps_.abortTournament = 0;
  const std::int16_t single = ps_.allowedTypes[kSingle];
  ps_.allowedTypes[kSingle] = 0;  // a tournament throws pairs only
  ZeroCounters();
  const std::array<bool, kShooterCount> ticked = hooks.ticked ? hooks.ticked() : std::array<bool, kShooterCount>{};
  for (int field = 1; field <= kFields; ++field) {
    ShootField(field, ticked, hooks);
    ps_.playActive = 0;
    if (ps_.abortTournament != 0) break;
    if (field == kFields) break;  // the last field goes straight to the sheet
    AnnounceNextStation();
    // Escape here leaves at once: loading another field only to abandon it
    // would shoot nothing.
    if (ps_.abortTournament != 0) break;
    ps_.playActive = kTrue;
  }
  const int menuShooter = hooks.menuShooter ? hooks.menuShooter() : -1;
  if (menuShooter >= 0 && menuShooter < kShooterCount) ps_.currentShooter = static_cast<std::int16_t>(menuShooter);
  ps_.allowedTypes[kSingle] = single;
  ps_.abortTournament = 0;
  ps_.playActive = 0;
  ReleaseMouse();
  LeavePlayView();
  if (hooks.showSheet) hooks.showSheet();
  return true;
}

void Engine::ShootField(int field, const std::array<bool, kShooterCount>& ticked, const TournamentHooks& hooks) {
  PlanTourneyList();
  EnterField(field, hooks);
  if (ps_.trapCount <= 0) return;
  FitTourneyListToField();
  CalibrateSpeed();
  for (int i = 0; i < kShooterCount; ++i) {
    if (ticked[static_cast<std::size_t>(i)] && !ShootStationFor(i)) return;
  }
}

// The wipe, then the field loaded into the play view shown anew. A field without a
// trap cannot be shot: it is skipped with a word to the players (a field
// whose file failed has had its own message).
void Engine::EnterField(int field, const TournamentHooks& hooks) {
  if (hooks.menuLayer != nullptr && hooks.menuLayer->visible) {
    BlindsWipe(*hooks.menuLayer);
  } else if (picMain_.visible) {
    BlindsWipe(picMain_);  // between fields the play view is what shows
  }
  ps_.fieldNumber = static_cast<std::int16_t>(field);
  const bool loaded = LoadField();
  if (loaded && ps_.trapCount <= 0) {
    ShowMessage("Field " + std::to_string(field) + " has no traps.\r\nThe tournament goes on without it.");
  }
}

// One shooter's turn at the field; false when Escape ends the tournament.
bool Engine::ShootStationFor(int shooter) {
  ps_.currentShooter = static_cast<std::int16_t>(shooter);
  MoveWhosUp(shooter);
  ps_.playActive = 0;
  ps_.continueRequested = 0;
  AnnounceNextPlayer();
  if (ps_.abortTournament != 0) return false;
  ps_.playActive = kTrue;
  LoadSounds();  // this shooter's call
  ps_.stopRequested = 0;
  ps_.Shooter().penalty = 0;
  ps_.presentationHits = 1;  // the first reload plays the plain sound
  ps_.lastHitSwing = 0;
  ShootTournamentStation(ps_.roundSize == 50 ? 5 : 10);
  picMask_.ClearDrawing();  // this shooter's patterns and trails
  if (ps_.abortTournament != 0) return false;
  ps_.shellsLeft = 0;
  return true;
}

void Engine::PlanTourneyList() {
  const auto& allowed = ps_.allowedTypes;
  for (int k = 1; k <= kPlannedEntries; ++k) {
    Presentation& e = ps_.tourneyList[static_cast<std::size_t>(k)];
    e.firstTrap = static_cast<std::int16_t>(Floor(Random() * 4));
    do {
      e.type = static_cast<std::int16_t>(Floor(Random() * 5) + 1);
      platform_.DoEvents();
    } while (allowed[static_cast<std::size_t>(e.type)] != 1);
    e.secondTrap = IsPairFromOneTrap(e.type) ? e.firstTrap : static_cast<std::int16_t>(Floor(Random() * 4));
  }
}

void Engine::FitTourneyListToField() {
  const int traps = ps_.trapCount;
  if (traps <= 0) return;
  auto redraw = [&](std::int16_t& trap) {
    if (trap < 0 || trap >= traps) trap = static_cast<std::int16_t>(Floor(Random() * traps));
  };
  for (int k = 1; k <= kPlannedEntries; ++k) {
    Presentation& e = ps_.tourneyList[static_cast<std::size_t>(k)];
    redraw(e.firstTrap);
    if (IsPairFromOneTrap(e.type)) {
      e.secondTrap = e.firstTrap;
    } else {
      redraw(e.secondTrap);
    }
  }
}

void Engine::AnnounceNextPlayer() {
  SetCursorOnView(320, 200);
  CopyWorld();
  labels_.lblStatus.SetCaption("Next Player");
  labels_.lblFieldInfo[0].SetCaption("");
  caption_.assign(ps_.Shooter().TrimmedName());
  caption_.append(" is now Shooting");
  labels_.lblFieldInfo[1].SetCaption(caption_);
  Announce(kShooterReadyBanner);
}

void Engine::AnnounceNextStation() {
  SetCursorOnView(320, 200);
  CopyWorld();
  labels_.lblStatus.SetCaption("Next Station");
  if (ps_.fieldNumber < kFields) {
    labels_.lblFieldInfo[0].SetCaption("");
    caption_.assign(" Moving to Field ");
    caption_.append(NumberText(ps_.fieldNumber + 1).text);
    labels_.lblFieldInfo[1].SetCaption(caption_);
  }
  Announce(kNextStationBanner);
}

// The world and the stand with the banner, following the mouse, until a
// click (playActive is 0: it only clicks and asks to go on) or Escape. An
// Escape already pressed (during the calibration, say) ends the wait at
// once instead of needing a click as well.
void Engine::Announce(const plat::Rect& banner) {
  ps_.continueRequested = 0;
  do {
    platform_.DoEvents();
    Pan(false);
    CopyWorld();
    DrawStand();
    plat::BlitCopy(picWork_, Nearest(ps_.aimDX + 190.0f), Nearest(ps_.aimDY + 140.0f), picArt_, banner);
    PresentWork();
  } while (ps_.continueRequested != kTrue && ps_.abortTournament == 0);
  ps_.continueRequested = 0;
}

}  // namespace play
