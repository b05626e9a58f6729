// The sheet's click areas: reset questions and their answers on each kind of
// sheet, Done adding the run to the lifetime totals, Print with and without a
// printer, and the places and tool tips of the buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <tuple>

#include "scoring/score_sheet.h"
#include "scoring/sheet_fixture.h"
#include "layout/screen_layout.h"

namespace scoring {
namespace {

using testing::FirstDifference;

class Buttons : public testing::SheetTest {
 protected:
  // Each row starts with run counters thrown 20+r and hit 10+r and stored totals of 100 and 70.
  // Only rows 0 and 2 are ticked for the tournament.
  Buttons() {
    Slot(0).SetName("Anna");
    Slot(1).SetName("Bob");
    Slot(2).SetName("Cy");
    Slot(3).SetName("Dee");
    for (int r = 0; r < 4; ++r) {
      Slot(r).thrown = 20 + r;
      Slot(r).hit = 10 + r;
      plat::WriteSetting(ini_, "Player" + std::to_string(r), "Name", Slot(r).TrimmedName());
      plat::WriteSetting(ini_, "Player" + std::to_string(r), "Thrown", 100L);
      plat::WriteSetting(ini_, "Player" + std::to_string(r), "Hit", 70L);
    }
    ticked_ = {true, false, true, false};
  }

  // Draws the chosen kind of sheet and then shows it the way its callers do, so clicks reach its
  // labels.
  void Draw(SheetKind kind) {
    switch (kind) {
      case SheetKind::Lifetime: sheet_.ShowLifetimeSheet(); break;
      case SheetKind::Practice: sheet_.StatsPractice(); break;
      case SheetKind::Tournament: sheet_.ShowTournamentSheet(); break;
    }
    Show();
  }

  // The default "?" tells a key that was never written apart from any stored number.
  std::string Stored(int r, const char* key) { return ini_.ReadString("Player" + std::to_string(r), key, "?"); }
};

struct ResetCase {
  SheetKind kind;
  int shooter;  // currentShooter
  int row;      // the reset button pressed
  plat::MsgAnswer answer;
  const char* title;
  const char* question;
};

TEST_F(Buttons, ResetAsksAndOnYesZeroesTheRowAndDrawsAgain) {
  const ResetCase cases[] = {
      {SheetKind::Lifetime, 0, 2, plat::MsgAnswer::Yes, "Reset LifeTime Scores",
       "Reset Lifetime Scores for this Player ?"},
      {SheetKind::Lifetime, 0, 2, plat::MsgAnswer::No, "Reset LifeTime Scores",
       "Reset Lifetime Scores for this Player ?"},
      {SheetKind::Practice, 1, 1, plat::MsgAnswer::Yes, "Reset Practice Scores",
       "Reset Last Practice Score for this Player ?"},
      // Another row's button on a practice sheet: its counters go, the
      // practising shooter's row is drawn again unchanged.
      {SheetKind::Practice, 0, 3, plat::MsgAnswer::Yes, "Reset Practice Scores",
       "Reset Last Practice Score for this Player ?"},
      {SheetKind::Practice, 1, 1, plat::MsgAnswer::No, "Reset Practice Scores",
       "Reset Last Practice Score for this Player ?"},
      {SheetKind::Tournament, 0, 2, plat::MsgAnswer::Yes, "Reset Tournament Scores",
       "Reset Last Tournament Score for this Player ?"},
      {SheetKind::Tournament, 0, 2, plat::MsgAnswer::No, "Reset Tournament Scores",
       "Reset Last Tournament Score for this Player ?"},
  };
  // Counters and stored totals are put back for every case, since an earlier Yes will have zeroed
  // one row.
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " row " + std::to_string(c.row) +
                 (c.answer == plat::MsgAnswer::Yes ? " Yes" : " No"));
    for (int r = 0; r < 4; ++r) {
      Slot(r).thrown = 20 + r;
      Slot(r).hit = 10 + r;
      plat::WriteSetting(ini_, "Player" + std::to_string(r), "Thrown", 100L);
      plat::WriteSetting(ini_, "Player" + std::to_string(r), "Hit", 70L);
    }
    engine_.State().currentShooter = static_cast<std::int16_t>(c.shooter);
    sheet_.picStats().Cls();
    Draw(c.kind);
    const plat::Surface before = Canvas();
    const std::string printoutBefore = sheet_.Printout();
    // Logs are cleared so that only this press's message box and sounds are counted.
    platform_.ClearLogs();
    platform_.QueueAnswer(c.answer);
    Press(sheet_.lblReset()[static_cast<std::size_t>(c.row)]);

    ASSERT_EQ(platform_.MessageBoxes().size(), 1u);
    const plat::MessageBox& box = platform_.MessageBoxes()[0].box;
    EXPECT_EQ(box.title, c.title);
    EXPECT_EQ(box.text, std::string(c.question) + "\r\n\r\n" + Slot(c.row).TrimmedName());
    EXPECT_EQ(box.buttons, plat::MsgButtons::YesNo);
    EXPECT_EQ(box.icon, plat::MsgIcon::Question);
    EXPECT_EQ(box.defaultButton, 1);  // No
    EXPECT_EQ(sheet_.Kind(), c.kind);
    // Answering a reset question plays no click, whatever the answer.
    EXPECT_EQ(Clicks(), 0);

    const bool yes = c.answer == plat::MsgAnswer::Yes;
    const bool lifetime = c.kind == SheetKind::Lifetime;
    // Only the pressed row changes, and only on Yes. On a lifetime sheet its stored settings go to
    // "0" and its slot keeps 20+r/10+r. On the other kinds its slot goes to 0 and its settings
    // keep 100/70.
    for (int r = 0; r < 4; ++r) {
      const bool zeroed = yes && r == c.row;
      EXPECT_EQ(Slot(r).thrown, zeroed && !lifetime ? 0 : 20 + r) << "row " << r;
      EXPECT_EQ(Slot(r).hit, zeroed && !lifetime ? 0 : 10 + r) << "row " << r;
      EXPECT_EQ(Stored(r, "Thrown"), zeroed && lifetime ? "0" : "100") << "row " << r;
      EXPECT_EQ(Stored(r, "Hit"), zeroed && lifetime ? "0" : "70") << "row " << r;
    }
    // The drawing is the fresh sheet of what is there now.
    const plat::Surface after = Canvas();
    sheet_.picStats().Cls();
    Draw(c.kind);
    EXPECT_TRUE(after == Canvas()) << FirstDifference(after, Canvas());
    // A row is drawn on every lifetime sheet, but on a practice sheet only as the current shooter
    // and on a tournament sheet only when ticked. The canvas therefore changes only for a Yes on a
    // drawn row. The practice case with shooter 0 and row 3 leaves it unchanged.
    const bool rowShown = lifetime || (c.kind == SheetKind::Practice ? c.row == c.shooter : ticked_[c.row]);
    EXPECT_EQ(after == before, !(yes && rowShown)) << FirstDifference(after, before);
    if (!yes) {
      EXPECT_EQ(sheet_.Printout(), printoutBefore);
    }
  }
}

// After the Yes, row 3's stored totals are 0 and 0, which rates class D. The printout numbers
// shooters from 1, so row 3 appears as "Shooter # 4". The events were cleared after drawing, so
// the last one is the caption the reset sent.
TEST_F(Buttons, LifetimeResetRatesTheRowAgain) {
  Draw(SheetKind::Lifetime);
  events_.clear();
  platform_.QueueAnswer(plat::MsgAnswer::Yes);
  sheet_.lblReset_Click(3);
  EXPECT_EQ(Slot(3).classRating, "D");
  EXPECT_NE(sheet_.Printout().find("Shooter # 4\r\nDee\r\nClays Hit:     0\r\nClays Thrown:  0\r\n"),
            std::string::npos);
  EXPECT_EQ(events_.back(), "class 3 Class D");
}

// The stored 100/70 plus the run of 10 thrown and 9 hit gives 110 and 79, rated B. The layer is
// left as the bare picture, and the other rows' totals stay at 100.
TEST_F(Buttons, DoneAfterAPracticeAddsTheRunOfThePractisingShooter) {
  plat::WriteSetting(ini_, "Player1", "Thrown", 100L);
  plat::WriteSetting(ini_, "Player1", "Hit", 70L);
  engine_.State().currentShooter = 1;
  Slot(1).thrown = 10;
  Slot(1).hit = 9;
  Draw(SheetKind::Practice);
  Press(sheet_.lblStatsDone());
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(sheet_.picStats().visible);
  EXPECT_FALSE(sheet_.picStats().persistent);
  EXPECT_TRUE(Canvas() == testing::SheetPicture());
  // The menu comes back first, then the totals.
  EXPECT_EQ(events_, (std::vector<std::string>{"menu", "class 1 Class B"}));
  EXPECT_EQ(Stored(1, "Thrown"), "110");
  EXPECT_EQ(Stored(1, "Hit"), "79");
  EXPECT_EQ(Slot(1).classRating, "B");
  for (int r : {0, 2, 3}) EXPECT_EQ(Stored(r, "Thrown"), "100") << r;
}

// Only ticked rows 0 and 2 are added. Row 2 gets 100+22 and 70+12. Unticked rows 1 and 3 keep
// their totals.
TEST_F(Buttons, DoneAfterATournamentAddsEveryTickedShooter) {
  Draw(SheetKind::Tournament);
  Press(sheet_.lblStatsDone());
  EXPECT_EQ(events_, (std::vector<std::string>{"menu", "class 0 Class B", "class 2 Class B"}));
  EXPECT_EQ(Stored(0, "Thrown"), "120");  // 100 + 20
  EXPECT_EQ(Stored(0, "Hit"), "80");      // 70 + 10
  EXPECT_EQ(Stored(2, "Thrown"), "122");
  EXPECT_EQ(Stored(2, "Hit"), "82");
  EXPECT_EQ(Stored(1, "Thrown"), "100");
  EXPECT_EQ(Stored(3, "Hit"), "70");
}

// The reset zeroes row 2's run counters, so Done adds 0 to its stored 100/70, while ticked row 0
// still gets its 20/10.
TEST_F(Buttons, ResetThenDoneAddsNothingForThatShooter) {
  Draw(SheetKind::Tournament);
  platform_.QueueAnswer(plat::MsgAnswer::Yes);
  Press(sheet_.lblReset()[2]);
  Press(sheet_.lblStatsDone());
  EXPECT_EQ(Stored(2, "Thrown"), "100");
  EXPECT_EQ(Stored(2, "Hit"), "70");
  EXPECT_EQ(Stored(0, "Thrown"), "120");
}

// The settings file is read byte for byte before and after the press, proving that Done on the
// lifetime sheet writes nothing. Only the menu event is recorded.
TEST_F(Buttons, DoneOnTheLifetimeSheetChangesNoTotals) {
  Draw(SheetKind::Lifetime);
  events_.clear();
  const std::string file = [&] {
    std::ifstream in(ini_.Path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  Press(sheet_.lblStatsDone());
  EXPECT_EQ(events_, (std::vector<std::string>{"menu"}));
  std::ifstream in(ini_.Path(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), file);
  EXPECT_FALSE(sheet_.picStats().visible);
}

// With shooter 2 practising, the printout names "Shooter # 3" (Cy). The one print job is exactly
// that text, and the sheet stays visible after printing.
TEST_F(Buttons, PrintSendsThePrintoutThenClicks) {
  engine_.State().currentShooter = 2;
  Draw(SheetKind::Practice);
  Press(sheet_.lblPrint());
  ASSERT_EQ(platform_.PrintJobs().size(), 1u);
  EXPECT_EQ(platform_.PrintJobs()[0], sheet_.Printout());
  EXPECT_NE(sheet_.Printout().find("Shooter # 3\r\nCy\r\n"), std::string::npos);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(platform_.MessageBoxes().empty());
  EXPECT_TRUE(sheet_.picStats().visible);
}

// With no printer, the job fails and nothing is recorded as printed. The failure box uses the
// window title "Pellory", Ok and no icon. The canvas, printout, visibility and kind are all left
// as they were.
TEST_F(Buttons, PrintWithoutAPrinterShowsTheMessageAndLeavesTheSheet) {
  Draw(SheetKind::Lifetime);
  const plat::Surface before = Canvas();
  const std::string printout = sheet_.Printout();
  platform_.SetPrinterAvailable(false);
  Press(sheet_.lblPrint());
  ASSERT_EQ(platform_.MessageBoxes().size(), 1u);
  const plat::MessageBox& box = platform_.MessageBoxes()[0].box;
  EXPECT_EQ(box.text,
            "There was an error sending the page to your Printer.\r\n"
            "Please check your Printer settings in Control Panel.");
  EXPECT_EQ(box.title, "Pellory");
  EXPECT_EQ(box.buttons, plat::MsgButtons::Ok);
  EXPECT_EQ(box.icon, plat::MsgIcon::None);
  EXPECT_EQ(Clicks(), 0);
  EXPECT_TRUE(platform_.PrintJobs().empty());
  EXPECT_TRUE(Canvas() == before);
  EXPECT_EQ(sheet_.Printout(), printout);
  EXPECT_TRUE(sheet_.picStats().visible);
  EXPECT_EQ(sheet_.Kind(), SheetKind::Lifetime);
}

// While the job is out the sheet says "Printing" in its own font beside the
// Print button; the paper there is bare again afterwards, printed or not.
TEST_F(Buttons, WhilePrintingTheSheetSaysSoThenNotAnyMore) {
  // The expected picture during the job is built by drawing the status word on a copy of the
  // sheet. DrawBitmapText returns the x past the last glyph, which must stay left of the Print
  // button. The print hook captures the canvas at the moment the job is sent, and the test runs
  // once with a printer and once without.
  for (const bool printer : {true, false}) {
    SCOPED_TRACE(printer ? "printed" : "failed");
    Draw(SheetKind::Practice);
    const plat::Surface before = Canvas();
    plat::Surface printing = before;
    const plat::Rect where = layout::screen::kStatsStatus;
    const int end = DrawBitmapText(printing, engine_.picArt(), kPrintingStatus, where.x, where.y);
    EXPECT_LE(end, layout::screen::kPrintButton.x);
    EXPECT_FALSE(printing == before);
    plat::Surface during;
    platform_.SetPrinterAvailable(printer);
    platform_.SetPrintHook([&] { during = Canvas(); });
    Press(sheet_.lblPrint());
    EXPECT_TRUE(during == printing) << FirstDifference(during, printing);
    EXPECT_TRUE(Canvas() == before) << FirstDifference(Canvas(), before);
    EXPECT_EQ(platform_.MessageBoxes().size(), printer ? 0u : 1u);
    platform_.ClearLogs();
  }
}

TEST_F(Buttons, PlacesAndToolTips) {
  // Every reset click area sits at its layout rectangle and is transparent, with no caption, so
  // the printed picture shows through.
  for (int i = 0; i < 4; ++i) {
    const plat::Label& l = sheet_.lblReset()[static_cast<std::size_t>(i)];
    const plat::Rect want = layout::screen::ResetButton(i);
    EXPECT_EQ(std::tie(l.rect.x, l.rect.y, l.rect.w, l.rect.h), std::tie(want.x, want.y, want.w, want.h));
    EXPECT_TRUE(l.transparent);
    EXPECT_EQ(l.Caption(), "");
  }
  const plat::Rect& p = sheet_.lblPrint().rect;
  const plat::Rect& d = sheet_.lblStatsDone().rect;
  // Print and Done have fixed rectangles, and the sheet is hidden until a caller shows it.
  EXPECT_EQ(std::tie(p.x, p.y, p.w, p.h), std::make_tuple(432, 380, 75, 41));
  EXPECT_EQ(std::tie(d.x, d.y, d.w, d.h), std::make_tuple(524, 380, 67, 43));
  EXPECT_FALSE(sheet_.picStats().visible);  // shown only by its callers

  Draw(SheetKind::Lifetime);
  const plat::Layer& layer = sheet_.picStats();
  // Moves the mouse 5 pixels inside the label in window coordinates and pumps events for one
  // second of platform clock. It then returns whatever tool tip is showing, so only the reset
  // buttons have one.
  auto restOn = [&](const plat::Label& l) {
    platform_.QueueMouseMove(layer.left + l.rect.x + 5, layer.top + l.rect.y + 5);
    const double until = platform_.Clock() + 1.0;
    while (platform_.Clock() < until) platform_.DoEvents();
    return screen_.ToolTipShowing();
  };
  EXPECT_EQ(restOn(sheet_.lblReset()[1]), "Reset Scores for this Shooter");
  EXPECT_EQ(restOn(sheet_.lblPrint()), "");
  EXPECT_EQ(restOn(sheet_.lblReset()[3]), "Reset Scores for this Shooter");
  EXPECT_EQ(restOn(sheet_.lblStatsDone()), "");
}

// Print and Done answer clicks down to the card's border, but the focus
// ring goes round them as printed: the rows between a button and the
// border stay as the card shows them.
TEST_F(Buttons, TheFocusRingGoesRoundEachButtonAsPrinted) {
  Draw(SheetKind::Lifetime);
  const plat::Layer& layer = sheet_.picStats();
  // Tab is pressed to focus Done and Left to focus Print, and the assertion checks that the ring
  // is on the expected button before any pixel is compared.
  for (const plat::Label* button : {&sheet_.lblStatsDone(), &sheet_.lblPrint()}) {
    platform_.QueueKeyDown(button == &sheet_.lblPrint() ? plat::key::kLeft : plat::key::kTab);
    platform_.DoEvents();
    ASSERT_EQ(screen_.RingShowing(), button);
    const plat::Rect& r = button->rect;
    // Across the click area's last row, plus 3 pixels either side, the window frame must match the
    // sheet's own pixels, so the ring draws nothing over the border. Two rows above the click
    // area, some pixel must differ, showing that the ring is drawn round the printed button.
    const int below = r.y + r.h - 1;  // the click area's last row, over the border
    for (int x = r.x - 3; x < r.x + r.w + 3; ++x)
      ASSERT_EQ(platform_.Frame().Get(layer.left + x, layer.top + below), Canvas().Get(x, below)) << x;
    bool ringed = false;  // and the ring does show, round the printed button
    for (int x = r.x; x < r.x + r.w; ++x)
      ringed = ringed || platform_.Frame().Get(layer.left + x, layer.top + r.y - 2) != Canvas().Get(x, r.y - 2);
    EXPECT_TRUE(ringed);
  }
}

}  // namespace
}  // namespace scoring
