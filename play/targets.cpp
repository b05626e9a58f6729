// The clay slots: loading them from a trap, their flight, their physics tick
// and their end.
#include "field/sheet_layout.h"
#include "play/engine.h"
#include "play/play_math.h"

namespace play {

namespace {

namespace sheet = fld::sheet;

constexpr plat::Pixel kGrey = plat::Rgb(128, 128, 128);

const fld::TrapRecord& TrapAt(const PlayState& ps, int trap) {
  return ps.traps[static_cast<std::size_t>(trap & 3)];
}

// One of the four clay colours of the sheet.
std::int16_t ClayColour(double r) {
  return static_cast<std::int16_t>(sheet::ClayColumn(Floor(r * sheet::kClayColours)));
}

float Drag(float vx, float sf) { return static_cast<float>(-Sign(vx) * sf * 0.02); }

}  // namespace

void Engine::ResetEffects() {
  // Parked and idle: a puff left animating by an earlier loop must not end
  // later and count as a finished target of another presentation.
  for (EffectSprite& p : ps_.breakPuffs) {
    p.x = -40;
    p.y = -40;
    p.state = 0;
  }
}

void Engine::ResetTargets() {
  for (ClayState& c : ps_.clay) {
    c.x = -20;
    c.y = -20;
    c.vx = 0;
    c.vy = 0;
    c.state = kIdle;
  }
}

void Engine::FreezeTargets() {
  for (ClayState& c : ps_.clay) {
    c.vx = 0;
    c.vy = 0;
  }
}

void Engine::LoadFirstTarget(int trap, bool jitter) {
  ClayState& c = ps_.clay[0];
  const fld::TrapRecord& t = TrapAt(ps_, trap);
  const float sf = ps_.speedFactor;
  c.state = kLoaded;
  c.x = t.x;
  c.y = t.y;
  if (jitter) {
    const float k = static_cast<float>(Floor(Random() * 3));
    c.vx = (k + t.vx - 1.0f) * sf;
  } else {
    c.vx = t.vx * sf;
  }
  c.vy = t.vy * sf;
  c.spriteX = ClayColour(Random());
  c.groundY = t.groundY;
  c.dragX = Drag(c.vx, sf);
  c.gravity = static_cast<float>(sf * 0.1);
  c.isRabbit = kFalse;
}

void Engine::LoadRabbit(int trap) {
  ClayState& c = ps_.clay[0];
  const fld::TrapRecord& t = TrapAt(ps_, trap);
  c.isRabbit = kTrue;
  c.gravity = 1.0f;
  c.vx = static_cast<float>(Sign(t.vx) * 8) * ps_.speedFactor;
  c.spriteX = static_cast<std::int16_t>(sheet::RabbitImage(Floor(Random() * sheet::kRabbits)).x);
  if (t.y < c.groundY) c.groundY = t.y;
}

void Engine::LoadSecondTarget(int trap, int type) {
  ClayState& c = ps_.clay[1];
  const fld::TrapRecord& u = TrapAt(ps_, trap);
  const float sf = ps_.speedFactor;
  if (type == kSingle) {
    c.state = kFinished;  // never thrown
    c.x = u.x;
    c.y = u.y;
    c.vx = u.vx * sf;
    c.vy = u.vy * sf;
    c.spriteX = ClayColour(Random());
    c.isRabbit = kFalse;
    return;
  }
  if (type == kSimultaneous) {
    c.x = u.x;
    c.y = static_cast<float>(u.y + 10);
    c.vx = (static_cast<float>(Sign(ps_.clay[0].vx)) + u.vx) * sf;
  } else if (type == kTrailing || type == kReport) {
    c.x = u.x;
    c.y = u.y;
    const float k = static_cast<float>(Floor(Random() * 3));
    c.vx = (k + u.vx - 1.0f) * sf;
  } else {
    return;
  }
  c.state = kLoaded;
  c.vy = (u.vy + static_cast<float>(Random())) * sf;
  c.spriteX = ClayColour(Random());
  c.groundY = u.groundY;
  c.dragX = Drag(c.vx, sf);
  c.gravity = static_cast<float>(sf * 0.1);
  c.isRabbit = kFalse;
}

void Engine::SetSizeRow(int slot, int trap) {
  ClayState& c = ps_.clay[static_cast<std::size_t>(slot & 1)];
  switch (TrapAt(ps_, trap).flightStyle) {
    case 0: c.sizeRow = 30; c.sizeStep = -6; break;
    case 1: c.sizeRow = 0; c.sizeStep = 6; break;
    case 2: c.sizeRow = 18; c.sizeStep = 0; break;
    default: break;
  }
}

void Engine::FinishTarget(int slot, bool landed) {
  ClayState& c = ps_.clay[static_cast<std::size_t>(slot & 1)];
  c.state = kFinished;
  if (landed) PlayCaptioned(sndLand, plat::IfPlaying::Drop, kLandCaption);
  ps_.presentationStage = static_cast<std::int16_t>(ps_.presentationStage + 1);
  c.sizeRow = 0;
  ps_.lastHitSwing = 0;
  // A Report's waiting second target leaves when the first is done.
  if (slot == 0 && ps_.presentationType == kReport && ps_.clay[1].state == kLoaded) ThrowSecondNow();
}

void Engine::ThrowSecondNow() {
  ps_.clay[1].state = kInFlight;
  ps_.Shooter().thrown += 1;
  ShowThrown();
}

void Engine::PhysicsTick(int slot) {
  const double now = platform_.Clock();
  if (now - ps_.tickTime[slot] < 0.1) return;
  ClayState& c = ps_.clay[slot];
  c.vx = c.vx + c.dragX;
  c.gravity = static_cast<float>(c.gravity * 1.05);
  c.vy = c.vy - c.gravity;
  if (++ps_.tickCount[slot] == 10) {
    c.sizeRow = static_cast<std::int16_t>(std::clamp(c.sizeRow + c.sizeStep, 0, sheet::kClaySizeRowMax));
    ps_.tickCount[slot] = 0;
  }
  ps_.tickTime[slot] = now;
}

// A target ends at most once per flight: the first exit it meets finishes it.
void Engine::FlyClay(int slot, bool drawTrail) {
  ClayState& c = ps_.clay[slot];
  const int row = loop_.spinRow + c.sizeRow;
  plat::BlitMasked(picWork_, ViewX(c.x), ViewY(c.y), picArt_, {c.spriteX, row, sheet::kClayW, sheet::kClayH},
                   {c.spriteX + sheet::kClayMaskDX, row});
  if (drawTrail && ps_.Shooter().tracking)
    plat::DrawPoint(picMask_.Canvas(), Nearest(c.x + 8.0f), Nearest(c.y + 3.0f), kGrey);
  const double r1 = Random(), r2 = Random();
  const float sx = c.x + static_cast<float>(Floor(r1 * 4) - 2);
  const float jitterY = static_cast<float>(Floor(r2 * 4) - 2);
  const float sy = c.y >= c.groundY ? c.y + jitterY + 30.0f : static_cast<float>(c.groundY) + jitterY;
  plat::Rect shadow = sheet::ClayShadow(0);
  shadow.y += c.sizeRow;
  plat::BlitAnd(picWork_, ViewX(sx), ViewY(sy), picArt_, shadow);
  c.x = c.x + c.vx;
  c.y = c.y - c.vy;
  PhysicsTick(slot);
  if (c.y < 0) {
    FinishTarget(slot);
  } else if (c.vy < 0 && c.y > c.groundY) {
    FinishTarget(slot, true);
  } else if (c.x < 0 || c.x > fld::kWorldWidth) {
    FinishTarget(slot);
  }
}

void Engine::FlyRabbit(int slot) {
  ClayState& c = ps_.clay[slot];
  plat::Rect rabbit = sheet::RabbitImage(0);
  rabbit.x = c.spriteX;
  plat::BlitMasked(picWork_, ViewX(c.x), ViewY(c.y), picArt_, rabbit, {c.spriteX + sheet::kRabbitMaskDX, rabbit.y});
  const double r1 = Random(), r2 = Random();
  const float dx = c.x + static_cast<float>(Floor(r1 * 4) - 2);
  const float dy = static_cast<float>(c.groundY + Floor(r2 * 4) - 2 + 10);
  plat::BlitAnd(picWork_, ViewX(dx), ViewY(dy), picArt_, sheet::kRabbitDust);
  c.x = c.x + c.vx;
  c.y = c.y - c.vy;
  c.vy = c.vy - c.gravity;
  const bool over = c.y < 0;
  if (over) FinishTarget(slot);
  if (c.y >= c.groundY) c.vy = static_cast<float>(Random() * 6);  // a new hop
  if (!over && (c.x < 0 || c.x > fld::kWorldWidth)) FinishTarget(slot);
}

}  // namespace play
