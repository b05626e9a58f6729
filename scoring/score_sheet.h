// The score sheet screen picStats: the practice, lifetime and tournament
// sheets drawn in the sprite sheet's bitmap font over the sheet picture, the
// printout text txtStats, and the reset, Print and Done buttons.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "formats/ini_store.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "raster/surface.h"
#include "platform/text.h"
#include "gui/ui.h"
#include "play/play_state.h"
#include "play/round_file.h"

namespace scoring {

enum class SheetKind { Lifetime, Practice, Tournament };

// What the sheet shows in its bitmap font while a printout is out.
inline constexpr std::string_view kPrintingStatus = "Printing";

// Draws `text` in the bitmap font of `sheet` onto `target` with the first
// character's top-left at (x, y); returns the x after the last character.
// Blank advances 16, digits and capitals are 14 x 14 (advance 14), small
// letters 12 x 14 (advance 12); any other character draws nothing and does
// not advance.
int DrawBitmapText(plat::Surface& target, const plat::Surface& sheet, std::string_view text, int x,
                   int y);
// DrawBitmapText for a number's text: a leading '-' is drawn as a minus bar
// in the font's ink, 12 wide, before the digits.
int DrawBitmapFigure(plat::Surface& target, const plat::Surface& sheet, std::string_view text, int x, int y);

// What the sheet needs from the shell.
struct SheetHooks {
  // lblScores(slot) of the menu takes this caption ("Class D" ...).
  std::function<void(int slot, const std::string& caption)> classCaptionChanged;
  // Which shooter positions took part in the tournament (chkTourney).
  std::function<std::array<bool, 4>()> tourneyTicked;
  // Done: show the menu again (load the season's menu picture and show it).
  std::function<void()> backToMenu;
  // The wall clock for the printout's time and date line; std::time when
  // empty.
  std::function<std::time_t()> wallClock;
  // The lifetime sheet's Progress button: show the Progress card.
  std::function<void()> showProgress;
};

// The lifetime sheet's Progress button: its click area on picStats, beside
// Print and Done and printed as they are.
inline constexpr plat::Rect kProgressButton{24, 380, 96, 41};

// A button printed in ink on a card's paper, as the sheet's own are: a
// faint tint of the ink, an ink border, the word in bold serif. `area` is
// what it covers.
void DrawInkButton(plat::Surface& s, plat::TextRenderer& text, const plat::Rect& area, std::string_view word,
                   plat::Pixel ink);

// picStats and its buttons, over the play state `state` (the shooters' run
// counters and ratings), the sprite sheet `sprites` (its bitmap font; kept by
// reference, so a sheet loaded later is the one drawn) and the data folder
// of `folders` (the click sound). The constructor adds picStats (hidden) to
// `screen` and lays the reset, Print and Done click areas over it with their
// tool tips; the caller centres it, turns its persistent drawing on before a
// sheet is drawn and shows it afterwards (the sheet procedures only draw).
class ScoreSheet {
 public:
  ScoreSheet(plat::Platform& platform, plat::Screen& screen, plat::IniStore& ini, play::PlayState& state,
             const plat::Surface& sprites, plat::Folders folders, SheetHooks hooks);
  ScoreSheet(const ScoreSheet&) = delete;
  ScoreSheet& operator=(const ScoreSheet&) = delete;

  // Loads "stats.bmp" (611 x 419) as the sheet picture; false when missing.
  bool LoadPicture();
  plat::Layer& picStats() { return picStats_; }

  // The practice sheet of currentShooter's run counters.
  void StatsPractice();
  // The sheet of a kept round played back, for currentShooter alone: the
  // practice sheet, or for a tournament station the tournament sheet's row
  // with its class. Its Done adds nothing to the lifetime totals (the round
  // counted when it was played).
  void StatsPlayedBack(play::RoundKind kind);
  // The stored lifetime totals of all four positions; rates each slot and
  // passes its "Class " caption to classCaptionChanged.
  void ShowLifetimeSheet();
  // The run counters of the positions tourneyTicked() names.
  void ShowTournamentSheet();
  // DrawBitmapText on picStats with the sprite sheet's font.
  void DrawSheetText(std::string_view text, int x, int y);

  // Asks (Yes/No, No the default) and on Yes zeroes row `index`'s lifetime
  // totals or run counters, by Kind(), and draws the sheet again.
  void lblReset_Click(int index);
  // Prints Printout() on the default printer, then clicks; a failure shows
  // the printer message instead and leaves everything as it was. The sheet
  // shows kPrintingStatus at layout::screen::kStatsStatus while the job is out.
  void lblPrint_Click();
  // Clicks, hides and clears picStats, backToMenu(), then adds the run to the
  // lifetime totals of the practising or ticked positions.
  void lblStatsDone_Click();

  SheetKind Kind() const { return sheetKind_; }
  // The printout (txtStats): every line ended by CR LF.
  const std::string& Printout() const { return txtStats_; }
  // Tests and the e2e scenarios press the buttons through these labels.
  std::array<plat::Label, 4>& lblReset() { return lblReset_; }
  plat::Label& lblPrint() { return lblPrint_; }
  plat::Label& lblStatsDone() { return lblStatsDone_; }
  // Shown on the lifetime sheet only.
  plat::Label& lblProgress() { return lblProgress_; }

 private:
  void StartPrintout(std::string_view heading);
  void AddLine(std::string_view text);
  void DrawNumber(long value, int x, int y);
  void DrawFigure(std::string_view text, int x, int y);  // DrawBitmapFigure on picStats
  // Row r's opening lines of the printout: a separator, a blank line,
  // "Shooter N" and the name.
  void ShooterLines(int r, std::string_view name);
  // Row r's hit and thrown figures, drawn and printed.
  void HitThrownFigures(int r, std::string_view hit, std::string_view thrown);
  // The percentage drawn and printed for row r.
  void PercentageFigure(int r, std::int32_t hit, std::int32_t thrown);
  void RatingFigure(int r, const std::string& rating);
  void LifetimeRow(int r);
  void TournamentRow(int r);  // position r's row of the tournament sheet
  void PlayClick();
  bool PrintWithStatus();  // PrintText with the status shown meanwhile
  std::array<bool, 4> Ticked() const;

  plat::Platform& platform_;
  plat::Screen& screen_;
  plat::IniStore& ini_;
  play::PlayState& state_;
  const plat::Surface& sprites_;
  const plat::Folders folders_;
  SheetHooks hooks_;
  plat::Layer picStats_{"picStats", 611, 419};
  std::array<plat::Label, 4> lblReset_;
  plat::Label lblPrint_;
  plat::Label lblStatsDone_;
  plat::Label lblProgress_;
  SheetKind sheetKind_ = SheetKind::Lifetime;
  bool playedBack_ = false;  // the sheet shows a round played back, until its Done
  std::string txtStats_;
};

}  // namespace scoring
