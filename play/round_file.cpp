#include "play/round_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace play {

namespace {

constexpr std::string_view kMagic = "PELROUND";

std::uint32_t Fnv1a32(std::string_view bytes) {
  std::uint32_t h = 2166136261u;
  for (const char c : bytes) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

class Writer {
 public:
  void U8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
  void U16(std::uint16_t v) { Le(v, 2); }
  void I16(std::int16_t v) { Le(static_cast<std::uint16_t>(v), 2); }
  void U32(std::uint32_t v) { Le(v, 4); }
  void U64(std::uint64_t v) { Le(v, 8); }
  void F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
  }
  void Varint(std::uint64_t v) {
    while (v >= 0x80) {
      U8(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    U8(static_cast<std::uint8_t>(v));
  }
  std::string out;

 private:
  void Le(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
};

// Reads forward; the first read past the end, or a value out of its
// bounds, marks it failed and every later read gives 0.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}
  bool Ok() const { return ok_; }
  void Fail() { ok_ = false; }
  std::size_t Left() const { return ok_ ? in_.size() - at_ : 0; }
  std::uint8_t U8() { return static_cast<std::uint8_t>(Le(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Le(2)); }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Le(4)); }
  std::uint64_t U64() { return Le(8); }
  float F32() {
    const std::uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = U8();
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return v;
    }
    Fail();
    return 0;
  }
  // A value of the start that must lie in [lo, hi].
  std::int16_t Within(int lo, int hi) {
    const std::int16_t v = I16();
    if (v < lo || v > hi) Fail();
    return v;
  }

 private:
  std::uint64_t Le(int bytes) {
    if (!ok_ || in_.size() - at_ < static_cast<std::size_t>(bytes)) {
      ok_ = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(in_[at_ + i])) << (8 * i);
    at_ += static_cast<std::size_t>(bytes);
    return v;
  }
  std::string_view in_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

std::uint64_t ZigZag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// The profile members a kept round carries, in file order.
constexpr std::int16_t ShooterSlot::*kAids[] = {
    &ShooterSlot::gunSens,  &ShooterSlot::choke,    &ShooterSlot::voiceGender, &ShooterSlot::voiceCommand,
    &ShooterSlot::patterning, &ShooterSlot::tracking, &ShooterSlot::hintLine,  &ShooterSlot::trapHint,
    &ShooterSlot::invertY,  &ShooterSlot::autoclear, &ShooterSlot::skill};

void WriteStart(Writer& w, const RoundStart& s) {
  w.I16(s.seasonNumber);
  w.I16(s.fieldNumber);
  w.I16(s.trapCount);
  for (const fld::TrapRecord& t : s.traps) {
    for (const std::int16_t v : {t.x, t.y}) w.I16(v);
    for (const float v : {t.vx, t.vy}) w.F32(v);
    for (const std::int16_t v : {t.groundY, t.flightStyle, t.trapStyle}) w.I16(v);
  }
  for (const std::int16_t a : s.allowedTypes) w.I16(a);
  w.I16(s.currentShooter);
  for (const char c : s.shooter.name) w.U8(static_cast<std::uint8_t>(c));
  for (const auto member : kAids) w.I16(s.shooter.*member);
  for (const float f : {s.speedFactor, s.speedTweak, s.scrollX, s.scrollY, s.aimDX, s.aimDY}) w.F32(f);
  w.U64(s.rngState);
  w.U64(static_cast<std::uint64_t>(s.startTick));
}

void ReadStart(Reader& r, RoundStart& s) {
  s.seasonNumber = r.Within(0, 999);
  s.fieldNumber = r.Within(1, 5);
  s.trapCount = r.Within(0, fld::kMaxTraps);
  for (fld::TrapRecord& t : s.traps) {
    for (std::int16_t* v : {&t.x, &t.y}) *v = r.I16();
    for (float* v : {&t.vx, &t.vy}) {
      *v = r.F32();
      if (!std::isfinite(*v)) r.Fail();
    }
    for (std::int16_t* v : {&t.groundY, &t.flightStyle, &t.trapStyle}) *v = r.I16();
  }
  for (std::int16_t& a : s.allowedTypes) a = r.I16();
  s.currentShooter = r.Within(0, kShooterCount - 1);
  for (char& c : s.shooter.name) c = static_cast<char>(r.U8());
  for (const auto member : kAids) s.shooter.*member = r.I16();
  if (s.shooter.gunSens < 5 || s.shooter.gunSens > 80) r.Fail();  // the aim divides by it
  for (float* f : {&s.speedFactor, &s.speedTweak, &s.scrollX, &s.scrollY, &s.aimDX, &s.aimDY}) {
    *f = r.F32();
    if (!std::isfinite(*f)) r.Fail();
  }
  s.rngState = r.U64();
  s.startTick = static_cast<std::int64_t>(r.U64());
}

}  // namespace

std::string ComposeRound(const Round& round) {
  Writer w;
  w.out.append(kMagic);
  w.U16(kRoundFormatVersion);
  w.U16(kEngineVersion);
  WriteStart(w, round.start);
  w.U32(static_cast<std::uint32_t>(round.times.size()));
  w.U32(static_cast<std::uint32_t>(round.frames.size()));
  std::int64_t tick = round.start.startTick;
  for (const double t : round.times) {
    const auto next = static_cast<std::int64_t>(std::llround(t / kRoundTick));
    w.Varint(ZigZag(next - tick));
    tick = next;
  }
  FrameInput last;
  for (const FrameInput& f : round.frames) {
    const bool aimChanged = f.aimDX != last.aimDX || f.aimDY != last.aimDY;
    const int count = std::min<int>(f.count, FrameInput::kMaxPresses);
    w.U8(static_cast<std::uint8_t>((aimChanged ? 1 : 0) | (count << 4)));
    if (aimChanged) {
      w.F32(f.aimDX);
      w.F32(f.aimDY);
    }
    for (int i = 0; i < count; ++i) w.U8(f.presses[static_cast<std::size_t>(i)]);
    last = f;
  }
  w.U32(Fnv1a32(w.out));
  return std::move(w.out);
}

RoundStatus ParseRound(std::string_view bytes, Round& round) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return RoundStatus::kNotARound;
  Reader r(bytes.substr(kMagic.size()));
  const std::uint16_t format = r.U16(), engine = r.U16();
  if (!r.Ok()) return RoundStatus::kDamaged;
  if (format != kRoundFormatVersion || engine != kEngineVersion) return RoundStatus::kOtherVersion;
  if (bytes.size() < kMagic.size() + 4 + 4) return RoundStatus::kDamaged;
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader sum(bytes.substr(bytes.size() - 4));
  if (sum.U32() != Fnv1a32(body)) return RoundStatus::kDamaged;
  Round out;
  ReadStart(r, out.start);
  const std::uint32_t timeCount = r.U32(), frameCount = r.U32();
  // Every time and every frame takes a byte at least: counts past what is
  // left are damage, not a reason to reserve.
  if (!r.Ok() || timeCount > kMaxRoundTimes || frameCount > kMaxRoundFrames ||
      static_cast<std::uint64_t>(timeCount) + frameCount > r.Left())
    return RoundStatus::kDamaged;
  out.times.reserve(timeCount);
  std::int64_t tick = out.start.startTick;
  for (std::uint32_t i = 0; i < timeCount && r.Ok(); ++i) {
    tick += UnZigZag(r.Varint());
    out.times.push_back(static_cast<double>(tick) * kRoundTick);
  }
  out.frames.reserve(frameCount);
  FrameInput frame;
  for (std::uint32_t i = 0; i < frameCount && r.Ok(); ++i) {
    const std::uint8_t flags = r.U8();
    const int count = flags >> 4;
    if ((flags & 0x0e) != 0 || count > FrameInput::kMaxPresses) r.Fail();
    if (flags & 1) {
      frame.aimDX = r.F32();
      frame.aimDY = r.F32();
      if (!std::isfinite(frame.aimDX) || !std::isfinite(frame.aimDY)) r.Fail();
    }
    frame.count = 0;
    frame.presses = {};
    for (int k = 0; k < count && r.Ok(); ++k) frame.Add(r.U8());
    out.frames.push_back(frame);
  }
  if (!r.Ok() || r.Left() != 4) return RoundStatus::kDamaged;
  round = std::move(out);
  return RoundStatus::kOk;
}

namespace {

// Every member a kept start shares with the play state, in pairs: `copy`
// takes the start's and the state's.
template <class Start, class State, class Copy>
void EachShared(Start& s, State& ps, Copy copy) {
  copy(s.seasonNumber, ps.seasonNumber);
  copy(s.fieldNumber, ps.fieldNumber);
  copy(s.trapCount, ps.trapCount);
  copy(s.traps, ps.traps);
  copy(s.allowedTypes, ps.allowedTypes);
  copy(s.currentShooter, ps.currentShooter);
  copy(s.speedFactor, ps.speedFactor);
  copy(s.speedTweak, ps.speedTweak);
  copy(s.scrollX, ps.scrollX);
  copy(s.scrollY, ps.scrollY);
  copy(s.aimDX, ps.aimDX);
  copy(s.aimDY, ps.aimDY);
  // The shooter after the position: the state's is the current one.
  copy(s.shooter.name, ps.Shooter().name);
  for (const auto member : kAids) copy(s.shooter.*member, ps.Shooter().*member);
}

}  // namespace

RoundStart RoundStartOf(const PlayState& ps, std::uint64_t rngState, double now) {
  RoundStart s;
  EachShared(s, ps, [](auto& kept, const auto& played) { kept = played; });
  s.rngState = rngState;
  s.startTick = static_cast<std::int64_t>(std::llround(now / kRoundTick));
  return s;
}

void ApplyRoundStart(const RoundStart& s, PlayState& ps) {
  EachShared(s, ps, [](const auto& kept, auto& played) { played = kept; });
}

}  // namespace play
