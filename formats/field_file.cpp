/*
 * Reads and writes the one-value-per-line text of a field file for the game and the editor.
 * LineReader cuts the bytes into lines, ScanNumber finds the number at the start of a value line,
 * and NumberValue turns that text into a double or float for ParseInt16 and ParseFloat. ReadTraps
 * walks the count line and the trap blocks for both ParseGameField and ParseEditorField, which
 * differ in style checks, caption handling and what they leave behind on failure. ComposeFieldText
 * writes the same layout back through FormatInt16 and FormatFloat.
 */
#include "formats/field_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "formats/file_reader.h"
#include "formats/ini_store.h"

namespace fld {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of a value line, split into its parts.
struct NumberText {
  bool negative = false;
  std::string_view body;  // digits, fraction and exponent, without the sign
  int magnitude = 0;      // decimal exponent of the leading digit, roughly
  bool any = false;       // false: the line holds no number
};

// Digits from `at`; returns the position after them.
std::size_t SkipDigits(std::string_view s, std::size_t at) {
  while (at < s.size() && IsDigit(s[at])) ++at;
  return at;
}

// Finds where the number's text ends, so trailing words are ignored, and estimates its decimal
// magnitude so NumberValue can tell overflow from underflow. The sign is kept apart from the body
// because std::from_chars takes no leading '+'. With no digit in either the integer or the
// fraction part, `any` stays false: ".", "-" and "- 5" read as no number.
NumberText ScanNumber(std::string_view line) {
  NumberText n;
  std::size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  if (at < line.size() && (line[at] == '-' || line[at] == '+')) n.negative = line[at++] == '-';
  const std::size_t start = at;
  std::size_t end = SkipDigits(line, at);
  const std::size_t intDigits = end - start;
  std::size_t fracDigits = 0;
  if (end < line.size() && line[end] == '.') {
    const std::size_t fracEnd = SkipDigits(line, end + 1);
    fracDigits = fracEnd - end - 1;
    end = fracEnd;
  }
  if (intDigits + fracDigits == 0) return n;
  // The leading digit's place, for telling overflow from underflow.
  const std::string_view digits = line.substr(start, end - start);
  // `digits` still holds the period, and the count of leading places includes it: "0.001" has
  // intDigits 1 and its first non-zero digit at index 4, so magnitude -3; "120" gives 3.
  const std::size_t firstNonZero = digits.find_first_of("123456789");
  if (firstNonZero == std::string_view::npos) {
    // An all-zero mantissa gets a sentinel that the exponent step leaves alone, so a zero never
    // counts as an overflow.
    n.magnitude = std::numeric_limits<int>::min() / 2;  // zero
  } else if (firstNonZero < intDigits) {
    // The 2^20 caps here and on the exponent keep the later sum within int even for very long
    // digit runs.
    n.magnitude = static_cast<int>(std::min<std::size_t>(intDigits - firstNonZero, 1u << 20));
  } else {
    n.magnitude = -static_cast<int>(std::min<std::size_t>(firstNonZero - intDigits, 1u << 20));
  }
  if (end < line.size() && (line[end] == 'E' || line[end] == 'e')) {
    std::size_t e = end + 1;
    bool negExp = false;
    if (e < line.size() && (line[e] == '-' || line[e] == '+')) negExp = line[e++] == '-';
    const std::size_t expEnd = SkipDigits(line, e);
    // An 'E' without digits is not part of the number: "1E+" has body "1".
    if (expEnd > e) {
      int exp = 0;
      for (std::size_t i = e; i < expEnd; ++i) exp = std::min(exp * 10 + (line[i] - '0'), 1 << 20);
      if (n.magnitude != std::numeric_limits<int>::min() / 2) n.magnitude += negExp ? -exp : exp;
      end = expEnd;
    }
  }
  n.body = line.substr(start, end - start);
  n.any = true;
  return n;
}

// Reads `n` as a T; a value beyond T's range becomes +-infinity, one too
// small becomes zero.
template <class T>
T NumberValue(const NumberText& n) {
  if (!n.any) return 0;
  T v = 0;
  const auto r = std::from_chars(n.body.data(), n.body.data() + n.body.size(), v,
                                 std::chars_format::general);
  // from_chars reports out of range for both overflow and underflow, and the magnitude decides
  // which: as a float, "1E39" has magnitude 40 and becomes infinity, while "1E-50" has -49 and
  // becomes zero.
  if (r.ec == std::errc::result_out_of_range) v = n.magnitude > 0 ? std::numeric_limits<T>::infinity() : 0;
  else if (r.ec != std::errc()) v = 0;
  return n.negative ? -v : v;
}

// Lines of a field file: CR LF, a lone CR or a lone LF end a line; a last
// line without a line break still counts.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  // Returns false only when the text is used up, so a final line break adds no empty line.
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
    line = text_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    // After a CR, only its partner LF is consumed: "a\r\rb" yields "a", "" and "b", while a CR LF
    // pair ends a single line.
    if (pos_ < text_.size() && text_[pos_] == '\n' && (pos_ == end || text_[end] == '\r')) ++pos_;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool NextInt(LineReader& r, std::int16_t& out) {
  std::string_view line;
  return r.Next(line) && ParseInt16(line, out);
}

bool NextFloat(LineReader& r, float& out) {
  std::string_view line;
  if (!r.Next(line)) return false;
  out = ParseFloat(line);
  return std::isfinite(out);  // beyond the float range is out of range
}

// One trap block: the header line (only its place counts) and seven values.
bool ReadTrap(LineReader& r, TrapRecord& t) {
  std::string_view header;
  // The chain stops at the first missing or bad line; fields of `t` not yet reached keep their
  // previous values.
  return r.Next(header) && NextInt(r, t.x) && NextInt(r, t.y) && NextFloat(r, t.vx) &&
         NextFloat(r, t.vy) && NextInt(r, t.groundY) && NextInt(r, t.flightStyle) &&
         NextInt(r, t.trapStyle);
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool HasButtons(const TrapRecord& t) {
  return t.flightStyle >= 0 && t.flightStyle <= 2 && t.trapStyle >= 0 && t.trapStyle <= 1;
}

// The parse both programs share, after the caption line. A slot takes a
// record only once all of its values are read; on a failure `trapCount`
// becomes the number of whole records this file gave.
ReadStatus ReadTraps(LineReader& r, std::int16_t& trapCount, std::array<TrapRecord, kMaxTraps>& traps,
                     bool checkButtons) {
  std::int16_t declared = 0;
  // A missing or out-of-range count fails before trapCount is set, so the caller's count stands.
  if (!NextInt(r, declared)) return ReadStatus::Damaged;
  trapCount = 0;
  if (declared < 0) return ReadStatus::Damaged;
  for (int i = 0; i < declared; ++i) {
    // A count above four still reads four records first, so a file declaring five ends Damaged
    // with trapCount 4.
    if (i >= kMaxTraps) return ReadStatus::Damaged;
    // Reading into a copy leaves the slot unchanged if its block breaks off partway.
    TrapRecord t = traps[i];
    if (!ReadTrap(r, t) || (checkButtons && !HasButtons(t))) return ReadStatus::Damaged;
    traps[i] = t;
    trapCount = static_cast<std::int16_t>(i + 1);
  }
  return ReadStatus::Ok;
}

std::int16_t ClampCount(std::int16_t n) {
  return static_cast<std::int16_t>(std::clamp<int>(n, 0, kMaxTraps));
}

}  // namespace

double ParseNumber(std::string_view line) { return NumberValue<double>(ScanNumber(line)); }

bool ParseInt16(std::string_view line, std::int16_t& out) {
  // std::nearbyint follows the current rounding mode, which is ties to even by default: "2.5"
  // gives 2 and "3.5" gives 4.
  const double v = std::nearbyint(ParseNumber(line));  // ties to even
  // The negated test also rejects infinities, and "32767.5" fails because it rounds to 32768.
  if (!(v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max()))
    return false;
  out = static_cast<std::int16_t>(v);
  return true;
}

float ParseFloat(std::string_view line) { return NumberValue<float>(ScanNumber(line)); }

std::string FormatInt16(std::int16_t value) {
  return value < 0 ? std::to_string(value) + " " : " " + std::to_string(value) + " ";
}

std::string FormatFloat(float value) {
  std::string t = plat::FloatToText(value);
  // Only a leading zero before the period goes: "0.25" becomes ".25" and "-0.5" becomes "-.5".
  if (t.rfind("0.", 0) == 0) t.erase(0, 1);
  else if (t.rfind("-0.", 0) == 0) t.erase(1, 1);
  return t.front() == '-' ? t + " " : " " + t + " ";
}

ReadStatus ParseGameField(std::string_view bytes, std::int16_t& trapCount,
                          std::array<TrapRecord, kMaxTraps>& traps) {
  // Clamped on entry because a failure at or before the count line hands this value back
  // unchanged.
  trapCount = ClampCount(trapCount);
  if (bytes.empty()) return ReadStatus::Empty;
  LineReader r(bytes);
  std::string_view caption;
  r.Next(caption);
  const ReadStatus s = ReadTraps(r, trapCount, traps, false);
  trapCount = ClampCount(trapCount);
  return s;
}

ReadStatus ParseEditorField(std::string_view bytes, FieldData& data) {
  if (bytes.empty()) return ReadStatus::Empty;
  // Parses into a copy, so `data` changes only on Ok.
  FieldData read = data;
  LineReader r(bytes);
  std::string_view caption;
  r.Next(caption);
  // Peeks at the count line through a copy of the reader, so ReadTraps still starts on it. A
  // missing count line passes this test, and ReadTraps then reports Damaged.
  LineReader countAhead = r;
  std::string_view countLine;
  if (countAhead.Next(countLine) && !IsBlank(countLine) && !ScanNumber(countLine).any)
    return ReadStatus::NotAField;
  read.caption.assign(caption);
  const ReadStatus s = ReadTraps(r, read.trapCount, read.traps, true);
  if (s == ReadStatus::Ok) data = std::move(read);
  return s;
}

ReadStatus ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes) {
  const plat::FileResult r = plat::ReadWholeFile(path, bytes, maxBytes);
  if (r.status == plat::FileStatus::TooLarge) return ReadStatus::Damaged;
  if (!r.Ok()) return ReadStatus::Missing;
  return bytes.empty() ? ReadStatus::Empty : ReadStatus::Ok;
}

std::string ComposeFieldText(const FieldData& data) {
  std::string caption = data.caption;
  // A line break in the caption would shift every value after it.
  std::replace_if(caption.begin(), caption.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  const std::int16_t count = ClampCount(data.trapCount);
  std::string out = caption + "\r\n" + FormatInt16(count) + "\r\n";
  for (int i = 0; i < count; ++i) {
    const TrapRecord& t = data.traps[i];
    // Trap headers are numbered from 0; the readers ignore their text and count only the line.
    out += "---> Trap #" + std::to_string(i) + "\r\n";
    for (const std::string& v : {FormatInt16(t.x), FormatInt16(t.y), FormatFloat(t.vx), FormatFloat(t.vy),
                                 FormatInt16(t.groundY), FormatInt16(t.flightStyle), FormatInt16(t.trapStyle)})
      out += v + "\r\n";
  }
  return out;
}

FieldData DefaultField(int fieldNumber) {
  FieldData d;
  d.caption = "Field " + std::to_string(fieldNumber) + " - New Field";
  d.trapCount = kMaxTraps;
  for (int i = 0; i < kMaxTraps; ++i) {
    const auto at = static_cast<std::int16_t>(100 + 100 * i);
    d.traps[i] = TrapRecord{at, at, 4.0f, 4.0f, 690, 0, 0};
  }
  return d;
}

bool WriteFieldFile(const std::string& path, const FieldData& data) {
  return plat::AtomicWriteFile(path, ComposeFieldText(data));
}

std::string FieldFileName(int season, int field) {
  return std::to_string(season) + "f" + std::to_string(field) + ".fld";
}

std::string FieldPictureName(int season, int field) {
  return std::to_string(season) + "f" + std::to_string(field) + ".bmp";
}

std::string MenuPictureName(int season) { return std::to_string(season) + "m.bmp"; }

std::string SeasonNameFile(int season) { return std::to_string(season) + "s.txt"; }

std::string GameFieldFailureMessage(int field) {
  return "There is no valid Data File for Field " + std::to_string(field) +
         "  The Field may not be installed. Try rebuilding the field file using the Editor.  "
         "Please consult the help file.";
}

std::string FieldPictureFailureMessage(const std::string& pictureName) {
  return "Field picture " + pictureName + " is missing or unreadable.";
}

std::string EditorEmptyFileMessage() { return "Error loading Field Data File"; }

std::string EditorDamagedFileMessage(int field) {
  return "There is no valid Data File for Field " + std::to_string(field) +
         " or the file is damaged. A New file will be created.";
}

std::string EditorNotAFieldMessage(const std::string& fileName, const std::string& keptName) {
  return "The file " + fileName + " is not a Field Data File. A New Field is shown in its place; " +
         "saving it keeps the file as " + keptName + ".";
}

}  // namespace fld
