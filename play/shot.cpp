/*
 * Runs the gun's side of a presentation on PlayState. CallTargets arms two shells and schedules
 * the trap. FireBarrel records a shot point and a recoil kick, and ResolveShot later tests that
 * point against both clay slots through TestShotOnClay and keeps one note for the coach. Pan moves
 * the view by the aim and any kick, and DecayKick then shrinks the kick by one unit a frame.
 * Random draws come from rng in the order the calls make them.
 */
#include "play/shot.h"

#include "play/play_math.h"
#include "play/targets.h"

namespace play {

namespace {

// The shot counts against the target it broke, else the one it passed
// nearest in that target's widths.
void NoteShot(PlayState& ps, const std::array<ShotNote, 2>& notes) {
  // at stays -1 until a slot with a taken note is seen; slots whose clay was not in flight are
  // skipped.
  int at = -1;
  for (int slot = 0; slot < 2; ++slot) {
    const ShotNote& n = notes[static_cast<std::size_t>(slot)];
    if (n.taken == 0) continue;
    const ShotNote* best = at < 0 ? nullptr : &notes[static_cast<std::size_t>(at)];
    // A hit outranks a miss. Between two hits or two misses, the smaller MissInWidths wins, and a
    // tie keeps slot 0 because the comparison is strict.
    if (best == nullptr || n.hit > best->hit || (n.hit == best->hit && MissInWidths(n) < MissInWidths(*best)))
      at = slot;
  }
  // With no clay in flight nothing is written. Only the chosen slot's entry in shotNotes changes,
  // so the other keeps its earlier note.
  if (at >= 0) ps.shotNotes[static_cast<std::size_t>(at)] = notes[static_cast<std::size_t>(at)];
}

}  // namespace

void CallTargets(PlayState& ps, double now, plat::Random& rng) {
  ps.presentationHits = 0;
  ps.presentationStage = 1;
  ps.shellsLeft = 2;
  // For example, a draw of 0.5 at now = 10 s sets the release for 11.5 s.
  ps.releaseTime = now + rng.Next() * 3;
  ps.releasePending = kTrue;
}

bool MountEarly(PlayState& ps) {
  ShooterSlot& s = ps.Shooter();
  ps.gunDown = 0;
  // From the fourth early mount on, every further one also sets the penalty and returns true.
  s.warnings = static_cast<std::int16_t>(s.warnings + 1);
  if (s.warnings < 4) return false;
  s.penalty = 1;
  return true;
}

FireResult FireBarrel(PlayState& ps, plat::Random& rng) {
  if (ps.shellsLeft <= 0) return FireResult::kEmpty;
  ps.shotFired = 1;
  ps.shotX = ps.scrollX + ps.aimDX;
  ps.shotY = ps.scrollY + ps.aimDY;
  ps.kickX = static_cast<float>(Floor(ps.aimDX));
  // Floor(r * 10) is 0 to 9, so the kick is -4 to -13.
  ps.kickY = static_cast<std::int16_t>(-(Floor(rng.Next() * 10) + 4));
  // The steps are signs, so DecayKick walks each kick one unit toward zero. A kickY of -7 reaches
  // 0 after 7 frames.
  ps.kickXStep = static_cast<std::int16_t>(Sign(ps.kickX));
  ps.kickYStep = static_cast<std::int16_t>(Sign(ps.kickY));
  ps.shellsLeft = static_cast<std::int16_t>(ps.shellsLeft - 1);
  // The first barrel of a Report releases the waiting second target.
  if (ps.shellsLeft != 1 || ps.presentationType != kReport || ps.clay[1].state != kLoaded) return FireResult::kFired;
  ThrowSecondNow(ps);
  return FireResult::kFiredAndThrew;
}

void StepGunHeight(PlayState& ps) {
  if (ps.gunDown == 1) {
    // Steps of 10 take a mounted gun at 200 down to 280 in 8 frames.
    if (ps.gunHeight < 280) ps.gunHeight = static_cast<std::int16_t>(ps.gunHeight + 10);
  } else if (ps.gunHeight > 200) {
    ps.gunHeight = static_cast<std::int16_t>(ps.gunHeight - 10);
  }
}

void Pan(PlayState& ps, bool withKick) {
  if (withKick) {
    ps.scrollX = (ps.aimDX + ps.scrollX) + ps.kickX;
    ps.scrollY = ps.aimDY + ps.scrollY + static_cast<float>(ps.kickY);
  } else {
    ps.scrollX += ps.aimDX;
    ps.scrollY += ps.aimDY;
  }
  ps.scrollX = ClampScrollX(ps.scrollX);
  ps.scrollY = ClampScrollY(ps.scrollY);
}

void DecayKick(PlayState& ps) {
  if (ps.kickX != 0) ps.kickX -= static_cast<float>(ps.kickXStep);
  if (ps.kickY != 0) ps.kickY = static_cast<std::int16_t>(ps.kickY - ps.kickYStep);
}

ShotResolution ResolveShot(PlayState& ps, plat::Random& rng) {
  ps.shotFired = 0;
  ShotResolution r;
  // The shot point is the scroll plus 300, 196; Aim in the showcase test uses the same offsets.
  r.px = ps.shotX + 300.0f;
  r.py = ps.shotY + 196.0f;
  std::array<ShotNote, 2> notes{};
  for (int slot = 0; slot < 2; ++slot) {
    const ClayState& c = ps.clay[static_cast<std::size_t>(slot)];
    // The clay point is one velocity step ahead of the clay, offset by 8, 3, rounded to whole
    // pixels.
    const int clayX = Nearest(c.x + c.vx + 8.0f), clayY = Nearest(c.y + c.vy + 3.0f);
    r.clayX[slot] = clayX;
    r.clayY[slot] = clayY;
    // Only a target in the air can be broken.
    if (c.state != kInFlight) continue;
    notes[slot] = {1, 0, r.px - static_cast<float>(clayX), r.py - static_cast<float>(clayY), c.vx, TargetWidth(c)};
    const bool hit = TestShotOnClay(ps, slot, r.px, r.py, clayX, clayY, rng);
    notes[slot].hit = hit;
    // hits can reach 2 when one pattern covers both clays.
    r.hits += hit;
  }
  NoteShot(ps, notes);
  return r;
}

bool TestShotOnClay(PlayState& ps, int slot, float shotPointX, float shotPointY, int clayX, int clayY,
                    plat::Random& rng) {
  ShooterSlot& s = ps.Shooter();
  // A square pattern of half-side r, strict on every side.
  const float r = s.choke;
  const float cx = static_cast<float>(clayX), cy = static_cast<float>(clayY);
  // A clay exactly r away misses: with choke 14 and the shot at x 500, a clay at x 513 can break,
  // one at x 514 cannot.
  if (!(shotPointX - r < cx && cx < shotPointX + r && shotPointY - r < cy && cy < shotPointY + r)) return false;
  ps.presentationHits = static_cast<std::int16_t>(ps.presentationHits + 1);
  ps.lastHitSwing = ps.aimDX;
  ClayState& c = ps.clay[static_cast<std::size_t>(slot & 1)];
  c.state = kBroken;
  c.sizeRow = 0;
  EffectSprite& puff = ps.breakPuffs[static_cast<std::size_t>(slot & 1)];
  puff.x = static_cast<std::int16_t>(clayX);
  puff.y = static_cast<std::int16_t>(clayY);
  puff.dx = static_cast<float>(Nearest(c.vx) / 2);  // integer halves, toward zero
  puff.dy = static_cast<float>(Nearest(c.vy) / 2);
  puff.frame = 0;
  puff.state = kAnimating;
  for (EffectSprite& f : ps.fragments) {
    f.x = puff.x;
    f.y = puff.y;
    // Chips fly with dx of -8 to 7 and dy of -4 to 3, each scaled by speedFactor.
    f.dx = static_cast<float>(Floor(rng.Next() * 16) - 8) * ps.speedFactor;
    f.dy = static_cast<float>(Floor(rng.Next() * 8) - 4) * ps.speedFactor;
  }
  if (s.penalty != 0) {
    s.penalty = 0;  // the penalised break does not count
  } else {
    s.hit += 1;
  }
  // The broken clay is parked at -20, -20, where ResetTargets also leaves idle clays.
  c.x = -20;
  c.y = -20;
  return true;
}

}  // namespace play
