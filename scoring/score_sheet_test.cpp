// The three sheets: the figures drawn in the bitmap font at their points
// (checked pixel for pixel against the synthetic font), and the printout.
#include "scoring/score_sheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "scoring/printout.h"
#include "scoring/sheet_fixture.h"

namespace scoring {
namespace {

using testing::Expected;
using testing::FirstDifference;
using testing::Placed;
using testing::Set;
using testing::SheetPicture;

// Joins several placement lists so that a single Expected call paints every glyph set of a sheet.
std::vector<Placed> Join(std::initializer_list<std::vector<Placed>> parts) {
  std::vector<Placed> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(DrawBitmapText, SourcesSizesAndAdvances) {
  const plat::Surface font = testing::FontSheet();
  plat::Surface target(300, 40, plat::Rgb(1, 2, 3));
  // "Ab 9%z": A 14, b 12, blank 16, 9 14, % nothing, z 12.
  const int end = DrawBitmapText(target, font, "Ab 9%z", 10, 5);
  // 10 + A 14 + b 12 + blank 16 + 9 14 + z 12 = 78; '%' adds nothing.
  EXPECT_EQ(end, 10 + 14 + 12 + 16 + 14 + 12);
  // The start positions follow from the advances: b at 10 + 14 = 24, 9 at 24 + 12 + 16 = 52, and z
  // at 52 + 14 = 66 because '%' did not move x.
  const plat::Surface want = Expected(plat::Surface(300, 40, plat::Rgb(1, 2, 3)),
                                      {{'A', 10, 5}, {'b', 24, 5}, {'9', 52, 5}, {'z', 66, 5}});
  EXPECT_TRUE(target == want) << FirstDifference(target, want);
  // The small letter is 12 wide: the two columns after it are untouched.
  EXPECT_EQ(target.Get(36, 5), plat::Rgb(1, 2, 3));
  // Trailing blanks and punctuation only move (or keep) x.
  EXPECT_EQ(DrawBitmapText(target, font, "  ", 0, 0), 32);
  // In plain text a '-' is punctuation like the others; only DrawBitmapFigure turns a leading '-'
  // into a bar.
  EXPECT_EQ(DrawBitmapText(target, font, "%.-", 7, 0), 7);
  // Clipped at the target's edges without harm.
  EXPECT_EQ(DrawBitmapText(target, font, "Z", 295, 35), 309);
}

// The font has no minus: a figure's leading '-' is a bar in the glyphs'
// ink, a small letter wide, before the digits.
TEST(DrawBitmapText, AFiguresMinusIsABarInTheFontsInk) {
  const plat::Surface font = testing::FontSheet();
  const plat::Pixel paper = plat::Rgb(1, 2, 3);
  plat::Surface target(100, 20, paper);
  // 10 + a 12-wide bar + a 14-wide digit = 36, so the 5 starts at 22.
  EXPECT_EQ(DrawBitmapFigure(target, font, "-5", 10, 2), 10 + 12 + 14);
  plat::Surface want = Expected(plat::Surface(100, 20, paper), {{'5', 22, 2}});
  // The ink is sampled from the drawn bar itself, so the check does not depend on which colour the
  // synthetic font uses.
  const plat::Pixel ink = target.Get(12, 8);
  EXPECT_NE(ink, paper);
  // The expected bar is an 8 x 2 block at (12, 8), inside the 12 pixels the minus advances from x
  // = 10.
  plat::FillRect(want, {12, 8, 8, 2}, ink);
  EXPECT_TRUE(target == want) << FirstDifference(target, want);
  // Without a minus a figure is plain text.
  plat::Surface plain(100, 20, paper), text(100, 20, paper);
  // Without a minus, the figure call must match plain text both in the x it returns and pixel for
  // pixel.
  EXPECT_EQ(DrawBitmapFigure(plain, font, "70", 0, 0), DrawBitmapText(text, font, "70", 0, 0));
  EXPECT_TRUE(plain == text);
}

TEST(LongTimeAndDate, CLocaleAndAnUnknownLocale) {
  // TZ is saved, set to UTC and restored afterwards, with tzset after each change so the
  // local-time conversion sees it; other tests keep their own zone.
  const char* oldTz = std::getenv("TZ");
  const std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(LongTimeAndDate(testing::kNow, "C"), "14:03:07 Tuesday, 5 March 2024");
  // An unknown locale must give the same text as the C locale.
  EXPECT_EQ(LongTimeAndDate(testing::kNow, "xx_NOWHERE.UTF-8"), "14:03:07 Tuesday, 5 March 2024");
  if (oldTz) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

class Sheets : public testing::SheetTest {
 protected:
  // Builds the two opening lines that StartPrintout writes for testing::kNow, each ended by CR LF.
  std::string Heading(const char* title) {
    return LongTimeAndDate(testing::kNow) + "\r\n" + title + "\r\n";
  }
};

TEST_F(Sheets, PracticeDrawsOnlyTheShootersRowAndPrintsIt) {
  // Row 1 is selected, so Slot(0)'s name and counters must not appear anywhere on the canvas.
  engine_.State().currentShooter = 1;
  // The leading blank is kept on the practice sheet: it is drawn as a 16-pixel advance and printed
  // as it is.
  Slot(1).SetName(" Anna Smith");
  Slot(1).thrown = 25;
  Slot(1).hit = 17;
  Slot(0).SetName("Bob");
  Slot(0).thrown = 9;
  sheet_.StatsPractice();
  EXPECT_EQ(sheet_.Kind(), SheetKind::Practice);
  // Row 1: name 63 + 70, percentage 87 + 70, thrown 90 + 70, hit and class 113 + 70.
  const plat::Surface want = Expected(SheetPicture(), Join({Set("PRACTICE", 320, 40),
                                                            Set(" Anna Smith", 166, 133),
                                                            Set("68", 190, 157),
                                                            Set("25", 446, 160),
                                                            Set("17", 446, 183),
                                                            Set("Practice", 206, 183)}));
  // Compares the whole canvas, so any stray pixel outside the expected glyphs fails the test.
  EXPECT_TRUE(Canvas() == want) << FirstDifference(Canvas(), want);
  // The hand-set places of a few glyphs: the leading blank advances 16.
  EXPECT_EQ(Canvas().Get(182, 133), testing::GlyphPixel(0, 0, 0, 0));      // 'A'
  // The '5' of "25" starts at 446 + 14 = 460; (473, 173) is that glyph's bottom-right pixel.
  EXPECT_EQ(Canvas().Get(460 + 13, 160 + 13), testing::GlyphPixel(2, 5, 13, 13));  // '5' of 25
  // 17 of 25 is exactly 68%. The row number prints as 2 because r is 1, and the printout ends at
  // the percentage, with no rating line.
  EXPECT_EQ(sheet_.Printout(), Heading("Pellory Practice Scoring") +
                                   "===============================\r\n"
                                   "\r\n"
                                   "Shooter # 2\r\n"
                                   " Anna Smith\r\n"
                                   "Clays Hit:     17\r\n"
                                   "Clays Thrown:  25\r\n"
                                   "Percentage:     68%\r\n");
}

// Nothing thrown makes Percentage return 0, and that 0 is both drawn and printed.
TEST_F(Sheets, PracticeWithNothingThrownShowsZeroPercent) {
  Slot(0).SetName("Cy");
  sheet_.StatsPractice();
  // Row 0 uses the same columns as row 1 but 70 pixels higher: name at y 63, hit and class at y
  // 113.
  const plat::Surface want = Expected(
      SheetPicture(), Join({Set("PRACTICE", 320, 40), Set("Cy", 166, 63), Set("0", 190, 87), Set("0", 446, 90),
                            Set("0", 446, 113), Set("Practice", 206, 113)}));
  EXPECT_TRUE(Canvas() == want) << FirstDifference(Canvas(), want);
  EXPECT_NE(sheet_.Printout().find("Percentage:     0%\r\n"), std::string::npos);
}

TEST_F(Sheets, LifetimeReadsTheStoredTotalsAndRatesEverySlot) {
  // The trailing blanks of the stored name draw nothing, and the printout expects just "Anna".
  plat::WriteSetting(ini_, "Player0", "Name", "Anna                      ");
  plat::WriteSetting(ini_, "Player0", "Thrown", "100");
  plat::WriteSetting(ini_, "Player0", "Hit", "70");
  plat::WriteSetting(ini_, "Player1", "Thrown", "40");  // no name
  // The empty Hit text draws no figure on row 1 and prints "Clays Hit:" with nothing after it, yet
  // rates as 0 hits: 0 of 40 gives "D".
  plat::WriteSetting(ini_, "Player1", "Hit", "");       // an empty text
  plat::WriteSetting(ini_, "Player3", "Name", "Bob");
  plat::WriteSetting(ini_, "Player3", "Thrown", "25");
  plat::WriteSetting(ini_, "Player3", "Hit", "25");
  // Player2 has no section, so 0 of 0 replaces this "A" with "D".
  Slot(2).classRating = "A";
  sheet_.ShowLifetimeSheet();
  EXPECT_EQ(sheet_.Kind(), SheetKind::Lifetime);
  // Player0 has 70 of 100, which is 70% and falls in the 67 to 72 band, giving "B"; Player3 has 25
  // of 25, 100%, giving "AA".
  const plat::Surface want = Expected(
      SheetPicture(),
      Join({Set("LIFETIME", 320, 40),
            Set("Anna", 166, 63), Set("70", 190, 87), Set("70", 446, 113), Set("100", 446, 90), Set("B", 206, 113),
            Set("No Shooter", 166, 133), Set("0", 190, 157), Set("40", 446, 160), Set("D", 206, 183),
            Set("No Shooter", 166, 203), Set("0", 190, 227), Set("0", 446, 253), Set("0", 446, 230),
            Set("D", 206, 253),
            Set("Bob", 166, 273), Set("100", 190, 297), Set("25", 446, 323), Set("25", 446, 300),
            Set("AA", 206, 323)}));
  EXPECT_TRUE(Canvas() == want) << FirstDifference(Canvas(), want);
  EXPECT_EQ(Slot(0).classRating, "B");
  EXPECT_EQ(Slot(1).classRating, "D");
  EXPECT_EQ(Slot(2).classRating, "D");
  EXPECT_EQ(Slot(3).classRating, "AA");
  // One caption per row, in row order, each passed through classCaptionChanged.
  EXPECT_EQ(events_, (std::vector<std::string>{"class 0 Class B", "class 1 Class D", "class 2 Class D",
                                               "class 3 Class AA"}));
  EXPECT_EQ(sheet_.Printout(), Heading("Pellory Lifetime Scoring") +
                                   "===============================\r\n\r\n"
                                   "Shooter # 1\r\nAnna\r\n"
                                   "Clays Hit:     70\r\nClays Thrown:  100\r\n"
                                   "Percentage:     70%\r\nRating:         B\r\n\r\n"
                                   "===============================\r\n\r\n"
                                   "Shooter # 2\r\nNo Shooter\r\n"
                                   "Clays Hit:     \r\nClays Thrown:  40\r\n"
                                   "Percentage:     0%\r\nRating:         D\r\n\r\n"
                                   "===============================\r\n\r\n"
                                   "Shooter # 3\r\nNo Shooter\r\n"
                                   "Clays Hit:     0\r\nClays Thrown:  0\r\n"
                                   "Percentage:     0%\r\nRating:         D\r\n\r\n"
                                   "===============================\r\n\r\n"
                                   "Shooter # 4\r\nBob\r\n"
                                   "Clays Hit:     25\r\nClays Thrown:  25\r\n"
                                   "Percentage:     100%\r\nRating:         AA\r\n\r\n");
}

// A hand-edited file: a negative Hit keeps its minus, and a name longer
// than the menu keeps is cut as the menu cuts it, clear of the Reset label.
TEST_F(Sheets, LifetimeDrawsNegativeTotalsAndCutsLongNames) {
  const std::string longName = "Bartholomew Montgomery Fitzwilliam Esquire";
  plat::WriteSetting(ini_, "Player0", "Name", longName);
  plat::WriteSetting(ini_, "Player0", "Thrown", "10");
  plat::WriteSetting(ini_, "Player0", "Hit", "-3");
  sheet_.ShowLifetimeSheet();
  const plat::Surface drawn = Canvas();
  // Drawing again with only the first 25 characters must give an identical canvas, which shows the
  // long name was cut to those same characters.
  plat::WriteSetting(ini_, "Player0", "Name", longName.substr(0, 25));
  sheet_.ShowLifetimeSheet();
  EXPECT_TRUE(drawn == Canvas()) << FirstDifference(drawn, Canvas());
  // The Hit figure at (446, 113): a minus bar, then the 3 a small letter on.
  EXPECT_NE(drawn.Get(450, 119), drawn.Get(450, 116));
  EXPECT_EQ(drawn.Get(450, 119), drawn.Get(455, 120));
  // The 3 starts at 446 + 12 = 458, one small-letter advance after the bar.
  const plat::Surface three = Expected(drawn, {{'3', 458, 113}});
  EXPECT_TRUE(drawn == three) << FirstDifference(drawn, three);
  // The printout carries the same cut name as the drawing.
  EXPECT_NE(sheet_.Printout().find("\r\nBartholomew Montgomery Fi\r\n"), std::string::npos);
}

TEST_F(Sheets, TournamentFillsTheTickedRowsOnly) {
  ticked_ = {true, false, true, false};
  Slot(0).SetName("Anna");
  Slot(0).thrown = 50;
  // 36 of 50 is exactly 72%, the top of the "B" band.
  Slot(0).hit = 36;  // 72: "B"
  Slot(1).SetName("Bob");
  Slot(1).thrown = 50;
  Slot(1).hit = 50;
  // TournamentRow uses TrimmedName, so the leading blanks go, unlike on the practice sheet.
  Slot(2).SetName("  Cy Young");  // drawn and printed without the leading blanks
  Slot(2).thrown = 50;
  sheet_.ShowTournamentSheet();
  EXPECT_EQ(sheet_.Kind(), SheetKind::Tournament);
  const plat::Surface want = Expected(
      SheetPicture(),
      Join({Set("TOURNAMENT", 320, 40),
            Set("Anna", 166, 63), Set("72", 190, 87), Set("36", 446, 113), Set("50", 446, 90), Set("B", 206, 113),
            Set("Cy Young", 166, 203), Set("0", 190, 227), Set("0", 446, 253), Set("50", 446, 230),
            Set("D", 206, 253)}));
  // Rows 1 and 3 stay as the bare picture, and Bob's perfect score appears nowhere.
  EXPECT_TRUE(Canvas() == want) << FirstDifference(Canvas(), want);
  EXPECT_EQ(sheet_.Printout(), Heading("Pellory Tournament Score") +
                                   "===============================\r\n\r\n"
                                   "Shooter # 1\r\nAnna\r\n"
                                   "Clays Hit:     36\r\nClays Thrown:  50\r\n"
                                   "Percentage:     72%\r\nRating:         B\r\n\r\n"
                                   "===============================\r\n\r\n"
                                   "Shooter # 3\r\nCy Young\r\n"
                                   "Clays Hit:     0\r\nClays Thrown:  50\r\n"
                                   "Percentage:     0%\r\nRating:         D\r\n\r\n");
  // The tournament class is drawn and printed only: the slots keep theirs.
  EXPECT_EQ(Slot(0).classRating, "");
  // A tournament sheet neither stores a class nor sends any caption.
  EXPECT_TRUE(events_.empty());
}

TEST_F(Sheets, AnotherSheetStartsAFreshPrintout) {
  Slot(0).SetName("Anna");
  sheet_.StatsPractice();
  sheet_.ShowTournamentSheet();  // nobody ticked
  // Nothing of the practice sheet is left: StartPrintout cleared the text before the tournament
  // heading.
  EXPECT_EQ(sheet_.Printout(), Heading("Pellory Tournament Score"));
}

}  // namespace
}  // namespace scoring
