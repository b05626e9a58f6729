// The clay slots: loading them from a trap, their flight, their physics tick
// and their end.
#include "play/targets.h"

#include <algorithm>

#include "field/asset_names.h"
#include "layout/sheet_layout.h"
#include "play/play_math.h"

namespace play {

namespace {

namespace sheet = layout::sheet;

const fld::TrapRecord& TrapAt(const PlayState& ps, int trap) {
  // trap & 3 keeps the index within the four trap records.
  return ps.traps[static_cast<std::size_t>(trap & 3)];
}

// One of the four clay colours of the sheet.
std::int16_t ClayColour(double r) {
  return static_cast<std::int16_t>(sheet::ClayColumn(Floor(r * sheet::kClayColours)));
}

// Drag opposes the motion across: vx 5 at sf 1 gives -0.02, and vx 0 gives no drag.
float Drag(float vx, float sf) { return static_cast<float>(-Sign(vx) * sf * 0.02); }

}  // namespace

float TargetWidth(const ClayState& c) {
  if (c.isRabbit) return fld::kRabbitWidth;
  // sizeRow 30 reads row 5 and sizeRow 18 reads row 3; any value outside 0..35 is clamped to the
  // first or last row.
  return fld::kClaySize[std::clamp(c.sizeRow / 6, 0, 5)][0];
}

void ResetEffects(PlayState& ps) {
  for (EffectSprite& p : ps.breakPuffs) {
    p.x = -40;
    p.y = -40;
    // Puffs are parked at -40, -40 with state 0, so AdvancePuff skips them.
    p.state = 0;
  }
}

void ResetTargets(PlayState& ps) {
  for (ClayState& c : ps.clay) {
    c.x = -20;
    c.y = -20;
    c.vx = 0;
    c.vy = 0;
    c.state = kIdle;
  }
}

// Only the speeds are cleared, so position and state are kept.
void FreezeTargets(PlayState& ps) {
  for (ClayState& c : ps.clay) {
    c.vx = 0;
    c.vy = 0;
  }
}

void LoadFirstTarget(PlayState& ps, int trap, bool jitter, plat::Random& rng) {
  ClayState& c = ps.clay[0];
  const fld::TrapRecord& t = TrapAt(ps, trap);
  const float sf = ps.speedFactor;
  c.state = kLoaded;
  c.x = t.x;
  c.y = t.y;
  if (jitter) {
    const float k = static_cast<float>(Floor(rng.Next() * 3));
    // k is 0, 1 or 2, so vx is t.vx - 1, t.vx or t.vx + 1, scaled. For t.vx 4 at sf 1 that gives
    // 3, 4 or 5.
    c.vx = (k + t.vx - 1.0f) * sf;
  } else {
    c.vx = t.vx * sf;
  }
  c.vy = t.vy * sf;
  c.spriteX = ClayColour(rng.Next());
  c.groundY = t.groundY;
  c.dragX = Drag(c.vx, sf);
  // The gravity starts at sf * 0.1, and PhysicsTick then grows it by 5% each tick.
  c.gravity = static_cast<float>(sf * 0.1);
  c.isRabbit = kFalse;
}

// Only these fields change; slot 0's position, state and vy stay as they were. groundY only moves
// up, to the trap's y when that is higher.
void LoadRabbit(PlayState& ps, int trap, plat::Random& rng) {
  ClayState& c = ps.clay[0];
  const fld::TrapRecord& t = TrapAt(ps, trap);
  c.isRabbit = kTrue;
  c.gravity = 1.0f;
  // The rabbit runs at 8 * sf in the trap's direction, or at 0 for a trap with vx 0.
  c.vx = static_cast<float>(Sign(t.vx) * 8) * ps.speedFactor;
  c.spriteX = static_cast<std::int16_t>(sheet::RabbitImage(Floor(rng.Next() * sheet::kRabbits)).x);
  if (t.y < c.groundY) c.groundY = t.y;
}

void LoadSecondTarget(PlayState& ps, int trap, int type, plat::Random& rng) {
  ClayState& c = ps.clay[1];
  const fld::TrapRecord& u = TrapAt(ps, trap);
  const float sf = ps.speedFactor;
  if (type == kSingle) {
    // A Single's second slot still takes the trap's place, speed and a colour draw, so the random
    // sequence stays the same.
    c.state = kFinished;  // never thrown
    c.x = u.x;
    c.y = u.y;
    c.vx = u.vx * sf;
    c.vy = u.vy * sf;
    c.spriteX = ClayColour(rng.Next());
    c.isRabbit = kFalse;
    return;
  }
  if (type == kSimultaneous) {
    c.x = u.x;
    // The second clay starts 10 px lower and one unit faster across in the first clay's direction.
    c.y = static_cast<float>(u.y + 10);
    c.vx = (static_cast<float>(Sign(ps.clay[0].vx)) + u.vx) * sf;
  } else if (type == kTrailing || type == kReport) {
    c.x = u.x;
    c.y = u.y;
    const float k = static_cast<float>(Floor(rng.Next() * 3));
    c.vx = (k + u.vx - 1.0f) * sf;
  } else {
    // Any other type leaves slot 1 exactly as it was.
    return;
  }
  c.state = kLoaded;
  // vy gains a draw between 0 and 1 before scaling.
  c.vy = (u.vy + static_cast<float>(rng.Next())) * sf;
  c.spriteX = ClayColour(rng.Next());
  c.groundY = u.groundY;
  c.dragX = Drag(c.vx, sf);
  c.gravity = static_cast<float>(sf * 0.1);
  c.isRabbit = kFalse;
}

void SetSizeRow(PlayState& ps, int slot, int trap) {
  ClayState& c = ps.clay[static_cast<std::size_t>(slot & 1)];
  // Style 0 shrinks from row 30 and style 1 grows from row 0; style 2 holds at 18. Other styles
  // keep the slot's previous values.
  switch (TrapAt(ps, trap).flightStyle) {
    case 0: c.sizeRow = 30; c.sizeStep = -6; break;
    case 1: c.sizeRow = 0; c.sizeStep = 6; break;
    case 2: c.sizeRow = 18; c.sizeStep = 0; break;
    default: break;
  }
}

void ThrowSecondNow(PlayState& ps) {
  ps.clay[1].state = kInFlight;
  ps.Shooter().thrown += 1;
}

bool FinishTarget(PlayState& ps, int slot) {
  ClayState& c = ps.clay[static_cast<std::size_t>(slot & 1)];
  c.state = kFinished;
  ps.presentationStage = static_cast<std::int16_t>(ps.presentationStage + 1);
  c.sizeRow = 0;
  ps.lastHitSwing = 0;
  // A Report's waiting second target leaves when the first is done.
  if (slot != 0 || ps.presentationType != kReport || ps.clay[1].state != kLoaded) return false;
  ThrowSecondNow(ps);
  return true;
}

void PhysicsTick(PlayState& ps, int slot, double now) {
  // Each slot ticks at most once per 0.1 s, whatever the frame rate.
  if (now - ps.tickTime[slot] < 0.1) return;
  ClayState& c = ps.clay[slot];
  c.vx = c.vx + c.dragX;
  c.gravity = static_cast<float>(c.gravity * 1.05);
  c.vy = c.vy - c.gravity;
  // Every tenth tick, about once a second, the size row moves by sizeStep.
  if (++ps.tickCount[slot] == 10) {
    c.sizeRow = static_cast<std::int16_t>(std::clamp(c.sizeRow + c.sizeStep, 0, sheet::kClaySizeRowMax));
    ps.tickCount[slot] = 0;
  }
  ps.tickTime[slot] = now;
}

// A target ends at most once per flight: the first exit it meets finishes it.
FlightStep MoveClay(PlayState& ps, int slot, double now, plat::Random& rng) {
  ClayState& c = ps.clay[slot];
  // Both draws are taken before any branch, so each frame uses two numbers.
  const double r1 = rng.Next(), r2 = rng.Next();
  FlightStep step;
  step.shadowX = c.x + static_cast<float>(Floor(r1 * 4) - 2);
  const float jitterY = static_cast<float>(Floor(r2 * 4) - 2);
  // At or below the ground, the shadow sits 30 below the clay; otherwise it sits on the ground
  // line.
  step.shadowY = c.y >= c.groundY ? c.y + jitterY + 30.0f : static_cast<float>(c.groundY) + jitterY;
  c.x = c.x + c.vx;
  c.y = c.y - c.vy;
  PhysicsTick(ps, slot, now);
  // The checks run in order: off the top, then landing (falling and below the ground), then off
  // either side. Whichever is met first sets the end.
  if (c.y < 0) {
    step.end = FlightEnd::kLost;
  } else if (c.vy < 0 && c.y > c.groundY) {
    step.end = FlightEnd::kLanded;
  } else if (c.x < 0 || c.x > fld::kWorldWidth) {
    step.end = FlightEnd::kLost;
  }
  if (step.end != FlightEnd::kFlying) step.secondThrown = FinishTarget(ps, slot);
  return step;
}

FlightStep MoveRabbit(PlayState& ps, int slot, plat::Random& rng) {
  ClayState& c = ps.clay[slot];
  const double r1 = rng.Next(), r2 = rng.Next();
  FlightStep step;
  step.shadowX = c.x + static_cast<float>(Floor(r1 * 4) - 2);
  step.shadowY = static_cast<float>(c.groundY + Floor(r2 * 4) - 2 + 10);
  c.x = c.x + c.vx;
  c.y = c.y - c.vy;
  c.vy = c.vy - c.gravity;
  // over keeps the side check from finishing a rabbit that already left over the top.
  const bool over = c.y < 0;
  if (over) {
    step.end = FlightEnd::kLost;
    step.secondThrown = FinishTarget(ps, slot);
  }
  // At or below the ground, a new upward speed of 0 to 6 is drawn, so the rabbit keeps hopping.
  if (c.y >= c.groundY) c.vy = static_cast<float>(rng.Next() * 6);  // a new hop
  if (!over && (c.x < 0 || c.x > fld::kWorldWidth)) {
    step.end = FlightEnd::kLost;
    step.secondThrown = FinishTarget(ps, slot);
  }
  return step;
}

bool AdvancePuff(PlayState& ps, int slot) {
  EffectSprite& p = ps.breakPuffs[static_cast<std::size_t>(slot)];
  if (p.state != kAnimating) return false;
  // At sf 1 the puff shows frames 0 to 19, then clears; a smaller speedFactor makes it last
  // longer.
  if (p.frame >= 19) {
    p.x = -40;
    p.y = -40;
    p.state = 0;
    for (EffectSprite& f : ps.fragments) f.x = f.y = -30;
    // A broken clay adds to presentationStage here, when its puff ends, instead of through
    // FinishTarget.
    ps.presentationStage = static_cast<std::int16_t>(ps.presentationStage + 1);
    return true;
  }
  p.frame += ps.speedFactor;
  p.x = static_cast<std::int16_t>(Nearest(p.x + p.dx));
  // dy is subtracted because y grows downward while the clay's vy grows upward.
  p.y = static_cast<std::int16_t>(Nearest(p.y - p.dy));
  for (EffectSprite& f : ps.fragments) {
    f.x = static_cast<std::int16_t>(Nearest(f.x + f.dx));
    f.y = static_cast<std::int16_t>(Nearest(f.y + f.dy));
  }
  return false;
}

}  // namespace play
