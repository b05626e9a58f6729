// The reset, Print and Done buttons of the score sheet.
#include <utility>

#include "field/asset_names.h"
#include "layout/screen_layout.h"
#include "platform/audio.h"
#include "play/engine.h"  // the title of the game's boxes
#include "scoring/ratings.h"
#include "scoring/score_sheet.h"

namespace scoring {

namespace {

struct ResetQuestion {
  const char* title;
  const char* question;
};

// The titles are kept as players know them, "LifeTime" included.
ResetQuestion QuestionFor(SheetKind kind) {
  switch (kind) {
    case SheetKind::Lifetime:
      return {"Reset LifeTime Scores", "Reset Lifetime Scores for this Player ?"};
    case SheetKind::Practice:
      return {"Reset Practice Scores", "Reset Last Practice Score for this Player ?"};
    case SheetKind::Tournament:
      return {"Reset Tournament Scores", "Reset Last Tournament Score for this Player ?"};
  }
  return {"", ""};
}

constexpr const char* kPrinterFailure =
    "There was an error sending the page to your Printer.\r\n"
    "Please check your Printer settings in Control Panel.";

}  // namespace

void ScoreSheet::PlayClick() {
  platform_.Sound().PlayFile(folders_.data + fld::kClickWav, plat::IfPlaying::Interrupt, false,
                             true);
}

// The index is masked with & 3, so it always lands on one of the four shooter rows (5 gives row
// 1). The box defaults to No. A Yes on the lifetime sheet zeroes the row's stored Thrown and Hit
// settings and leaves the in-memory counters alone. On the other sheets it zeroes the slot's
// counters, so a later Done adds nothing for that shooter.
void ScoreSheet::lblReset_Click(int index) {
  const int r = index & 3;
  play::ShooterSlot& slot = state_.shooters[static_cast<std::size_t>(r)];
  const ResetQuestion q = QuestionFor(sheetKind_);
  plat::MessageBox box;
  box.title = q.title;
  box.text = std::string(q.question) + "\r\n\r\n" + slot.TrimmedName();
  box.buttons = plat::MsgButtons::YesNo;
  box.icon = plat::MsgIcon::Question;
  box.defaultButton = 1;  // No
  if (platform_.ShowMessageBox(box) != plat::MsgAnswer::Yes) return;
  if (sheetKind_ == SheetKind::Lifetime) {
    const std::string section = play::PlayerSection(r);
    plat::WriteSetting(ini_, section, play::kThrownKey, 0);
    plat::WriteSetting(ini_, section, play::kHitKey, 0);
  } else {
    slot.hit = 0;
    slot.thrown = 0;
  }
  // The layer is cleared first so the sheet of the same kind is redrawn from the bare picture, not
  // over the old figures.
  picStats_.Cls();
  switch (sheetKind_) {
    case SheetKind::Lifetime: ShowLifetimeSheet(); break;
    case SheetKind::Practice: StatsPractice(); break;
    case SheetKind::Tournament: ShowTournamentSheet(); break;
  }
}

// The printer may take its time (the platform gives up after a limit):
// meanwhile the sheet says so beside its Print button, and the paper under
// the word comes back afterwards.
bool ScoreSheet::PrintWithStatus() {
  // The pixels under the status rectangle are saved before the word is drawn, and the repaint
  // makes the word visible while PrintText blocks. The saved pixels are copied back and repainted
  // afterwards, whether the job succeeded or not.
  const plat::Rect where = layout::screen::kStatsStatus;
  plat::Surface under(where.w, where.h);
  plat::BlitCopy(under, 0, 0, picStats_.Pixels(), where);
  DrawBitmapText(picStats_.CanvasFor(where), sprites_, kPrintingStatus, where.x, where.y);
  platform_.Repaint();
  const bool printed = platform_.PrintText(txtStats_);
  plat::BlitCopy(picStats_.CanvasFor(where), where.x, where.y, under, {0, 0, where.w, where.h});
  platform_.Repaint();
  return printed;
}

void ScoreSheet::lblPrint_Click() {
  // On failure a message box titled with the game's title is shown and no click is played. The
  // click sounds only after a successful print.
  if (!PrintWithStatus()) {
    plat::MessageBox box;
    box.title = std::string(play::Engine::kTitle);
    box.text = kPrinterFailure;
    platform_.ShowMessageBox(box);
    return;
  }
  PlayClick();
}

void ScoreSheet::lblStatsDone_Click() {
  // The sheet is hidden and cleared, and the menu hook runs, before any totals are added.
  PlayClick();
  picStats_.visible = false;
  picStats_.Cls();
  picStats_.persistent = false;
  if (hooks_.backToMenu) hooks_.backToMenu();
  // std::exchange reads playedBack_ and resets it to false. When it was set, this Done adds no
  // totals and the next Done behaves normally.
  if (std::exchange(playedBack_, false)) return;
  auto add = [this](int r) {
    play::ShooterSlot& slot = state_.shooters[static_cast<std::size_t>(r)];
    // AddToLifetimeTotals returns the row's new class caption, which is handed on to the shell's
    // hook.
    const std::string caption = AddToLifetimeTotals(slot, r, ini_);
    if (hooks_.classCaptionChanged) hooks_.classCaptionChanged(r, caption);
  };
  // A practice run adds only the current shooter, masked to a row. A tournament adds every ticked
  // row. The lifetime sheet adds nothing.
  if (sheetKind_ == SheetKind::Practice) {
    add(state_.currentShooter & 3);
  } else if (sheetKind_ == SheetKind::Tournament) {
    const std::array<bool, 4> ticked = Ticked();
    for (int r = 0; r < 4; ++r)
      if (ticked[static_cast<std::size_t>(r)]) add(r);
  }
}

}  // namespace scoring
