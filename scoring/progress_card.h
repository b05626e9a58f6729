// The Progress card picProgress: one player's record drawn on a paper card
// over the score sheet's table, in the sheet's bitmap font for the title,
// name and figures and a serif face for the captions. It shows the break
// rate of each round with the average of the last five, the rate per kind
// of presentation and per field as bars with their counts, and the miss
// map (each missed target's place around a clay at the centre, their
// average and the coach's summary), under two filters: how many of the
// last rounds (10, 100, all) and which field (one or all).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "raster/surface.h"
#include "gui/ui.h"
#include "scoring/progress.h"

namespace scoring {

struct ProgressHooks {
  // The name of shooter position 0..3 ("" when it has none).
  std::function<std::string(int slot)> playerName;
  // Done: back to where the card was opened from.
  std::function<void()> done;
};

// What the card says when the player has no round on record.
inline constexpr std::string_view kNoRoundsYet = "No rounds on record yet.";
inline constexpr std::string_view kHowToFill =
    "Shoot a practice or a tournament: every round you finish is kept here.";

class ProgressCard {
 public:
  // Adds picProgress (640 x 480, hidden) to `screen`, with its click areas.
  // `sprites`: the sprite sheet, whose bitmap font the card writes in (kept
  // by reference).
  ProgressCard(plat::Platform& platform, plat::Screen& screen, const plat::Surface& sprites, ProgressHooks hooks);
  ProgressCard(const ProgressCard&) = delete;
  ProgressCard& operator=(const ProgressCard&) = delete;

  plat::Layer& picProgress() { return picProgress_; }

  // Reads the record at `historyPath` for position `slot`'s player and
  // draws the card (the caller shows it). The filters stay as last chosen.
  void Open(const std::string& historyPath, int slot);
  // Draws the card from the record last read, under the current filters.
  void Draw();

  const ProgressSummary& Summary() const { return summary_; }
  const ProgressFilter& Filter() const { return filter_; }
  const std::string& Player() const { return player_; }
  // The line under the card: lines skipped, or why the record could not be
  // read; empty when all is well.
  const std::string& Notice() const { return notice_; }

  // The buttons: last 10, last 100, all rounds; every field, fields 1..5;
  // the next shooter position with a name; Done.
  std::array<plat::Label, 3>& lblRounds() { return lblRounds_; }
  std::array<plat::Label, 6>& lblField() { return lblField_; }
  plat::Label& lblNextShooter() { return lblNextShooter_; }
  plat::Label& lblDone() { return lblDone_; }

 private:
  void Read();
  void DrawFrame(plat::Surface& s);
  void DrawFilters(plat::Surface& s);
  void DrawRoundChart(plat::Surface& s);
  void DrawBars(plat::Surface& s, int top, std::string_view caption, const std::array<Rate, 6>& rates, bool kinds);
  void DrawMissMap(plat::Surface& s);
  void DrawTotals(plat::Surface& s);
  void MapLabel(plat::Surface& s, int x, int y, std::string_view text);
  void Text(plat::Surface& s, int x, int y, std::string_view text, int px, plat::Pixel ink, bool bold = false);
  void Button(plat::Surface& s, const plat::Label& at, std::string_view text, bool chosen);

  plat::Platform& platform_;
  const plat::Surface& sprites_;
  ProgressHooks hooks_;
  plat::Layer picProgress_{"picProgress", 640, 480};
  std::array<plat::Label, 3> lblRounds_;
  std::array<plat::Label, 6> lblField_;
  plat::Label lblNextShooter_;
  plat::Label lblDone_;
  std::string path_;
  int slot_ = 0;
  std::string player_;
  PlayerHistory history_;
  ProgressFilter filter_;
  ProgressSummary summary_;
  std::string notice_;
  bool unreadable_ = false;
};

}  // namespace scoring
