// The record line: presentations written as CSV fields (quoting included),
// read back, and what a reader refuses.
#include "scoring/history_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "play/play_state.h"

namespace scoring {
namespace {

using play::PresentationRecord;
using play::TargetRecord;

// The fixed time every expected line starts with, "2026-03-07 09:05:03"; tm_year counts from 1900.
std::tm When() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;  // March
  t.tm_mday = 7;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  return t;
}

// A base record with both targets listed on traps 1 and 3, which the expected lines write as "1
// 3".
PresentationRecord Pair(int kind, TargetRecord a, TargetRecord b) {
  PresentationRecord r;
  r.player = "Ann";
  r.season = 2;
  r.field = 3;
  r.number = 4;
  r.kind = kind;
  r.targetCount = 2;
  r.traps = {1, 3};
  r.targets = {a, b};
  return r;
}

TargetRecord Clay(bool shot, bool hit, float along = 0, float across = 0) {
  // Thrown and not a rabbit; the rest of the fields follow the order shot, hit, along, across.
  return TargetRecord{true, false, shot, hit, along, across};
}

struct LineCase {
  const char* what;
  PresentationRecord record;
  const char* line;
};

std::vector<LineCase> LineCases() {
  // Each expected line is written with round 17.
  std::vector<LineCase> cases;
  cases.push_back({"a Report: one broken, one missed behind and low",
                   Pair(play::kReport, Clay(true, true, 0.25f, 0.1f), Clay(true, false, -2.0f, -1.234f)),
                   "2026-03-07 09:05:03,Ann,2,3,practice,17,4,Report,1 3,clay clay,1,1,0.25,0.10,1,0,-2.00,-1.23,0,0\n"});
  // Only the first target counts here, so the second is written as four empty columns.
  PresentationRecord single = Pair(play::kSingle, Clay(false, false), {});
  single.targetCount = 1;
  single.traps = {2, 0};
  single.mode = play::RecordMode::Tournament;
  single.warnings = 1;
  single.penalties = 2;
  cases.push_back({"a Single not shot at, in a tournament, with an early mount of each kind", single,
                   "2026-03-07 09:05:03,Ann,2,3,tournament,17,4,Single,2,clay,0,0,,,,,,,1,2\n"});
  PresentationRecord fur = Pair(play::kFurAndFeather, {true, true, true, false, 0.6f, 0.0f}, Clay(true, true, -0.001f, 0));
  cases.push_back({"Fur and Feather: the rabbit first; a tiny negative is written 0.00", fur,
                   "2026-03-07 09:05:03,Ann,2,3,practice,17,4,Fur and Feather,1 3,rabbit clay,1,0,0.60,0.00,1,1,0.00,0.00,0,0\n"});
  // targetCount stays 2, but the default second target was not thrown, so the line lists one trap
  // and one target.
  PresentationRecord cut = Pair(play::kTrailing, Clay(true, false, 1, 1), {});
  cut.traps = {4, 4};
  cases.push_back({"a pair cut short by Escape: only the target thrown is listed", cut,
                   "2026-03-07 09:05:03,Ann,2,3,practice,17,4,Trailing,4,clay,1,0,1.00,1.00,,,,,0,0\n"});
  PresentationRecord quoted = Pair(play::kSimultaneous, Clay(false, false), Clay(false, false));
  quoted.player = "O'Neil, \"Doc\"";
  cases.push_back({"a name with a comma and quotes is quoted, its quotes doubled", quoted,
                   "2026-03-07 09:05:03,\"O'Neil, \"\"Doc\"\"\",2,3,practice,17,4,Simultaneous,1 3,clay clay,"
                   "0,0,,,0,0,,,0,0\n"});
  PresentationRecord far = Pair(play::kReport, Clay(true, false, 1e9f, -1e9f), Clay(false, false));
  cases.push_back({"a runaway distance is held to the widths a reader accepts", far,
                   "2026-03-07 09:05:03,Ann,2,3,practice,17,4,Report,1 3,clay clay,1,0,1000.00,-1000.00,0,0,,,0,0\n"});
  return cases;
}

TEST(HistoryLine, PresentationsBecomeTheirCsvLinesAndReadBack) {
  for (const LineCase& c : LineCases()) {
    SCOPED_TRACE(c.what);
    std::string line = "kept|";
    // The prefix checks that appending leaves what `out` already held.
    AppendHistoryLine(c.record, When(), 17, line);
    EXPECT_EQ(line, std::string("kept|") + c.line);

    HistoryEntry e;
    std::string_view body(c.line);
    // The parser takes a line without its newline.
    body.remove_suffix(1);
    ASSERT_EQ(ParseHistoryLine(body, e), LineRead::Entry);
    EXPECT_EQ(e.player, c.record.player);
    EXPECT_EQ(e.season, 2);
    EXPECT_EQ(e.field, 3);
    EXPECT_EQ(e.mode, c.record.mode);
    EXPECT_EQ(e.round, 17);
    EXPECT_EQ(e.number, 4);
    EXPECT_EQ(e.kind, c.record.kind);
    // Compared with what was thrown, not with targetCount, as the cut-short pair needs.
    EXPECT_EQ(e.targetCount, c.record.Thrown());
    for (int i = 0; i < e.targetCount; ++i) {
      const TargetRecord& want = c.record.targets[static_cast<std::size_t>(i)];
      const TargetRecord& got = e.targets[static_cast<std::size_t>(i)];
      EXPECT_EQ(got.rabbit, want.rabbit) << i;
      EXPECT_EQ(got.shot, want.shot) << i;
      EXPECT_EQ(got.hit, want.hit) << i;
      if (want.shot) {
        // Written places have two decimals, so 0.005 covers rounding; the clamp mirrors the
        // writer's limit.
        EXPECT_NEAR(got.along, std::clamp(want.along, -1000.0f, 1000.0f), 0.005f) << i;
        EXPECT_NEAR(got.across, std::clamp(want.across, -1000.0f, 1000.0f), 0.005f) << i;
      }
    }
    EXPECT_EQ(e.warnings, c.record.warnings);
    EXPECT_EQ(e.penalties, c.record.penalties);
  }
}

TEST(HistoryLine, TheHeaderNamesEveryColumn) {
  // Twenty columns means nineteen commas.
  EXPECT_EQ(std::count(kHistoryHeader.begin(), kHistoryHeader.end(), ',') + 1, kHistoryColumns);
  HistoryEntry e;
  EXPECT_EQ(ParseHistoryLine(kHistoryHeader, e), LineRead::Header);
}

TEST(HistoryLine, WhatAReaderSkipsAndWhatItTakes) {
  const std::string good = "2026-03-07 09:05:03,Ann,2,3,practice,17,4,Report,1 3,clay clay,1,1,0.25,0.10,1,0,-2.00,-1.23,0,0";
  struct Case {
    std::string line;
    LineRead want;
  };
  // Replaces the first occurrence only, so "0.25" changes along1 and ",1,1,0.25" changes shot1.
  const auto with = [&](std::string_view from, std::string_view to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // substr(0, 40) ends just after "17,", so the presentation column is empty and Whole fails; the
  // 100 NULs fail the time's length of 19.
  const std::vector<Case> cases = {
      {good, LineRead::Entry},
      {good + "\r", LineRead::Entry},
      {good + ",a later column,42", LineRead::Entry},
      {"", LineRead::Blank},
      {"\r", LineRead::Blank},
      {good.substr(0, good.size() - 4), LineRead::Damaged},          // fewer columns: an older or cut line
      {good.substr(0, 40), LineRead::Damaged},
      {with(",3,practice", ",9,practice"), LineRead::Damaged},        // no field 9
      {with("practice", "drill"), LineRead::Damaged},
      {with("Report", "Double"), LineRead::Damaged},
      {with("1 3,clay clay", "1,clay clay"), LineRead::Damaged},      // traps and targets disagree
      {with("clay clay", "clay duck"), LineRead::Damaged},
      {with("0.25", "nan"), LineRead::Damaged},
      {with("0.25", "1e30"), LineRead::Damaged},
      {with("0.25", ""), LineRead::Damaged},                         // shot at, but no place
      {with(",1,1,0.25", ",2,1,0.25"), LineRead::Damaged},
      {with("Ann", "\"Ann"), LineRead::Damaged},                      // an open quote
      {with("Ann", "A\"nn"), LineRead::Damaged},
      {with("2026-03-07 09:05:03", "yesterday"), LineRead::Damaged},
      {with("Report,1 3,clay clay", "Single,1 3,clay clay"), LineRead::Damaged},
      {good + std::string(kMaxHistoryLine, 'x'), LineRead::Damaged},
      {std::string(100, '\0'), LineRead::Damaged},
  };
  for (const Case& c : cases) {
    // A fresh entry per case, so no case leans on one before it.
    HistoryEntry e;
    EXPECT_EQ(ParseHistoryLine(c.line, e), c.want) << c.line.substr(0, 120);
  }
}

}  // namespace
}  // namespace scoring
