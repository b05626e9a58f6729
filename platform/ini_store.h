// The INI-style settings store: lines of "[Section]" and "key=value".
// Sections and keys match without regard to case. Reading an absent key (or
// section, or file) gives the caller's default. Writing one key replaces its
// value or adds it (creating the section and the file as needed) and leaves
// every other byte of the file as it was; each write replaces the whole file
// atomically (temporary file in the same folder, then rename), so a failed
// write leaves the previous file whole. Where no temporary file can be made
// beside it (a folder we may not write) but the file itself may be written,
// the file is rewritten in place and synced instead. A file of any size is
// read; a folder, FIFO or device in its place reads as a damaged file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plat {

class IniStore {
 public:
  explicit IniStore(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

  // The value with surrounding blanks removed, at most 127 characters.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // The signed decimal integer at the start of the value (after blanks), 0
  // when the value does not begin with one; values beyond 32 bits saturate.
  long ReadInt(std::string_view section, std::string_view key, long fallback) const;
  bool HasKey(std::string_view section, std::string_view key) const;

  // Returns whether the file was written. A value never spans lines: line
  // breaks in it are written as blanks. An empty section or key, or an
  // existing file that cannot be read, is not written.
  bool Write(std::string_view section, std::string_view key, std::string_view value);

  // Called with a message for the user (naming the file and the reason) the
  // first time a write fails because the folder refuses a temporary file and
  // the file cannot be rewritten in place either; never again in this
  // store's life. Other failed writes (a full disk) stay silent.
  void OnWriteFailure(std::function<void(const std::string&)> report) { onWriteFailure_ = std::move(report); }

 private:
  void ReportWriteFailure(int error);

  std::string path_;
  std::function<void(const std::string&)> onWriteFailure_;
  bool reported_ = false;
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
