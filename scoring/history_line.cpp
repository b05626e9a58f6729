/*
 * Writes one presentation as a history.csv line and reads such a line back, checking every column.
 * AppendHistoryLine builds the line field by field through the Append helpers and pads an untaken
 * target with empty fields, so every line has twenty columns. ParseHistoryLine walks the same
 * columns with Fields, checking each value with Whole, Flag, Widths, KindCode, Targets and Traps,
 * and reads or skips each target's four columns. A quoted field is unquoted into the entry's
 * scratch string, so a view of it lasts only until the next quoted field is read.
 */
#include "scoring/history_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "play/play_state.h"

namespace scoring {

namespace {

// Indexed by kind code, so KindCode and KindName share one table; slot 0 is empty, which lets 0
// stand for an unknown kind.
constexpr std::array<std::string_view, 6> kKinds = {"", "Simultaneous", "Trailing", "Report", "Fur and Feather",
                                                     "Single"};

// Quotes only when the text holds a comma, quote, CR or LF, doubling each quote: O'Neil, "Doc"
// becomes "O'Neil, ""Doc""".
void AppendQuoted(std::string_view text, std::string& out) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendInt(long value, std::string& out) {
  // Room for any long in decimal, sign included; to_chars writes no terminator, so only up to
  // r.ptr is appended.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

// Two decimals, enough for a coach's widths; "-0.00" is written "0.00".
void AppendWidths(float value, std::string& out) {
  // NaN or infinity is written as 0 rather than a word the reader's Widths would refuse.
  if (!std::isfinite(value)) value = 0;
  // Held to ±kMaxMissWidths so the reader takes it back: 1e9 is written 1000.00.
  value = std::fmax(-kMaxMissWidths, std::fmin(kMaxMissWidths, value));
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
  std::string_view text(buf, static_cast<std::size_t>(n));
  // A tiny negative such as -0.001 rounds to "-0.00" under %.2f.
  if (text == "-0.00") text = "0.00";
  out.append(text);
}

// The four columns shot, hit, along, across; along and across stay empty when not shot at, as
// ReadTarget requires.
void AppendTarget(const play::TargetRecord& t, std::string& out) {
  out += t.shot ? ",1," : ",0,";
  out += t.hit ? '1' : '0';
  out += ',';
  if (t.shot) AppendWidths(t.along, out);
  out += ',';
  if (t.shot) AppendWidths(t.across, out);
}

// Walks the comma-separated fields of one line.
class Fields {
 public:
  explicit Fields(std::string_view line) : rest_(line) {}
  // The next field; false at the end of the line or on a broken quote. A
  // quoted field is unquoted into `scratch` and returned from there.
  bool Next(std::string_view& field, std::string& scratch) {
    // Set once the last field has been handed out; an empty line still yields one empty field
    // before this.
    if (done_) return false;
    if (!rest_.empty() && rest_.front() == '"') return Quoted(field, scratch);
    const std::size_t comma = rest_.find(',');
    field = rest_.substr(0, comma);
    // A quote inside an unquoted field is a broken line, not text.
    if (field.find('"') != std::string_view::npos) return false;
    Advance(comma);
    return true;
  }
  bool AtEnd() const { return done_; }

 private:
  // Starts after the opening quote and copies the pieces between quotes into scratch.
  bool Quoted(std::string_view& field, std::string& scratch) {
    scratch.clear();
    std::size_t i = 1;
    for (;;) {
      const std::size_t q = rest_.find('"', i);
      if (q == std::string_view::npos) return false;
      scratch.append(rest_.substr(i, q - i));
      // A doubled quote stands for one quote and the field goes on.
      if (q + 1 < rest_.size() && rest_[q + 1] == '"') {
        scratch += '"';
        i = q + 2;
        continue;
      }
      // After the closing quote only a comma or the line's end may follow.
      if (q + 1 < rest_.size() && rest_[q + 1] != ',') return false;
      field = scratch;
      // Passes the comma's index so Advance steps past it, or npos when the quote ended the line.
      Advance(q + 1 < rest_.size() ? q + 1 : std::string_view::npos);
      return true;
    }
  }
  void Advance(std::size_t comma) {
    if (comma == std::string_view::npos) {
      done_ = true;
      rest_ = {};
    } else {
      rest_.remove_prefix(comma + 1);
    }
  }
  std::string_view rest_;
  bool done_ = false;
};

template <typename T>
bool Whole(std::string_view text, T& out, T lo, T hi) {
  // from_chars must use up the whole text, so an empty field, a trailing blank or "12x" fails
  // before the inclusive range check.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc{} && r.ptr == text.data() + text.size() && out >= lo && out <= hi;
}

bool Flag(std::string_view text, bool& out) {
  if (text != "0" && text != "1") return false;
  out = text == "1";
  return true;
}

bool Widths(std::string_view text, float& out) {
  // from_chars accepts "nan" and "inf", hence the finiteness check; "1e30" parses but is past the
  // limit.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc{} && r.ptr == text.data() + text.size() && std::isfinite(out) &&
         std::fabs(out) <= kMaxMissWidths;
}

int KindCode(std::string_view name) {
  // Linear search from slot 1; an unknown name returns 0, which the parser treats as damaged.
  for (std::size_t k = 1; k < kKinds.size(); ++k)
    if (kKinds[k] == name) return static_cast<int>(k);
  return 0;
}

// One trap per target thrown, 1..4, blank-separated.
bool Traps(std::string_view text, int count) {
  // Digits alternate with single blanks, so count 2 must be exactly three characters, as in "1 3".
  if (text.size() != static_cast<std::size_t>(2 * count - 1)) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool ok = i % 2 == 0 ? text[i] >= '1' && text[i] <= '4' : text[i] == ' ';
    if (!ok) return false;
  }
  return true;
}

// "clay" or "rabbit" per target thrown, blank-separated: how many, and which
// were rabbits.
int Targets(std::string_view text, std::array<play::TargetRecord, 2>& out) {
  int count = 0;
  for (;;) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    // An empty word, an unknown word or a third word all give 0, a count the caller rejects.
    if (count == 2 || (word != "clay" && word != "rabbit")) return 0;
    out[static_cast<std::size_t>(count++)].rabbit = word == "rabbit";
    if (blank == std::string_view::npos) return count;
    text.remove_prefix(blank + 1);
  }
}

// shotN, hitN, alongN, acrossN of a target thrown.
bool ReadTarget(Fields& f, std::string& scratch, play::TargetRecord& t) {
  std::string_view shot, hit, along, across;
  // All four fields are taken before judging, so the next target starts at its own columns.
  if (!f.Next(shot, scratch) || !Flag(shot, t.shot) || !f.Next(hit, scratch) || !Flag(hit, t.hit)) return false;
  if (!f.Next(along, scratch) || !f.Next(across, scratch)) return false;
  t.thrown = true;
  // A target not shot at must leave both places empty.
  if (!t.shot) return along.empty() && across.empty();
  return Widths(along, t.along) && Widths(across, t.across);
}

// The four columns of a target not thrown: empty.
bool SkipTarget(Fields& f, std::string& scratch) {
  std::string_view v;
  // Each of the four columns must be present and empty.
  for (int i = 0; i < 4; ++i)
    if (!f.Next(v, scratch) || !v.empty()) return false;
  return true;
}

}  // namespace

std::string_view KindName(int kind) {
  // Any code outside 1..5 gives an empty name, written as an empty kind column.
  return kind >= 1 && kind <= 5 ? kKinds[static_cast<std::size_t>(kind)] : std::string_view{};
}

void AppendHistoryLine(const play::PresentationRecord& r, const std::tm& when, int round, std::string& out) {
  char stamp[32];
  const int n = std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", when.tm_year + 1900,
                              when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  // A negative snprintf result appends nothing instead of a bogus length.
  out.append(stamp, static_cast<std::size_t>(n > 0 ? n : 0));
  out += ',';
  AppendQuoted(r.player, out);
  out += ',';
  AppendInt(r.season, out);
  out += ',';
  AppendInt(r.field, out);
  out += r.mode == play::RecordMode::Tournament ? ",tournament," : ",practice,";
  AppendInt(round, out);
  out += ',';
  AppendInt(r.number, out);
  out += ',';
  out.append(KindName(r.kind));
  const int thrown = r.Thrown();
  // Both space-separated columns come from one loop; the second letter tells "traps" ('r') from
  // "targets" ('a').
  for (const char* column : {"traps", "targets"}) {
    out += ',';
    for (int i = 0; i < thrown; ++i) {
      if (i > 0) out += ' ';
      const auto slot = static_cast<std::size_t>(i);
      if (column[1] == 'r') {
        AppendInt(r.traps[slot], out);
      } else {
        out += r.targets[slot].rabbit ? "rabbit" : "clay";
      }
    }
  }
  for (int i = 0; i < 2; ++i) {
    if (i < thrown) {
      AppendTarget(r.targets[static_cast<std::size_t>(i)], out);
    } else {
      // An untaken target still takes its four empty columns, keeping the count at twenty.
      out += ",,,,";
    }
  }
  out += ',';
  AppendInt(r.warnings, out);
  out += ',';
  AppendInt(r.penalties, out);
  out += '\n';
}

LineRead ParseHistoryLine(std::string_view line, HistoryEntry& out) {
  // The CR is dropped first, so "\r" alone reads as Blank.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty()) return LineRead::Blank;
  // Checked after the CR is dropped, before any field is read.
  if (line.size() > kMaxHistoryLine) return LineRead::Damaged;
  if (line.substr(0, 5) == "time,") return LineRead::Header;
  std::string& scratch = out.scratch;
  Fields f(line);
  std::string_view v;
  // time: its shape only.
  if (!f.Next(v, scratch) || v.size() != 19 || v[4] != '-' || v[10] != ' ') return LineRead::Damaged;
  if (!f.Next(v, scratch)) return LineRead::Damaged;
  // Copied at once because a quoted name lives in scratch, which the next quoted field overwrites.
  out.player.assign(v);
  // Clears a reused entry's targets so nothing of a previous line survives.
  out.targets = {};
  std::string_view mode, kind, traps, targets;
  // Short-circuit chain: the first unreadable column stops it, and the kind is stored inside the
  // chain as it is checked.
  const bool ok = f.Next(v, scratch) && Whole(v, out.season, 1, 999) && f.Next(v, scratch) &&
                  Whole(v, out.field, 1, 5) && f.Next(mode, scratch) && (mode == "practice" || mode == "tournament") &&
                  f.Next(v, scratch) && Whole(v, out.round, 0L, 2000000000L) && f.Next(v, scratch) &&
                  Whole(v, out.number, 1, 1000000) && f.Next(kind, scratch) && (out.kind = KindCode(kind)) != 0 &&
                  f.Next(traps, scratch) && f.Next(targets, scratch);
  if (!ok) return LineRead::Damaged;
  out.mode = mode == "tournament" ? play::RecordMode::Tournament : play::RecordMode::Practice;
  // The targets column sets the count the traps column must then match.
  out.targetCount = Targets(targets, out.targets);
  if (out.targetCount == 0 || !Traps(traps, out.targetCount)) return LineRead::Damaged;
  if (out.kind == play::kSingle && out.targetCount != 1) return LineRead::Damaged;
  // Every line carries both targets' columns whatever was thrown.
  for (int i = 0; i < 2; ++i) {
    const bool read = i < out.targetCount ? ReadTarget(f, scratch, out.targets[static_cast<std::size_t>(i)])
                                          : SkipTarget(f, scratch);
    if (!read) return LineRead::Damaged;
  }
  if (!f.Next(v, scratch) || !Whole(v, out.warnings, 0, 1000000)) return LineRead::Damaged;
  if (!f.Next(v, scratch) || !Whole(v, out.penalties, 0, 1000000)) return LineRead::Damaged;
  return LineRead::Entry;  // later columns, if any, belong to a later version
}

}  // namespace scoring
