// Recovery copies: while a field has unsaved changes, its text is kept now
// and then in the user's state folder, so that a crash or a killed editor
// loses at most the last half minute of work. One copy per field, named as
// the field file ("0f1.fld"); the next opening of that field offers it when
// it is newer than the field file.
//
// The folder is the editor's own: a link in the place of the folder or of a
// copy is never followed (a copy is written beside it and renamed over the
// link itself), and a copy that is damaged, not a regular file or not a
// field is passed over as if it were not there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/field_file.h"

namespace editor {

// Seconds a field stays dirty before its first copy, and between copies.
inline constexpr double kRecoveryInterval = 30;

// plat::UserStateFolder() + "recovery/"; empty when no home folder is known.
std::string RecoveryFolder();

// A recovery copy found for a field.
struct RecoveryCopy {
  fld::FieldData field;
  std::int64_t writtenAt = 0;  // seconds since the epoch, its modification time
};

class RecoveryKeeper {
 public:
  // `folder` ends with '/'; empty: no copies are kept or found.
  explicit RecoveryKeeper(std::string folder = {}) : folder_(std::move(folder)) {}
  const std::string& Folder() const { return folder_; }

  // Called every frame: whether a copy is due at `now` (clock seconds) for
  // a field that is `dirty`: kRecoveryInterval after it became dirty or
  // after the last copy. Cheap; allocates nothing.
  bool Due(double now, bool dirty);
  // Writes `bytes` as the copy `name` at once, atomically; `now` restarts
  // the interval. False when nothing could be written (no folder, a link or
  // a file where the folder should be, a full disk).
  bool Write(const std::string& name, std::string_view bytes, double now);
  // The copy `name` when it holds a sound field and was written after the
  // file at `fieldPath` was last changed (or that file is not there).
  std::optional<RecoveryCopy> Newer(const std::string& name, const std::string& fieldPath) const;
  // Deletes the copy `name` (a link in its place too, never its target).
  void Remove(const std::string& name);

 private:
  // Whether the folder is a real folder of the user's own (a link, a file
  // or someone else's folder in its place is left alone); `make` makes it
  // (0700) when it is missing.
  bool ReadyFolder(bool make) const;

  std::string folder_;
  bool wasDirty_ = false;
  double lastCopy_ = 0;  // clock seconds: the last copy, or when the field became dirty
};

// "2026-12-13 16:20": the local date and time of `secondsSinceEpoch` for the
// recovery question.
std::string FormatRecoveryTime(std::int64_t secondsSinceEpoch);

}  // namespace editor
