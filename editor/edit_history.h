// The undo history of the open field: every edit is one step holding the
// whole field as it was left (a field is a few hundred bytes), so undo and
// redo are plain copies and can never drift from what was edited.
//
// The history also knows which state was last saved: `IsDirty()` is whether
// the current state is another one, and `ChangeCount()` moves on every
// change of the current state, for writers that copy the field elsewhere
// (they compare it with the count they last wrote).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "editor/field_display.h"
#include "formats/field_file.h"

namespace editor {

// What one state of the history holds: the field's values and the marks
// shown for its traps (kept as drawn, in display px, so an undone drag
// shows exactly what it showed before).
struct FieldSnapshot {
  fld::FieldData field;
  std::array<TrapMarks, fld::kMaxTraps> marks{};
};
bool operator==(const FieldSnapshot& a, const FieldSnapshot& b);

class EditHistory {
 public:
  // Steps kept; the oldest go beyond it (about 300 bytes a step).
  static constexpr std::size_t kMaxSteps = 10000;
  // Two steps with the same non-zero merge key, on the same trap, the
  // second begun within this long of the first, become one.
  static constexpr double kMergeSeconds = 1.0;  // s

  // A new history whose only state is `opened`, the saved one.
  void Reset(const FieldSnapshot& opened);

  // Records the step `name` (shown as "Undo <name>") on trap `trap` (0..3;
  // -1 for none) that left the field as `after`; what could be redone is
  // dropped. `startedAt` (s, the platform clock) and `mergeKey` decide a
  // merge with the step before. Returns false, recording nothing, when
  // `after` is the current state.
  bool Record(std::string_view name, int trap, const FieldSnapshot& after, double startedAt = 0,
              int mergeKey = 0);

  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < entries_.size(); }
  // The names of the steps Undo and Redo would take ("" when none).
  const std::string& UndoName() const;
  const std::string& RedoName() const;
  // Step back or forward; return the trap of the step taken (-1 for none,
  // or when there was nothing to take). Current() is then the state.
  int Undo();
  int Redo();
  const FieldSnapshot& Current() const { return entries_[current_].state; }

  // The current state is what the field file now holds.
  void MarkSaved();
  bool IsDirty() const;
  // Moves on every change of the current state, across resets too.
  std::uint64_t ChangeCount() const { return changes_; }
  // States held, the opened one included.
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string name;
    int trap = -1;
    int mergeKey = 0;
    double startedAt = 0;  // s
    FieldSnapshot state;
  };
  std::deque<Entry> entries_{Entry{}};  // [0]: the state the history began with
  std::size_t current_ = 0;
  std::ptrdiff_t saved_ = 0;  // -1: the saved state is no longer held
  std::uint64_t changes_ = 0;
  std::string none_;  // the name when there is no step
};

}  // namespace editor
