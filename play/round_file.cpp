/*
 * Turns a kept round (its start, its frame-time readings and its frame inputs) into bytes and
 * back. ComposeRound writes the magic, the format and engine versions, the start, both counts, the
 * delta-coded times and the run-length frames, then an FNV-1a sum of every byte before it.
 * ParseRound checks the magic, the versions and the sum before reading anything, and accepts
 * format 1 as well as the current one. Reading goes through a Reader whose first failure sticks,
 * so each bound check only marks it and ParseRound tests once. The start moves between play state
 * and RoundStart through one shared member list, so saving and restoring stay in step.
 */
#include "play/round_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace play {

namespace {

// ParseRound answers kNotARound when the bytes do not begin with this.
constexpr std::string_view kMagic = "PELROUND";

// The 32-bit FNV-1a hash. ComposeRound appends it over every byte written before it, magic
// included.
std::uint32_t Fnv1a32(std::string_view bytes) {
  std::uint32_t h = 2166136261u;
  for (const char c : bytes) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

// Multi-byte values go out least significant byte first.
class Writer {
 public:
  void U8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
  void U16(std::uint16_t v) { Le(v, 2); }
  void I16(std::int16_t v) { Le(static_cast<std::uint16_t>(v), 2); }
  void U32(std::uint32_t v) { Le(v, 4); }
  void U64(std::uint64_t v) { Le(v, 8); }
  // The float's bit pattern is written, so -0 and any NaN come back bit for bit.
  void F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
  }
  // Seven bits go in each byte, low bits first, with the top bit set while more bytes follow: 300
  // is written as 0xAC then 0x02.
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
  // Reports 0 once the reader has failed.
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
    // At most ten bytes are read, and a tenth byte still flagging more fails the reader.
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
    // An out-of-range value is still returned. The failed reader is what stops it, as ParseRound
    // checks Ok before using the start.
    return v;
  }

 private:
  std::uint64_t Le(int bytes) {
    // at_ never passes in_.size(), so the subtraction cannot wrap.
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

// Small magnitudes of either sign become small codes: 0, -1, 1 and -2 map to 0, 1, 2 and 3, and
// UnZigZag reverses this.
std::uint64_t ZigZag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// The profile members a kept round carries, in file order.
constexpr std::int16_t ShooterSlot::*kAids[] = {
    &ShooterSlot::gunSens,  &ShooterSlot::choke,    &ShooterSlot::voiceGender, &ShooterSlot::voiceCommand,
    &ShooterSlot::patterning, &ShooterSlot::tracking, &ShooterSlot::hintLine,  &ShooterSlot::trapHint,
    &ShooterSlot::invertY,  &ShooterSlot::autoclear, &ShooterSlot::skill};

// Fixed-width fields go out in an order ReadStart must mirror exactly. Every entry of traps is
// written, not only trapCount of them, and the name is written byte by byte at its full length.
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

// What format 2 adds to the start: the kind of round and a station's plan.
void WriteStartAfter1(Writer& w, const RoundStart& s) {
  // Station entries start at index 1, and entry 0 of tourneyList is not written.
  w.U8(static_cast<std::uint8_t>(s.kind));
  w.I16(s.stationCount);
  for (std::size_t k = 1; k < s.tourneyList.size(); ++k)
    for (const std::int16_t v : {s.tourneyList[k].firstTrap, s.tourneyList[k].secondTrap, s.tourneyList[k].type}) w.I16(v);
  w.U32(static_cast<std::uint32_t>(s.shooter.thrown));
  w.U32(static_cast<std::uint32_t>(s.shooter.hit));
  w.I16(s.shooter.warnings);
}

void ReadStart(Reader& r, RoundStart& s) {
  // A bounded read fails the reader rather than stopping, so the rest of the start is still
  // consumed in order.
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
  // The lower bound also keeps ReadAim's divisor nonzero.
  if (s.shooter.gunSens < 5 || s.shooter.gunSens > 80) r.Fail();  // the aim divides by it
  for (float* f : {&s.speedFactor, &s.speedTweak, &s.scrollX, &s.scrollY, &s.aimDX, &s.aimDY}) {
    *f = r.F32();
    if (!std::isfinite(*f)) r.Fail();
  }
  s.rngState = r.U64();
  s.startTick = static_cast<std::int64_t>(r.U64());
}

void ReadStartAfter1(Reader& r, RoundStart& s) {
  const std::uint8_t kind = r.U8();
  // Values beyond kTournament are rejected before the cast to RoundKind.
  if (kind > static_cast<std::uint8_t>(RoundKind::kTournament)) r.Fail();
  s.kind = static_cast<RoundKind>(kind);
  const bool station = s.kind == RoundKind::kTournament;
  // A tournament must have at least one station entry. Other kinds may have none, and no kind may
  // have more than the list holds after entry 0.
  s.stationCount = r.Within(station ? 1 : 0, static_cast<int>(s.tourneyList.size()) - 1);
  for (std::size_t k = 1; k < s.tourneyList.size(); ++k) {
    Presentation& e = s.tourneyList[k];
    e.firstTrap = r.Within(0, fld::kMaxTraps - 1);
    e.secondTrap = r.Within(0, fld::kMaxTraps - 1);
    // The station's own entries are thrown: each a kind of presentation.
    e.type = r.Within(station && static_cast<int>(k) <= s.stationCount ? 1 : 0, 5);
  }
  // The counters go on from here: far below where they would overflow.
  constexpr std::uint32_t kMaxCount = 1u << 24;
  const std::uint32_t thrown = r.U32(), hit = r.U32();
  // 2^24 is 16777216, far under the int32 limit, so the casts below keep their value.
  if (thrown > kMaxCount || hit > kMaxCount) r.Fail();
  s.shooter.thrown = static_cast<std::int32_t>(thrown);
  s.shooter.hit = static_cast<std::int32_t>(hit);
  // Warnings are bounded to [0, 16384] the same way.
  s.shooter.warnings = r.Within(0, 1 << 14);
}

// Comparing bits tells -0 from 0 and matches a NaN to itself, where == would not.
std::uint32_t FloatBits(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return bits;
}

// An aim component of format 2. The pointer's aim is (x - centre) / gunSens
// with x on a grid of 1/16 px: such a value is kept as its sixteenths of a
// pixel over the start's gunSens, n / 16 / divisor, written as the change
// from the last one kept so; any other as its float.
constexpr std::int64_t kMaxSixteenths = 1 << 24;

float FromSixteenths(std::int64_t n, std::int16_t divisor) {
  // For n = 40 and divisor 5: 40 / 16 / 5 = 0.5.
  return static_cast<float>(n) / 16.0f / static_cast<float>(divisor);
}

// With divisor 5 and last 0, v = 0.5 scales to 40, decodes back to the same bits, and is written
// as ZigZag(40) << 1 = 160. v = -0.0 gives n = 0, which decodes to +0, so it goes as token 1
// followed by the raw float. A sixteenths token is always even, so 1 can never be mistaken for
// one.
void WriteAim(Writer& w, float v, std::int16_t divisor, std::int64_t& last) {
  const double scaled = static_cast<double>(v) * 16.0 * divisor;
  // The bound keeps every kept n, and so last, under 2^24 in size.
  if (std::isfinite(scaled) && std::abs(scaled) < kMaxSixteenths) {
    const std::int64_t n = std::llround(scaled);
    if (FloatBits(FromSixteenths(n, divisor)) == FloatBits(v)) {
      w.Varint(ZigZag(n - last) << 1);
      last = n;
      return;
    }
  }
  w.U8(1);
  w.F32(v);
}

float ReadAim(Reader& r, std::int16_t divisor, std::int64_t& last) {
  const std::uint64_t token = r.Varint();
  // Token 1 marks the raw float, and any other odd token fails below.
  if (token == 1) {
    const float v = r.F32();
    if (!std::isfinite(v)) r.Fail();
    return v;
  }
  const std::int64_t n = last + UnZigZag(token >> 1);  // |last| < 2^24, so no overflow
  // n must stay inside the writer's bound, so last stays valid for the next change.
  if ((token & 1) != 0 || n <= -kMaxSixteenths || n >= kMaxSixteenths) {
    r.Fail();
    return 0;
  }
  last = n;
  return FromSixteenths(n, divisor);
}

// The time readings of format 2: each step's change from the step two
// readings before, zigzagged and doubled; a run of unchanged steps as its
// length doubled plus one.
void WriteTimes(Writer& w, const Round& round) {
  // Times are rebuilt on the tick grid, so only each reading's rounding to kRoundTick survives.
  // Steps 3, 2, 3, 2 write 12 and 8, then the run of two zero changes as 5.
  std::uint64_t tick = static_cast<std::uint64_t>(round.start.startTick);
  std::uint64_t step1 = 0, step2 = 0;  // the last two steps, in ticks (wrapping)
  std::uint64_t run = 0;
  for (const double t : round.times) {
    const auto next = static_cast<std::uint64_t>(std::llround(t / kRoundTick));
    // Unsigned steps wrap, so a reading earlier than the last still gives a change that casts back
    // negative.
    const std::uint64_t step = next - tick;
    const auto change = static_cast<std::int64_t>(step - step2);
    if (change == 0) {
      ++run;
    } else {
      // A pending run is written before the next change, so the reader replays them in the same
      // order.
      if (run > 0) w.Varint(run << 1 | 1);
      run = 0;
      w.Varint(ZigZag(change) << 1);
    }
    tick = next;
    step2 = step1;
    step1 = step;
  }
  // A run at the end would otherwise never be written.
  if (run > 0) w.Varint(run << 1 | 1);
}

void ReadTimes(Reader& r, std::uint32_t count, Round& out) {
  std::uint64_t tick = static_cast<std::uint64_t>(out.start.startTick);
  std::uint64_t step1 = 0, step2 = 0;
  while (out.times.size() < count && r.Ok()) {
    const std::uint64_t token = r.Varint();
    std::uint64_t repeat = 1, change = 0;
    // A run repeats change 0, that is, each step equal to the one two readings before, once per
    // reading.
    if (token & 1) {
      repeat = token >> 1;
      // A run of zero, or one longer than what is left, fails the reader, and the loop below then
      // adds nothing.
      if (repeat == 0 || repeat > count - out.times.size()) r.Fail();
    } else {
      change = static_cast<std::uint64_t>(UnZigZag(token >> 1));
    }
    for (std::uint64_t i = 0; i < repeat && r.Ok(); ++i) {
      const std::uint64_t step = step2 + change;
      tick += step;
      // The tick is taken back as signed, so a negative startTick gives a negative time.
      out.times.push_back(static_cast<double>(static_cast<std::int64_t>(tick)) * kRoundTick);
      step2 = step1;
      step1 = step;
    }
  }
}

// The frames of format 2, one varint token each: a run of frames without a
// press and with the aim unchanged is its length doubled; any other frame
// is 1 + 2 x (bit 0 aimDX changed, bit 1 aimDY changed, bits 2..5 the
// count of presses), then the aims that changed and the presses.
void WriteFrames(Writer& w, const Round& round) {
  const std::int16_t divisor = round.start.shooter.gunSens;
  std::int64_t lastX = 0, lastY = 0;
  // Both sides start their sixteenths at 0, and a first frame aiming at +0 counts as unchanged.
  std::uint32_t lastDX = FloatBits(0), lastDY = FloatBits(0);
  std::uint64_t run = 0;
  for (const FrameInput& f : round.frames) {
    const bool dxChanged = FloatBits(f.aimDX) != lastDX, dyChanged = FloatBits(f.aimDY) != lastDY;
    // Presses beyond kMaxPresses are not written.
    const int count = std::min<int>(f.count, FrameInput::kMaxPresses);
    if (!dxChanged && !dyChanged && count == 0) {
      ++run;
      continue;
    }
    if (run > 0) w.Varint(run << 1);
    run = 0;
    // An aimDX change with two presses gives 1 | 2 | 2 << 3 = 19.
    w.Varint(1 | (dxChanged ? 2u : 0u) | (dyChanged ? 4u : 0u) | static_cast<unsigned>(count) << 3);
    if (dxChanged) WriteAim(w, f.aimDX, divisor, lastX);
    if (dyChanged) WriteAim(w, f.aimDY, divisor, lastY);
    for (int i = 0; i < count; ++i) w.U8(f.presses[static_cast<std::size_t>(i)]);
    lastDX = FloatBits(f.aimDX);
    lastDY = FloatBits(f.aimDY);
  }
  if (run > 0) w.Varint(run << 1);
}

void ReadFrames(Reader& r, std::uint32_t count, Round& out) {
  const std::int16_t divisor = out.start.shooter.gunSens;
  std::int64_t lastX = 0, lastY = 0;
  // The frame persists across tokens, so a run, or a frame whose aims are not flagged, keeps the
  // last aims, matching what the writer treated as unchanged.
  FrameInput frame;
  while (out.frames.size() < count && r.Ok()) {
    const std::uint64_t token = r.Varint();
    frame.count = 0;
    frame.presses = {};
    if ((token & 1) == 0) {
      const std::uint64_t run = token >> 1;
      if (run == 0 || run > count - out.frames.size()) r.Fail();
      for (std::uint64_t i = 0; i < run && r.Ok(); ++i) out.frames.push_back(frame);
      continue;
    }
    const std::uint64_t flags = token >> 1;
    // Too many presses fails the reader, and the min below still bounds the loop.
    if ((flags >> 2) > FrameInput::kMaxPresses) r.Fail();
    const auto presses = static_cast<int>(std::min<std::uint64_t>(flags >> 2, FrameInput::kMaxPresses));
    if (flags & 1) frame.aimDX = ReadAim(r, divisor, lastX);
    if (flags & 2) frame.aimDY = ReadAim(r, divisor, lastY);
    for (int k = 0; k < presses && r.Ok(); ++k) frame.Add(r.U8());
    // A frame is kept only if all of it was read.
    if (r.Ok()) out.frames.push_back(frame);
  }
}

// The readings and frames of format 1.
void ReadStepsAndFrames1(Reader& r, std::uint32_t timeCount, std::uint32_t frameCount, Round& out) {
  // Format 1 has no runs. Each reading is its zigzagged tick change from the one before, and each
  // frame is a flag byte, with both aims as floats when bit 0 is set and the press count in the
  // high four bits.
  std::uint64_t tick = static_cast<std::uint64_t>(out.start.startTick);
  for (std::uint32_t i = 0; i < timeCount && r.Ok(); ++i) {
    tick += static_cast<std::uint64_t>(UnZigZag(r.Varint()));
    out.times.push_back(static_cast<double>(static_cast<std::int64_t>(tick)) * kRoundTick);
  }
  FrameInput frame;
  for (std::uint32_t i = 0; i < frameCount && r.Ok(); ++i) {
    const std::uint8_t flags = r.U8();
    const int count = flags >> 4;
    // Bits 1 to 3 are unused and must be 0.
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
}

}  // namespace

// The counts come before the bodies, so ParseRound can bound them and reserve room before reading.
std::string ComposeRound(const Round& round) {
  Writer w;
  w.out.append(kMagic);
  w.U16(kRoundFormatVersion);
  w.U16(kEngineVersion);
  WriteStart(w, round.start);
  WriteStartAfter1(w, round.start);
  w.Varint(round.times.size());
  w.Varint(round.frames.size());
  WriteTimes(w, round);
  WriteFrames(w, round);
  w.U32(Fnv1a32(w.out));
  return std::move(w.out);
}

RoundStatus ParseRound(std::string_view bytes, Round& round) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return RoundStatus::kNotARound;
  Reader r(bytes.substr(kMagic.size()));
  const std::uint16_t format = r.U16(), engine = r.U16();
  if (!r.Ok()) return RoundStatus::kDamaged;
  // Versions are judged before the sum, so a file of another version is reported as such, not as
  // damaged.
  if ((format != 1 && format != kRoundFormatVersion) || engine != kEngineVersion) return RoundStatus::kOtherVersion;
  // The file must hold at least the magic, four version bytes and the four-byte sum.
  if (bytes.size() < kMagic.size() + 4 + 4) return RoundStatus::kDamaged;
  // The sum covers the magic too, as the writer hashes all of w.out.
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader sum(bytes.substr(bytes.size() - 4));
  if (sum.U32() != Fnv1a32(body)) return RoundStatus::kDamaged;
  Round out;
  ReadStart(r, out.start);
  if (format >= 2) ReadStartAfter1(r, out.start);
  // Format 1 keeps its counts as fixed 32-bit values.
  const std::uint64_t timeCount = format >= 2 ? r.Varint() : r.U32();
  const std::uint64_t frameCount = format >= 2 ? r.Varint() : r.U32();
  if (!r.Ok() || timeCount > kMaxRoundTimes || frameCount > kMaxRoundFrames) return RoundStatus::kDamaged;
  // A run stands for many frames: room for what the bytes left could hold
  // one by one, and the rest as they come (the counts are bounded above).
  out.times.reserve(std::min<std::uint64_t>(timeCount, r.Left()));
  out.frames.reserve(std::min<std::uint64_t>(frameCount, r.Left()));
  const auto times = static_cast<std::uint32_t>(timeCount), frames = static_cast<std::uint32_t>(frameCount);
  if (format >= 2) {
    ReadTimes(r, times, out);
    ReadFrames(r, frames, out);
  } else {
    ReadStepsAndFrames1(r, times, frames, out);
  }
  // r started after the magic and spans the sum, so exactly its four bytes must be left. Extra
  // bytes make the round damaged.
  if (!r.Ok() || r.Left() != 4 || out.times.size() != times || out.frames.size() != frames)
    return RoundStatus::kDamaged;
  // round is replaced only on success, and every earlier return leaves it as it was.
  round = std::move(out);
  return RoundStatus::kOk;
}

namespace {

// Every member a kept start shares with the play state, in pairs: `copy`
// takes the start's and the state's.
template <class Start, class State, class Copy>
void EachShared(Start& s, State& ps, Copy copy) {
  // One list serves both directions, so a member added here is both kept and restored.
  copy(s.seasonNumber, ps.seasonNumber);
  copy(s.fieldNumber, ps.fieldNumber);
  copy(s.trapCount, ps.trapCount);
  copy(s.traps, ps.traps);
  copy(s.allowedTypes, ps.allowedTypes);
  copy(s.tourneyList, ps.tourneyList);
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
  copy(s.shooter.thrown, ps.Shooter().thrown);
  copy(s.shooter.hit, ps.Shooter().hit);
  copy(s.shooter.warnings, ps.Shooter().warnings);
}

}  // namespace

RoundStart RoundStartOf(const PlayState& ps, std::uint64_t rngState, double now) {
  RoundStart s;
  // kind and stationCount are not among the shared members and stay as RoundStart leaves them.
  EachShared(s, ps, [](auto& kept, const auto& played) { kept = played; });
  s.rngState = rngState;
  // now is rounded to the tick grid, the base that WriteTimes and ReadTimes count from.
  s.startTick = static_cast<std::int64_t>(std::llround(now / kRoundTick));
  return s;
}

void ApplyRoundStart(const RoundStart& s, PlayState& ps) {
  // rngState, startTick, kind and stationCount are not applied here.
  EachShared(s, ps, [](const auto& kept, auto& played) { played = kept; });
}

}  // namespace play
