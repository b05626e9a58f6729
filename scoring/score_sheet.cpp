/*
 * Draws the practice, lifetime and tournament sheets onto picStats's canvas in the sprite sheet's
 * bitmap font, and builds the printout text txtStats alongside. Each sheet procedure sets
 * sheetKind_, sets the Progress label's visibility, starts the printout with a time-and-date line
 * and a heading, draws the title, then fills its rows. The row helpers draw a figure and append
 * its printout line in the same step, so the canvas and the text always cover the same rows in the
 * same order. Lifetime rows read their totals from the ini store and write each rating into the
 * play state's slot and through classCaptionChanged. Practice and tournament rows use the slots'
 * run counters and leave classRating unchanged.
 */
#include "scoring/score_sheet.h"

#include "field/asset_names.h"
#include "layout/screen_layout.h"
#include "formats/image_io.h"
#include "formats/utf8.h"
#include "gui/widgets.h"
#include "play/play_math.h"
#include "scoring/printout.h"
#include "scoring/ratings.h"
#include "layout/picture_sizes.h"

namespace scoring {

namespace {

namespace screen = layout::screen;

constexpr const char* kResetTip = "Reset Scores for this Shooter";
// Print, Done and Progress as printed: on one row, 30 pixels tall, stopping
// short of the card's border where their click areas reach lower. The focus
// ring goes round the printed button.
constexpr int kPrintedButtonHeight = 30;
// Keeps the click area's x, y and width but uses the printed height; for example kProgressButton
// {24, 380, 96, 41} becomes {24, 380, 96, 30}.
constexpr plat::Rect Printed(plat::Rect clickArea) { return {clickArea.x, clickArea.y, clickArea.w, kPrintedButtonHeight}; }
// The Progress focus ring and the ink button drawn by ShowLifetimeSheet share this rectangle, so
// the ring goes round what is printed.
constexpr plat::Rect kProgressPrinted = Printed(kProgressButton);

// The name array is blank-padded to its full length; leading blanks are kept, and a name that is
// all blanks gives an empty view. The view points into `name`, so it is only valid while that slot
// lives.
std::string_view WithoutTrailingBlanks(const std::array<char, play::kNameLength>& name) {
  std::string_view v(name.data(), name.size());
  const auto last = v.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : v.substr(0, last + 1);
}

}  // namespace

ScoreSheet::ScoreSheet(plat::Platform& platform, plat::Screen& screen, plat::IniStore& ini, play::PlayState& state,
                       const plat::Surface& sprites, plat::Folders folders, SheetHooks hooks)
    : platform_(platform),
      screen_(screen),
      ini_(ini),
      state_(state),
      sprites_(sprites),
      folders_(std::move(folders)),
      hooks_(std::move(hooks)) {
  // Only sets the starting capacity; a longer printout still grows the string.
  txtStats_.reserve(1024);
  // One reset label per row; `i` is captured by value, so each label resets its own row, and
  // capturing `this` is the reason copying a ScoreSheet is deleted.
  for (int i = 0; i < 4; ++i) {
    plat::Label& l = lblReset_[static_cast<std::size_t>(i)];
    l.rect = screen::ResetButton(i);
    l.toolTip = kResetTip;
    l.onClick = [this, i] { lblReset_Click(i); };
    picStats_.Add(l);
  }
  lblPrint_.rect = screen::kPrintButton;
  lblPrint_.ringRect = Printed(screen::kPrintButton);
  lblPrint_.onClick = [this] { lblPrint_Click(); };
  lblStatsDone_.rect = screen::kStatsDone;
  lblStatsDone_.ringRect = Printed(screen::kStatsDone);
  lblStatsDone_.onClick = [this] { lblStatsDone_Click(); };
  picStats_.Add(lblPrint_);
  picStats_.Add(lblStatsDone_);
  lblProgress_.rect = kProgressButton;
  lblProgress_.ringRect = kProgressPrinted;
  lblProgress_.toolTip = "Your progress: break rates, kinds, fields and misses";
  // Hidden until ShowLifetimeSheet finds a showProgress hook.
  lblProgress_.visible = false;
  // The hook is checked at click time, because an empty std::function would throw if it were
  // called.
  lblProgress_.onClick = [this] {
    if (hooks_.showProgress) hooks_.showProgress();
  };
  picStats_.Add(lblProgress_);
  // Without the mouse: the focus starts on Done, and Escape (the pad's B) is Done.
  picStats_.focused = &lblStatsDone_;
  picStats_.onBack = [this] { lblStatsDone_Click(); };
  picStats_.visible = false;
  screen_.AddLayer(picStats_);
}

// When LoadBmp fails the current picture is kept and false is returned.
bool ScoreSheet::LoadPicture() {
  plat::Surface picture;
  if (!plat::LoadBmp(folders_.data + fld::kStatsPicture, picture, layout::kSheetScreenWidth,
                     layout::kSheetScreenHeight))
    return false;
  picStats_.SetPicture(picture);
  return true;
}

void ScoreSheet::DrawSheetText(std::string_view text, int x, int y) {
  DrawBitmapText(picStats_.Canvas(), sprites_, text, x, y);
}

void ScoreSheet::DrawFigure(std::string_view text, int x, int y) {
  DrawBitmapFigure(picStats_.Canvas(), sprites_, text, x, y);
}

// Numbers go through DrawFigure, so a negative value's minus is drawn as the font's bar.
void ScoreSheet::DrawNumber(long value, int x, int y) { DrawFigure(play::NumberText(value).text, x, y); }

void ScoreSheet::AddLine(std::string_view text) {
  txtStats_ += text;
  txtStats_ += kLineEnd;
}

// Clearing the text first means every sheet starts a fresh printout; the wallClock hook lets tests
// fix the time line.
void ScoreSheet::StartPrintout(std::string_view heading) {
  txtStats_.clear();
  AddLine(LongTimeAndDate(hooks_.wallClock ? hooks_.wallClock() : std::time(nullptr)));
  AddLine(heading);
}

// Rows 0 to 3 print as "Shooter # 1" to "Shooter # 4"; the label is appended first and AddLine
// then ends the line with kLineEnd.
void ScoreSheet::ShooterLines(int r, std::string_view name) {
  AddLine(kSeparator);
  AddLine("");
  txtStats_ += kShooterLabel;
  AddLine(play::NumberText(r + 1).text);
  AddLine(name);
}

// The figures are drawn and printed from the text exactly as given, so an empty stored total shows
// nothing and prints an empty value.
void ScoreSheet::HitThrownFigures(int r, std::string_view hit, std::string_view thrown) {
  DrawFigure(hit, screen::StatsFigure(r, screen::kStatsHit).x, screen::StatsFigure(r, screen::kStatsHit).y);
  DrawFigure(thrown, screen::StatsFigure(r, screen::kStatsThrown).x, screen::StatsFigure(r, screen::kStatsThrown).y);
  txtStats_ += kHitLabel;
  AddLine(hit);
  txtStats_ += kThrownLabel;
  AddLine(thrown);
}

// The percentage is computed from the parsed numbers, not from the texts drawn by
// HitThrownFigures.
void ScoreSheet::PercentageFigure(int r, std::int32_t hit, std::int32_t thrown) {
  const int p = Percentage(hit, thrown);
  DrawNumber(p, screen::StatsFigure(r, screen::kStatsPercent).x, screen::StatsFigure(r, screen::kStatsPercent).y);
  txtStats_ += kPercentLabel;
  txtStats_ += play::NumberText(p).text;
  AddLine("%");
}

// Closes the row with an empty line; the practice sheet never calls this, so its printout has no
// rating line.
void ScoreSheet::RatingFigure(int r, const std::string& rating) {
  DrawSheetText(rating, screen::StatsFigure(r, screen::kStatsClass).x, screen::StatsFigure(r, screen::kStatsClass).y);
  txtStats_ += kRatingLabel;
  AddLine(rating);
  AddLine("");
}

// For a tournament this draws only currentShooter's row, with its class. playedBack_ is set after
// either sheet is drawn.
void ScoreSheet::StatsPlayedBack(play::RoundKind kind) {
  if (kind == play::RoundKind::kTournament) {
    sheetKind_ = SheetKind::Tournament;
    lblProgress_.visible = false;
    StartPrintout("Pellory Tournament Score");
    DrawSheetText("TOURNAMENT", screen::kStatsTitle.x, screen::kStatsTitle.y);
    // Masking with 3 keeps the index within the four slots.
    TournamentRow(state_.currentShooter & 3);
  } else {
    StatsPractice();
  }
  playedBack_ = true;
}

void ScoreSheet::StatsPractice() {
  sheetKind_ = SheetKind::Practice;
  lblProgress_.visible = false;
  const int r = state_.currentShooter & 3;
  const play::ShooterSlot& slot = state_.shooters[static_cast<std::size_t>(r)];
  StartPrintout("Pellory Practice Scoring");
  DrawSheetText("PRACTICE", screen::kStatsTitle.x, screen::kStatsTitle.y);
  // The raw padded array is drawn: blanks advance without drawing, so the padding is invisible,
  // while the printout gets the trimmed name.
  DrawSheetText(std::string_view(slot.name.data(), slot.name.size()), screen::StatsFigure(r, screen::kStatsName).x, screen::StatsFigure(r, screen::kStatsName).y);
  ShooterLines(r, WithoutTrailingBlanks(slot.name));
  HitThrownFigures(r, play::NumberText(slot.hit).text, play::NumberText(slot.thrown).text);
  PercentageFigure(r, slot.hit, slot.thrown);
  // The class column shows the word "Practice" instead of a rating, and the slot's classRating is
  // left as it was.
  DrawSheetText("Practice", screen::StatsFigure(r, screen::kStatsClass).x, screen::StatsFigure(r, screen::kStatsClass).y);
}

void ScoreSheet::ShowLifetimeSheet() {
  sheetKind_ = SheetKind::Lifetime;
  // The button is shown and printed only when there is a handler for it.
  lblProgress_.visible = static_cast<bool>(hooks_.showProgress);
  if (lblProgress_.visible)
    DrawInkButton(picStats_.CanvasFor(kProgressButton), platform_.Text(), kProgressPrinted, "Progress",
                  plat::Rgb(44, 40, 36));
  StartPrintout("Pellory Lifetime Scoring");
  DrawSheetText("LIFETIME", screen::kStatsTitle.x, screen::kStatsTitle.y);
  // All four positions are drawn, including empty ones.
  for (int r = 0; r < 4; ++r) LifetimeRow(r);
}

void ScoreSheet::LifetimeRow(int r) {
  const std::string section = play::PlayerSection(r);
  // Cut as the menu cuts it, so a long stored name stays on the card.
  std::string name(plat::Utf8Prefix(ini_.ReadString(section, play::kNameKey, ""), play::kNameChars));
  // A missing or empty Name is drawn and printed as "No Shooter".
  if (name.empty()) name = "No Shooter";
  DrawSheetText(name, screen::StatsFigure(r, screen::kStatsName).x, screen::StatsFigure(r, screen::kStatsName).y);
  ShooterLines(r, name);
  // A missing key reads as "0", but a key stored as empty text stays empty: it is printed blank
  // and WholeNumber turns it into 0.
  const std::string hitText = ini_.ReadString(section, play::kHitKey, "0");
  const std::string thrownText = ini_.ReadString(section, play::kThrownKey, "0");
  HitThrownFigures(r, hitText, thrownText);
  const std::int32_t hit = WholeNumber(hitText), thrown = WholeNumber(thrownText);
  play::ShooterSlot& slot = state_.shooters[static_cast<std::size_t>(r)];
  // Only the lifetime sheet stores ratings; this overwrites whatever class the slot had before.
  slot.classRating = ClassFromTotals(hit, thrown);
  if (hooks_.classCaptionChanged) hooks_.classCaptionChanged(r, "Class " + slot.classRating);
  PercentageFigure(r, hit, thrown);
  RatingFigure(r, slot.classRating);
}

void ScoreSheet::ShowTournamentSheet() {
  sheetKind_ = SheetKind::Tournament;
  lblProgress_.visible = false;
  StartPrintout("Pellory Tournament Score");
  DrawSheetText("TOURNAMENT", screen::kStatsTitle.x, screen::kStatsTitle.y);
  // Rows that are not ticked are left as the bare sheet picture and are missing from the printout.
  const std::array<bool, 4> ticked = Ticked();
  for (int r = 0; r < 4; ++r)
    if (ticked[static_cast<std::size_t>(r)]) TournamentRow(r);
}

void ScoreSheet::TournamentRow(int r) {
  const play::ShooterSlot& slot = state_.shooters[static_cast<std::size_t>(r)];
  // Unlike the practice sheet, this uses TrimmedName for both the drawing and the printout.
  const std::string name = slot.TrimmedName();
  DrawSheetText(name, screen::StatsFigure(r, screen::kStatsName).x, screen::StatsFigure(r, screen::kStatsName).y);
  ShooterLines(r, name);
  HitThrownFigures(r, play::NumberText(slot.hit).text, play::NumberText(slot.thrown).text);
  PercentageFigure(r, slot.hit, slot.thrown);
  // The class is only drawn and printed; the slot's classRating and the menu captions stay
  // unchanged.
  RatingFigure(r, ClassFromTotals(slot.hit, slot.thrown));
}

std::array<bool, 4> ScoreSheet::Ticked() const {
  // Without the hook no position counts as ticked, so the tournament sheet shows just its title
  // and heading.
  return hooks_.tourneyTicked ? hooks_.tourneyTicked() : std::array<bool, 4>{};
}

}  // namespace scoring
