#include "platform/ini_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/file_reader.h"

namespace plat {

namespace {

constexpr std::size_t kMaxValueChars = 127;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (std::tolower(ca) != std::tolower(cb)) return false;
  }
  return true;
}

// One line of the file: [begin, end) is its text, [end, next) its line break.
struct Line {
  std::size_t begin = 0, end = 0, next = 0;
};

// Splits at CR LF, a lone LF or a lone CR.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    Line l{pos, pos, pos};
    while (l.end < text.size() && text[l.end] != '\r' && text[l.end] != '\n') ++l.end;
    l.next = l.end;
    if (l.next < text.size() && text[l.next] == '\r') ++l.next;
    if (l.next < text.size() && text[l.next] == '\n' && (l.next == l.end || text[l.end] == '\r')) ++l.next;
    lines.push_back(l);
    pos = l.next;
  }
  return lines;
}

// The section name of a "[name]" line; false for any other line.
bool SectionName(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  line.remove_prefix(1);
  const std::size_t close = line.find(']');
  name = Trim(line.substr(0, close));
  return true;
}

// The key of a "key=value" line and where its value starts; false when the
// line has no '='.
bool KeyOf(std::string_view line, std::string_view& key, std::size_t& valueAt) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(line.substr(0, eq));
  valueAt = eq + 1;
  return true;
}

// Where one section's lines are and where its key is, in line indexes.
struct Lookup {
  int header = -1;   // the section's "[name]" line
  int last = -1;     // the section's last line
  int keyLine = -1;  // the key's line
  std::size_t valueAt = 0;
};

Lookup Find(std::string_view text, const std::vector<Line>& lines, std::string_view section,
            std::string_view key) {
  Lookup f;
  const int n = static_cast<int>(lines.size());
  for (int i = 0; i < n; ++i) {
    const std::string_view line = text.substr(lines[i].begin, lines[i].end - lines[i].begin);
    std::string_view name;
    if (SectionName(line, name)) {
      if (f.header >= 0) break;  // the first matching section ends here
      if (SameText(name, section)) f.header = f.last = i;
      continue;
    }
    if (f.header < 0) continue;
    f.last = i;
    std::string_view k;
    std::size_t at = 0;
    if (f.keyLine < 0 && KeyOf(line, k, at) && SameText(k, key)) {
      f.keyLine = i;
      f.valueAt = at;
    }
  }
  return f;
}

enum class FileRead { Ok, Absent, Failed };

// A settings file of any size is read whole: a huge file still holds the
// players' totals.
FileRead ReadWhole(const std::string& path, std::string& out) {
  const FileResult r = ReadWholeFile(path, out);
  if (r.status == FileStatus::Absent) return FileRead::Absent;
  return r.Ok() ? FileRead::Ok : FileRead::Failed;
}

// The raw value text of (section, key), untrimmed; false when absent.
bool RawValue(const std::string& path, std::string_view section, std::string_view key,
              std::string& text, std::string_view& value) {
  if (ReadWhole(path, text) != FileRead::Ok) return false;
  const std::vector<Line> lines = SplitLines(text);
  const Lookup f = Find(text, lines, section, key);
  if (f.keyLine < 0) return false;
  const Line& l = lines[f.keyLine];
  value = std::string_view(text).substr(l.begin + f.valueAt, l.end - l.begin - f.valueAt);
  return true;
}

// The line break new lines get: the file's first one, CR LF for a new file.
std::string_view LineBreakOf(std::string_view text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  if (text[at] == '\n') return "\n";
  return (at + 1 < text.size() && text[at + 1] == '\n') ? "\r\n" : "\r";
}

// Line breaks would let a value open new keys or sections.
std::string OneLine(std::string_view s) {
  std::string out(s);
  std::replace_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return out;
}

std::string WithValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
  const std::vector<Line> lines = SplitLines(text);
  const Lookup f = Find(text, lines, section, key);
  const std::string_view eol = LineBreakOf(text);
  std::string out;
  out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
  if (f.keyLine >= 0) {
    // Keep the key as spelt and the blanks after '='; replace the rest.
    const Line& l = lines[f.keyLine];
    std::size_t at = l.begin + f.valueAt;
    while (at < l.end && IsBlank(text[at])) ++at;
    out.append(text.substr(0, at)).append(value).append(text.substr(l.end));
    return out;
  }
  const std::string entry = std::string(key) + "=" + std::string(value);
  if (f.header >= 0) {
    // After the section's last non-blank line, so trailing blank lines stay
    // between it and the next section.
    int last = f.last;
    while (last > f.header && Trim(text.substr(lines[last].begin, lines[last].end - lines[last].begin)).empty())
      --last;
    const Line& l = lines[last];
    out.append(text.substr(0, l.next));
    if (l.next == l.end) out.append(eol).append(entry);  // the file ended without a line break
    else out.append(entry).append(eol);
    out.append(text.substr(l.next));
    return out;
  }
  out.append(text);
  if (!out.empty() && out.back() != '\n' && out.back() != '\r') out.append(eol);
  out.append("[").append(section).append("]").append(eol).append(entry).append(eol);
  return out;
}


// Where the bytes really go: a link is followed so that a linked settings
// file stays a link.
std::filesystem::path WriteTarget(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    auto target = std::filesystem::weakly_canonical(path, ec);
    if (!ec) return target;
  }
  return path;
}

// 0 or the errno of the failing call.
int WriteAllAndSync(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

// The atomic replace; 0 or the errno of the failing step. `noTemp`: no
// temporary file could be made beside the target (an unwritable folder).
int AtomicWrite(const std::string& path, std::string_view bytes, bool& noTemp) {
  noTemp = false;
  if (path.empty()) return ENOENT;
  const std::filesystem::path target = WriteTarget(path);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return noTemp = true, errno;
  // Keep the mode of the file being replaced; new files are 0644.
  struct stat old {};
  const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  int error = ::fchmod(fd, mode) == 0 ? WriteAllAndSync(fd, bytes) : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  // Make the rename itself durable.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}

// Rewrites an existing regular file in place; 0 or an errno. Space for the
// new text is claimed before the old text is touched, so a full disk leaves
// the file as it was.
int RewriteInPlace(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  struct stat info {};
  int error = ::fstat(fd, &info) != 0 ? errno : (S_ISREG(info.st_mode) ? 0 : EINVAL);
  if (error == 0) {
    const int claimed = ::posix_fallocate(fd, 0, static_cast<off_t>(std::max<std::size_t>(bytes.size(), 1)));
    if (claimed != 0 && claimed != EOPNOTSUPP && claimed != EINVAL) error = claimed;
  }
  if (error == 0) error = WriteAllAndSync(fd, bytes);
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

std::string IniStore::ReadString(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
  std::string text;
  std::string_view value;
  if (!RawValue(path_, section, key, text, value)) return std::string(fallback);
  return std::string(Trim(value).substr(0, kMaxValueChars));
}

long IniStore::ReadInt(std::string_view section, std::string_view key, long fallback) const {
  std::string text;
  std::string_view value;
  if (!RawValue(path_, section, key, text, value)) return fallback;
  value = Trim(value).substr(0, kMaxValueChars);
  bool negative = false;
  if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  long long n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') break;
    n = std::min<long long>(n * 10 + (c - '0'), 1LL << 32);
  }
  if (negative) n = -n;
  return static_cast<long>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

bool IniStore::HasKey(std::string_view section, std::string_view key) const {
  std::string text;
  std::string_view value;
  return RawValue(path_, section, key, text, value);
}

bool IniStore::Write(std::string_view section, std::string_view key, std::string_view value) {
  const std::string s = OneLine(Trim(section)), k = OneLine(Trim(key));
  if (s.empty() || k.empty()) return false;
  std::string text;
  if (ReadWhole(path_, text) == FileRead::Failed) return false;  // never clobber what we cannot read
  const std::string updated = WithValue(text, s, k, OneLine(value));
  bool noTemp = false;
  int error = AtomicWrite(path_, updated, noTemp);
  // A folder we may not write (a shared or managed home) with a file we may.
  if (error == 0) return true;
  if (!noTemp) return false;  // a full disk or the like: as silent as every other failed write
  // A folder we may not write (a shared or managed home): the file itself
  // may still be writable.
  if (::access(path_.c_str(), W_OK) == 0) error = RewriteInPlace(path_, updated);
  if (error != 0) ReportWriteFailure(error);
  return error == 0;
}

void IniStore::ReportWriteFailure(int error) {
  if (reported_ || !onWriteFailure_) return;
  reported_ = true;
  onWriteFailure_("The settings could not be saved to\r\n" + path_ + "\r\n(" + std::strerror(error) +
                  ").\r\nWhat changes now is kept only until the program ends.");
}

std::string FloatToText(float value) {
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) value = std::copysign(3.402823e38f, value);
  if (value == 0) return "0";
  char buf[48];
  int digits = 1;
  for (; digits < 7; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  // Mantissa digits and decimal exponent of the value rounded to `digits`.
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
  std::string_view text(buf);
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t e = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  std::string mantissa;
  for (char c : text.substr(0, e))
    if (c != '.') mantissa.push_back(c);
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent < -4 || exponent >= 7) {
    // 1E-05, 1.234568E+07: the plain form would run to many zeros.
    out += mantissa.substr(0, 1);
    if (mantissa.size() > 1) out.append(".").append(mantissa.substr(1));
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
  }
  if (exponent < 0) return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
  if (mantissa.size() <= whole) return out + mantissa + std::string(whole - mantissa.size(), '0');
  return out + mantissa.substr(0, whole) + "." + mantissa.substr(whole);
}

bool WriteSetting(IniStore& ini, std::string_view section, std::string_view key, long value) {
  return ini.Write(section, key, std::to_string(value));
}

bool WriteSetting(IniStore& ini, std::string_view section, std::string_view key, int value) {
  return ini.Write(section, key, std::to_string(value));
}

bool WriteSetting(IniStore& ini, std::string_view section, std::string_view key, float value) {
  return ini.Write(section, key, FloatToText(value));
}

bool WriteSetting(IniStore& ini, std::string_view section, std::string_view key,
                  std::string_view value) {
  return ini.Write(section, key, value);
}

bool AtomicWriteFile(const std::string& path, std::string_view bytes) {
  bool noTemp = false;
  return AtomicWrite(path, bytes, noTemp) == 0;
}

}  // namespace plat
