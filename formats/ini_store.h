// The INI-style settings store: lines of "[Section]" and "key=value".
// Sections and keys match without regard to case. Reading an absent key (or
// section, or file) gives the caller's default. Writing one key replaces its
// value or adds it (creating the section and the file as needed) and leaves
// every other byte of the file as it was; each write replaces the whole file
// atomically (temporary file in the same folder, then rename), so a failed
// write leaves the previous file whole. Where no temporary file can be made
// beside it (a folder we may not write) but the file itself may be written,
// the file is rewritten in place and synced instead.
//
// The file is read once and kept with an index of its sections and keys, so
// a read costs a stat() and a hash look-up whatever the file's size. A file
// changed by another program (its size, time or inode differ) is read again
// at the next access. Nothing is ever lost silently:
// - a write that fails (full disk, quota, I/O error) keeps its value in
//   memory for this run; every later write carries it to the file again;
// - a file that exists but cannot be read (a folder, a device, a FIFO, no
//   permission, larger than kMaxSettingsBytes) is never read whole and never
//   written: the store keeps every change in memory for this run;
// - with no path at all (no home folder) the store lives in memory.
// The user hears of each of these once in the store's life (OnProblem).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// The largest settings file read, in bytes (16 MiB): a real one holds a few
// hundred bytes; anything larger is refused untouched.
constexpr std::size_t kMaxSettingsBytes = 16u << 20;

namespace detail {

// Entries by 64-bit hash in an open-addressed table of slots; entries that
// share a hash are told apart by the caller's match. Entries are never
// removed, only all cleared.
template <class Entry>
class HashIndex {
 public:
  void Clear(std::size_t expected) {
    entries_.clear();
    entries_.reserve(expected);
    std::size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;
    slots_.assign(capacity, kEmpty);
  }
  // The index of the new entry; earlier pointers into the index may move.
  std::size_t Add(std::uint64_t hash, const Entry& entry) {
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    entries_.push_back({hash, entry});
    Place(entries_.size() - 1);
    return entries_.size() - 1;
  }
  Entry& At(std::size_t i) { return entries_[i].second; }
  // The first entry of `hash` that `match` accepts; null when none does.
  template <class Match>
  const Entry* Find(std::uint64_t hash, Match match) const {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Spread(hash) & mask; slots_[i] != kEmpty; i = (i + 1) & mask) {
      const auto& e = entries_[slots_[i]];
      if (e.first == hash && match(e.second)) return &e.second;
    }
    return nullptr;
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xffffffffu;
  // The high bits mixed into the low ones, which pick the slot.
  static std::size_t Spread(std::uint64_t h) {
    h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdull;
    return static_cast<std::size_t>(h ^ (h >> 33));
  }
  void Place(std::size_t entry) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Spread(entries_[entry].first) & mask;
    while (slots_[i] != kEmpty) i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(entry);
  }
  void Grow() {
    slots_.assign(std::max<std::size_t>(16, slots_.size() * 2), kEmpty);
    for (std::size_t e = 0; e < entries_.size(); ++e) Place(e);
  }
  std::vector<std::pair<std::uint64_t, Entry>> entries_;
  std::vector<std::uint32_t> slots_;  // entry indexes; a power of two, at most half full
};

}  // namespace detail

class IniStore {
 public:
  // An empty `path`: no place for settings is known; the store keeps them in
  // memory and says so.
  explicit IniStore(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

  // The value with surrounding blanks removed, at most 127 characters.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // The signed decimal integer at the start of the value (after blanks), 0
  // when the value does not begin with one; values beyond 32 bits saturate.
  long ReadInt(std::string_view section, std::string_view key, long fallback) const;
  bool HasKey(std::string_view section, std::string_view key) const;

  // Returns whether the value reached the file. A value never spans lines:
  // line breaks in it are written as blanks. An empty section or key is
  // neither written nor kept. Any other value that does not reach the file
  // is kept in memory: reads in this run see it.
  bool Write(std::string_view section, std::string_view key, std::string_view value);

  // Writes again what failed writes kept in memory, when there is any (the
  // game calls it as it closes); whether the file now holds every value
  // written.
  bool SavePending();

  // Whether the store keeps its settings only in memory for the rest of its
  // life (the file cannot be read, or there is no file).
  bool InMemoryOnly() const { return memoryOnly_; }

  // Called with a message for the user (naming the file and the reason) the
  // first time the settings cannot be read or a write fails; at most once in
  // the store's life. A problem met before this is set is told at the next
  // access after it.
  void OnProblem(std::function<void(const std::string&)> report) { onProblem_ = std::move(report); }

 private:
  // One line of the text: [begin, end) is its text, [end, next) its break.
  struct Line {
    std::uint32_t begin = 0, end = 0, next = 0;
  };
  // The first section of a name: its header line and its last line.
  struct Span {
    std::uint32_t header = 0, last = 0;
  };
  // A key's line within the first section of its name.
  struct KeyAt {
    std::uint32_t header = 0, line = 0, valueAt = 0;
  };
  // What identifies one version of the file on disk.
  struct Stamp {
    bool exists = false;
    std::uint64_t dev = 0, ino = 0, size = 0;
    std::int64_t mtimeNs = 0, ctimeNs = 0;
    bool operator==(const Stamp&) const = default;
  };
  // A write that has not reached the file yet.
  struct Pending {
    std::string section, key, value;
  };

  static Stamp StampOf(const std::string& path);
  void Refresh() const;
  void Load() const;
  void Index() const;
  std::string_view LineText(std::uint32_t line) const;
  bool FindValue(std::string_view section, std::string_view key, std::string_view& value) const;
  const Span* FindSection(std::string_view section) const;
  const KeyAt* FindKey(std::string_view section, std::string_view key) const;
  std::string WithValue(std::string_view section, std::string_view key, std::string_view value) const;
  void Adopt(std::string text) const;
  void GoMemoryOnly(const std::string& notice) const;
  void Tell(const std::string& notice) const;
  void Deliver() const;
  int Persist(const std::string& text);

  std::string path_;
  std::function<void(const std::string&)> onProblem_;
  // The cache; mutable because reads load it.
  mutable bool loaded_ = false;
  mutable bool memoryOnly_ = false;
  mutable Stamp stamp_;
  mutable std::string text_;  // the file's text with every pending write applied
  mutable std::vector<Line> lines_;
  mutable detail::HashIndex<Span> sections_;
  mutable detail::HashIndex<KeyAt> keys_;
  mutable std::vector<Pending> pending_;
  mutable std::string notice_;  // a problem not yet told
  mutable bool told_ = false;
};

// The game's one writing operation: every value as text. Integers in
// decimal ("8", "-1"); floats as decimal text in their shortest form of at
// most seven significant digits ("1.352", "90"); texts exactly as given.
bool WriteSetting(IniStore& ini, std::string_view section, std::string_view key, long value);
bool WriteSetting(IniStore& ini, std::string_view section, std::string_view key, int value);
bool WriteSetting(IniStore& ini, std::string_view section, std::string_view key, float value);
bool WriteSetting(IniStore& ini, std::string_view section, std::string_view key,
                  std::string_view value);
inline bool WriteSetting(IniStore& ini, std::string_view section, std::string_view key,
                         const char* value) {
  return WriteSetting(ini, section, key, std::string_view(value));
}

// A float as the settings file stores it: the shortest decimal text that
// reads back as the same float, rounded to seven significant digits when it
// would need more, with a zero before the period ("1.352", "90", "0.5",
// "-0.25"). Magnitudes below 0.0001 or from 10 000 000 up take the exponent
// form ("1E-05", "1.234568E+07").
std::string FloatToText(float value);

// Writes `bytes` to `path` through a temporary file in the same folder and a
// rename; on any failure the old file stays as it was. Used by every writer
// of the project's data files.
bool AtomicWriteFile(const std::string& path, std::string_view bytes);

}  // namespace plat
