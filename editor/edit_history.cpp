/*
 * Keeps whole-field states in a list, with one index to the state shown and one to the saved
 * state. Record drops whatever lies past the shown state, then merges into the last step or
 * appends a new one. Undo and Redo only move the index, and each change of the shown state bumps
 * the change count.
 */
#include "editor/edit_history.h"

namespace editor {

// Only caption, trap count, traps and marks are compared, and Record treats states equal in these
// as no change.
bool operator==(const FieldSnapshot& a, const FieldSnapshot& b) {
  return a.field.caption == b.field.caption && a.field.trapCount == b.field.trapCount &&
         a.field.traps == b.field.traps && a.marks == b.marks;
}

void EditHistory::Reset(const FieldSnapshot& opened) {
  entries_.clear();
  entries_.push_back(Entry{{}, -1, 0, 0, opened});
  current_ = 0;
  saved_ = 0;
  ++changes_;
}

bool EditHistory::Record(std::string_view name, int trap, const FieldSnapshot& after,
                         double startedAt, int mergeKey) {
  if (after == Current()) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, entries_.end());
  // The saved state was among the redo entries just erased, so no undo or redo can reach it again.
  if (saved_ > static_cast<std::ptrdiff_t>(current_)) saved_ = -1;
  Entry& last = entries_[current_];
  // The saved state is never merged away: undoing must still reach it.
  const bool merge = mergeKey != 0 && current_ > 0 && last.mergeKey == mergeKey &&
                     last.trap == trap && startedAt - last.startedAt <= kMergeSeconds &&
                     saved_ != static_cast<std::ptrdiff_t>(current_);
  if (merge) {
    last.state = after;
    last.startedAt = startedAt;
  } else {
    entries_.push_back(Entry{std::string(name), trap, mergeKey, startedAt, after});
    ++current_;
    // Beyond kMaxSteps + 1 entries the oldest goes and both indices move down one; a saved index
    // of 0 falls to -1.
    if (entries_.size() > kMaxSteps + 1) {
      entries_.pop_front();
      --current_;
      if (saved_ >= 0) --saved_;
    }
  }
  ++changes_;
  return true;
}

const std::string& EditHistory::UndoName() const {
  return CanUndo() ? entries_[current_].name : none_;
}

const std::string& EditHistory::RedoName() const {
  return CanRedo() ? entries_[current_ + 1].name : none_;
}

int EditHistory::Undo() {
  if (!CanUndo()) return -1;
  const int trap = entries_[current_].trap;
  --current_;
  ++changes_;
  return trap;
}

int EditHistory::Redo() {
  if (!CanRedo()) return -1;
  ++current_;
  ++changes_;
  return entries_[current_].trap;
}

void EditHistory::MarkSaved() { saved_ = static_cast<std::ptrdiff_t>(current_); }

bool EditHistory::IsDirty() const { return saved_ != static_cast<std::ptrdiff_t>(current_); }

}  // namespace editor
