#include "formats/ini_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "formats/file_reader.h"

namespace plat {

namespace {

constexpr std::size_t kMaxValueChars = 127;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Letters A to Z as a to z; every other byte as it is.
constexpr unsigned char Lower(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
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
  // Only a regular file is ever replaced: a link to a device or a FIFO must
  // never turn the device into a file (as root, /dev/zero itself).
  if (struct stat existing {}; ::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    return S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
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

// Case-blind FNV-1a: sections and keys match without regard to case.
constexpr std::uint64_t kHashSeed = 14695981039346656037ull;
std::uint64_t Fold(std::uint64_t h, std::string_view s) {
  for (char c : s) {
    h ^= Lower(c);
    h *= 1099511628211ull;
  }
  return h;
}
std::uint64_t SectionHash(std::string_view section) { return Fold(kHashSeed, section); }
std::uint64_t KeyHash(std::string_view section, std::string_view key) {
  return Fold(Fold(SectionHash(section), "\n"), key);
}

// Why a settings file that exists could not be read, for the user.
std::string ReadProblem(const FileResult& r) {
  switch (r.status) {
    case FileStatus::NotAFile:
      return r.error == EISDIR ? std::strerror(EISDIR) : "not an ordinary file";
    case FileStatus::TooLarge:
      if (r.error == ENOMEM) return std::strerror(ENOMEM);
      return "larger than " + std::to_string(kMaxSettingsBytes >> 20) + " MB";
    default:
      return std::strerror(r.error != 0 ? r.error : EIO);
  }
}

constexpr const char* kKeptForThisRun = "What changes now is kept only until the program ends.";

}  // namespace

IniStore::Stamp IniStore::StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true,
          static_cast<std::uint64_t>(st.st_dev),
          static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
          static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

// Reads the file again when it is not the version in memory: one stat()
// when nothing changed.
void IniStore::Refresh() const {
  if (memoryOnly_) return;
  if (path_.empty()) {
    GoMemoryOnly("No home folder is known for this user, so the settings cannot be kept in a file.\r\n" +
                 std::string(kKeptForThisRun));
    return;
  }
  if (loaded_ && StampOf(path_) == stamp_) return;
  Load();
}

void IniStore::Load() const {
  const Stamp before = StampOf(path_);
  std::string bytes;
  const FileResult r = ReadWholeFile(path_, bytes, kMaxSettingsBytes);
  if (!r.Ok() && r.status != FileStatus::Absent) {
    // Never written over: what it holds may be the only copy of the players.
    GoMemoryOnly("The settings file\r\n" + path_ + "\r\ncould not be read (" + ReadProblem(r) +
                 ").\r\nIt is left as it is. " + kKeptForThisRun);
    if (!loaded_) Adopt({});
    return;
  }
  stamp_ = before;
  Adopt(std::move(bytes));
  // Writes that have not reached the file yet still hold for this run.
  for (const Pending& p : pending_) Adopt(WithValue(p.section, p.key, p.value));
}

void IniStore::Adopt(std::string text) const {
  text_ = std::move(text);
  loaded_ = true;
  Index();
}

// Splits at CR LF, a lone LF or a lone CR, and indexes the first section of
// each name and the first key of each name within it: later ones are never
// read.
void IniStore::Index() const {
  const std::string_view text = text_;
  // About one line in 20 bytes, one section in two lines: a guess that
  // saves most regrowing.
  const std::size_t guess = text.size() / 20 + 16;
  lines_.clear();
  lines_.reserve(guess);
  sections_.Clear(guess / 2);
  keys_.Clear(guess);
  constexpr std::size_t kNone = ~std::size_t{0};
  std::size_t open = kNone;  // the section being indexed; none inside a repeated one
  std::string_view openName;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    std::size_t next = end;
    if (next < text.size() && text[next] == '\r') ++next;
    if (next < text.size() && text[next] == '\n' && (next == end || text[end] == '\r')) ++next;
    const auto i = static_cast<std::uint32_t>(lines_.size());
    lines_.push_back({static_cast<std::uint32_t>(pos), static_cast<std::uint32_t>(end),
                      static_cast<std::uint32_t>(next)});
    const std::string_view line = text.substr(pos, end - pos);
    pos = next;
    std::string_view name;
    if (SectionName(line, name)) {
      open = FindSection(name) ? kNone : sections_.Add(SectionHash(name), Span{i, i});
      openName = name;
      continue;
    }
    if (open == kNone) continue;
    Span& span = sections_.At(open);
    span.last = i;
    std::string_view key;
    std::size_t at = 0;
    if (KeyOf(line, key, at) && !FindKey(openName, key))
      keys_.Add(KeyHash(openName, key), KeyAt{span.header, i, static_cast<std::uint32_t>(at)});
  }
}

std::string_view IniStore::LineText(std::uint32_t i) const {
  const Line& l = lines_[i];
  return std::string_view(text_).substr(l.begin, l.end - l.begin);
}

const IniStore::Span* IniStore::FindSection(std::string_view section) const {
  return sections_.Find(SectionHash(section), [&](const Span& span) {
    std::string_view name;
    return SectionName(LineText(span.header), name) && SameText(name, section);
  });
}

const IniStore::KeyAt* IniStore::FindKey(std::string_view section, std::string_view key) const {
  return keys_.Find(KeyHash(section, key), [&](const KeyAt& at) {
    std::string_view name, k;
    std::size_t valueAt = 0;
    return KeyOf(LineText(at.line), k, valueAt) && SameText(k, key) && SectionName(LineText(at.header), name) &&
           SameText(name, section);
  });
}

// The raw value text of (section, key), untrimmed; false when absent.
bool IniStore::FindValue(std::string_view section, std::string_view key, std::string_view& value) const {
  Refresh();
  const KeyAt* at = FindKey(section, key);
  if (!at) return false;
  value = LineText(at->line).substr(at->valueAt);
  return true;
}

// The text with (section, key) set to `value`.
std::string IniStore::WithValue(std::string_view section, std::string_view key, std::string_view value) const {
  const std::string_view text = text_;
  const Span* span = FindSection(section);
  const KeyAt* keyAt = span ? FindKey(section, key) : nullptr;
  const std::string_view eol = LineBreakOf(text);
  std::string out;
  out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
  if (keyAt) {
    // Keep the key as spelt and the blanks after '='; replace the rest.
    const Line& l = lines_[keyAt->line];
    std::size_t at = l.begin + keyAt->valueAt;
    while (at < l.end && IsBlank(text[at])) ++at;
    out.append(text.substr(0, at)).append(value).append(text.substr(l.end));
    return out;
  }
  const std::string entry = std::string(key) + "=" + std::string(value);
  if (span) {
    // After the section's last non-blank line, so trailing blank lines stay
    // between it and the next section.
    std::uint32_t last = span->last;
    while (last > span->header && Trim(LineText(last)).empty()) --last;
    const Line& l = lines_[last];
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

void IniStore::GoMemoryOnly(const std::string& notice) const {
  memoryOnly_ = true;
  Tell(notice);
}

void IniStore::Tell(const std::string& notice) const {
  if (!told_ && notice_.empty()) notice_ = notice;
}

// The notice is told after the store is whole again: the box that shows it
// runs the event loop, whose handlers may read and write settings.
void IniStore::Deliver() const {
  if (told_ || notice_.empty() || !onProblem_) return;
  told_ = true;
  const std::string notice = std::move(notice_);
  notice_.clear();
  onProblem_(notice);
}

// 0 or the errno of the failed write.
int IniStore::Persist(const std::string& text) {
  bool noTemp = false;
  const int error = AtomicWrite(path_, text, noTemp);
  if (error == 0 || !noTemp) return error;
  // A folder we may not write (a shared or managed home): the file itself
  // may still be writable.
  return ::access(path_.c_str(), W_OK) == 0 ? RewriteInPlace(path_, text) : error;
}

std::string IniStore::ReadString(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
  std::string_view value;
  std::string out = FindValue(section, key, value) ? std::string(Trim(value).substr(0, kMaxValueChars))
                                                   : std::string(fallback);
  Deliver();
  return out;
}

long IniStore::ReadInt(std::string_view section, std::string_view key, long fallback) const {
  std::string_view value;
  if (!FindValue(section, key, value)) {
    Deliver();
    return fallback;
  }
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
  Deliver();
  return static_cast<long>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

bool IniStore::HasKey(std::string_view section, std::string_view key) const {
  std::string_view value;
  const bool found = FindValue(section, key, value);
  Deliver();
  return found;
}

bool IniStore::SavePending() {
  if (memoryOnly_ || pending_.empty()) return !memoryOnly_;
  Refresh();
  if (memoryOnly_ || Persist(text_) != 0) return false;
  stamp_ = StampOf(path_);
  pending_.clear();
  return true;
}

bool IniStore::Write(std::string_view section, std::string_view key, std::string_view value) {
  const std::string s = OneLine(Trim(section)), k = OneLine(Trim(key)), v = OneLine(value);
  if (s.empty() || k.empty()) return false;
  Refresh();
  std::string updated = WithValue(s, k, v);
  int error = EROFS;
  if (!memoryOnly_) error = Persist(updated);
  if (error == 0) {
    stamp_ = StampOf(path_);
    pending_.clear();  // the file now holds them all
  } else if (!memoryOnly_) {
    auto same = std::find_if(pending_.begin(), pending_.end(),
                             [&](const Pending& p) { return SameText(p.section, s) && SameText(p.key, k); });
    if (same == pending_.end()) pending_.push_back({s, k, v});
    else same->value = v;
    Tell("The settings could not be saved to\r\n" + path_ + "\r\n(" + std::strerror(error) + ").\r\n" +
         kKeptForThisRun);
  }
  Adopt(std::move(updated));
  Deliver();
  return error == 0;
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
