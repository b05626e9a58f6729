// Keeps the shooter's record: each presentation reported by play becomes a
// line of history.csv (scoring/history_line.h), appended when its round
// ends, flushed and synced then, so a crash loses at most the round in
// play. Old lines are never rewritten and the file is never truncated.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "play/presentation_record.h"

namespace scoring {

inline constexpr std::string_view kHistoryFileName = "history.csv";

class HistoryWriter {
 public:
  // `path`: the record file (its folder is made when missing); empty keeps
  // no record (no home folder is known). `wallClock`: the time stamped on
  // each line; std::time when empty.
  explicit HistoryWriter(std::string path, std::function<std::time_t()> wallClock = {});
  HistoryWriter(const HistoryWriter&) = delete;
  HistoryWriter& operator=(const HistoryWriter&) = delete;
  ~HistoryWriter();

  // One presentation ended; with record.endsRound its round is written.
  void Add(const play::PresentationRecord& record);
  // Writes the round in play (called by Add at a round's end).
  void EndRound();

  // The first failure of the run, in the game's words ("Your shooting
  // record could not be saved: ..."), once: empty afterwards and while all
  // is well. After a failure the run keeps no more record.
  std::string TakeFailure();
  const std::string& Path() const { return path_; }

 private:
  bool Open();
  void Fail(const std::string& reason);
  int NextRound();

  std::string path_;
  std::function<std::time_t()> wallClock_;
  int fd_ = -1;
  bool failed_ = false;
  std::string failure_;  // not yet taken
  int round_ = 0;        // the number of the round in play; 0: none yet
  std::string pending_;  // the round's lines
};

// The reason text for an errno value, in the game's words.
std::string WriteFailureReason(int error, const std::string& path);

}  // namespace scoring
