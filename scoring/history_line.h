// One line of the shooter's record, history.csv: one presentation of a
// practice or tournament, as comma-separated values (text quoted as CSV
// requires), under a header line naming the columns.
//
// Columns, in order:
//   time          local date and time the presentation ended, "YYYY-MM-DD HH:MM:SS"
//   player        the shooter's name
//   season        1-based season number
//   field         1..5 (the stand shot from: a tournament's stations are its fields)
//   mode          "practice" or "tournament"
//   round         the round's number in the file (a practice from its first
//                 call to Escape, or one shooter's station in a tournament)
//   presentation  its place in the round, 1-based
//   kind          "Single", "Report", "Simultaneous", "Trailing", "Fur and Feather"
//   traps         the target's trap, or both targets' traps blank-separated, 1-based
//   targets       "clay" or "rabbit" for each target, blank-separated
//   shot1, hit1   1 or 0: the first target was shot at; broken (and counted)
//   along1        where the pattern's centre passed it, in its widths: + in front, - behind
//   across1       + over it, - under it; both empty when it was not shot at
//   shot2 .. across2  the same for the second target (all empty for a Single)
//   warnings      early mounts during it that drew a warning
//   penalties     early mounts during it that drew a penalty
// A reader takes the first 20 columns of a line with more (a later
// version's), and skips a line with fewer or with a value it cannot read.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <string_view>

#include "play/presentation_record.h"

namespace scoring {

inline constexpr std::string_view kHistoryHeader =
    "time,player,season,field,mode,round,presentation,kind,traps,targets,"
    "shot1,hit1,along1,across1,shot2,hit2,along2,across2,warnings,penalties";
inline constexpr int kHistoryColumns = 20;
// Lines longer than this are damaged and skipped whole (bytes, without the end).
inline constexpr std::size_t kMaxHistoryLine = 4096;
// A miss placed further than this (widths) is no measure of a shot.
inline constexpr float kMaxMissWidths = 1000;

// "Single" ... "Fur and Feather" for kinds 1..5; "" for any other.
std::string_view KindName(int kind);

// Appends `record`'s line, ended by "\n", to `out` (reusing its storage):
// `when` is the local time it ended, `round` its round's number.
void AppendHistoryLine(const play::PresentationRecord& record, const std::tm& when, int round, std::string& out);

// A line as read back. `player` holds the name unquoted.
struct HistoryEntry {
  std::string player;
  int season = 0, field = 0;
  play::RecordMode mode = play::RecordMode::Practice;
  long round = 0;
  int number = 0;
  int kind = 0;
  int targetCount = 0;
  std::array<play::TargetRecord, 2> targets{};
  int warnings = 0, penalties = 0;
  std::string scratch;  // a quoted field while it is read; storage reused
};

enum class LineRead { Entry, Header, Blank, Damaged };

// Reads one line (without its "\n"; a "\r" before it is allowed) into
// `out`, reusing its storage. Pure: no allocation beyond `out.player`.
LineRead ParseHistoryLine(std::string_view line, HistoryEntry& out);

}  // namespace scoring
