// The tournament's driver: the fields in order, the shooters in turn, the
// screens between them.
#include "play/tournament.h"

#include <algorithm>
#include <string>

#include "layout/sheet_layout.h"
#include "play/play_draw.h"
#include "play/play_math.h"

namespace play {

namespace {

constexpr int kFields = 5;
constexpr int kPlannedEntries = 10;
using layout::sheet::kNextStationBanner;   // "Next Station / Click to Continue..."
using layout::sheet::kShooterReadyBanner;  // "Shooter Ready / Click to Begin..."

bool IsPairFromOneTrap(int type) { return type == kSimultaneous || type == kTrailing; }

}  // namespace

bool Tournament::Run(const TournamentHooks& hooks) {
  const auto& allowed = ps_.allowedTypes;
  // The plan's kind draw could never end without a pair kind.
  if (std::none_of(allowed.begin() + kSimultaneous, allowed.begin() + kSingle, [](std::int16_t a) { return a == 1; }))
    return false;
  labels_.lblMode.SetCaption(kTournamentMode);
  ps_.abortTournament = 0;
  const std::int16_t single = ps_.allowedTypes[kSingle];
  ps_.allowedTypes[kSingle] = 0;  // a tournament throws pairs only
  ZeroCounters(labels_, ps_);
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
  engine_.ReleaseMouse();
  engine_.LeavePlayView();
  if (hooks.showSheet) hooks.showSheet();
  return true;
}

void Tournament::ShootField(int field, const std::array<bool, kShooterCount>& ticked, const TournamentHooks& hooks) {
  PlanList();
  EnterField(field, hooks);
  if (ps_.trapCount <= 0) return;
  FitListToField();
  engine_.CalibrateSpeed();
  for (int i = 0; i < kShooterCount; ++i) {
    if (ticked[static_cast<std::size_t>(i)] && !ShootStationFor(i, hooks)) return;
  }
}

// The wipe, then the field loaded into the play view shown anew. A field without a
// trap cannot be shot: it is skipped with a word to the players (a field
// whose file failed has had its own message).
void Tournament::EnterField(int field, const TournamentHooks& hooks) {
  if (hooks.menuLayer != nullptr && hooks.menuLayer->visible) {
    engine_.BlindsWipe(*hooks.menuLayer);
  } else if (engine_.picMain().visible) {
    engine_.BlindsWipe(engine_.picMain());  // between fields the play view is what shows
  }
  ps_.fieldNumber = static_cast<std::int16_t>(field);
  const bool loaded = engine_.LoadField();
  if (loaded && ps_.trapCount <= 0) {
    engine_.ShowMessage("Field " + std::to_string(field) + " has no traps.\r\nThe tournament goes on without it.");
  }
}

// One shooter's turn at the field, kept as a round of its own; false when
// Escape ends the tournament.
bool Tournament::ShootStationFor(int shooter, const TournamentHooks& hooks) {
  ps_.currentShooter = static_cast<std::int16_t>(shooter);
  MoveWhosUp(engine_.Labels(), shooter);
  ps_.playActive = 0;
  ps_.continueRequested = 0;
  AnnounceNextPlayer();
  if (ps_.abortTournament != 0) return false;
  ps_.playActive = kTrue;
  engine_.LoadSounds();  // this shooter's call
  ps_.stopRequested = 0;
  ps_.Shooter().penalty = 0;
  ps_.presentationHits = 1;  // the first reload plays the plain sound
  ps_.lastHitSwing = 0;
  engine_.StartKeepingRound(RoundKind::kTournament, StationCount());
  ShootStation(StationCount());
  engine_.EndRound();
  if (hooks.stationEnded) hooks.stationEnded();
  engine_.picMask().ClearDrawing();  // this shooter's patterns and trails
  if (ps_.abortTournament != 0) return false;
  ps_.shellsLeft = 0;
  return true;
}

bool Tournament::PlayBackStation(const TournamentHooks& hooks) {
  KeptRound& kept = engine_.Round();
  labels_.lblMode.SetCaption(kTournamentMode);
  ps_.seasonNumber = kept.start.seasonNumber;
  ps_.currentShooter = kept.start.currentShooter;
  ps_.trapOverride = 0;
  if (hooks.menuLayer != nullptr && hooks.menuLayer->visible) engine_.BlindsWipe(*hooks.menuLayer);
  ps_.fieldNumber = kept.start.fieldNumber;
  if (!engine_.LoadField()) return false;
  ZeroCounters(labels_, ps_);
  engine_.StartPlayingBack();
  MoveWhosUp(labels_, ps_.currentShooter);
  ShowCounters(labels_, ps_, ps_.currentShooter);
  // As ShootStationFor leaves them for the station.
  ps_.abortTournament = 0;
  ps_.continueRequested = 0;
  ps_.playActive = kTrue;
  engine_.LoadSounds();  // this shooter's call
  ps_.stopRequested = 0;
  ps_.Shooter().penalty = 0;
  ps_.presentationHits = 1;
  ps_.lastHitSwing = 0;
  ShootStation(kept.start.stationCount);
  engine_.EndRound();
  ps_.abortTournament = 0;
  ps_.playActive = 0;
  engine_.ReleaseMouse();
  return true;
}

void Tournament::PlanList() {
  const auto& allowed = ps_.allowedTypes;
  for (int k = 1; k <= kPlannedEntries; ++k) {
    Presentation& e = ps_.tourneyList[static_cast<std::size_t>(k)];
    e.firstTrap = static_cast<std::int16_t>(Floor(Random() * 4));
    do {
      e.type = static_cast<std::int16_t>(Floor(Random() * 5) + 1);
      engine_.Yield();
    } while (allowed[static_cast<std::size_t>(e.type)] != 1);
    e.secondTrap = IsPairFromOneTrap(e.type) ? e.firstTrap : static_cast<std::int16_t>(Floor(Random() * 4));
  }
}

void Tournament::FitListToField() {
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

void Tournament::AnnounceNextPlayer() {
  engine_.SetCursorOnView(320, 200);
  CopyWorld(engine_.picWork(), engine_.picMask(), ps_);
  labels_.lblStatus.SetCaption("Next Player");
  labels_.lblFieldInfo[0].SetCaption("");
  caption_.assign(ps_.Shooter().TrimmedName());
  caption_.append(" is now Shooting");
  labels_.lblFieldInfo[1].SetCaption(caption_);
  engine_.Announce(kShooterReadyBanner, 190, 140);
}

void Tournament::AnnounceNextStation() {
  engine_.SetCursorOnView(320, 200);
  CopyWorld(engine_.picWork(), engine_.picMask(), ps_);
  labels_.lblStatus.SetCaption("Next Station");
  if (ps_.fieldNumber < kFields) {
    labels_.lblFieldInfo[0].SetCaption("");
    caption_.assign(" Moving to Field ");
    caption_.append(NumberText(ps_.fieldNumber + 1).text);
    labels_.lblFieldInfo[1].SetCaption(caption_);
  }
  engine_.Announce(kNextStationBanner, 190, 140);
}

}  // namespace play
