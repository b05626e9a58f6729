// The play view's score labels as the player reads them: the status and
// mode words to the right of the hit digits stay apart from them.
#include <string>

#include "layout/screen_layout.h"
#include "play/test_fixture.h"

namespace play::testing {
namespace {

namespace screen = layout::screen;

class PlayViewLabels : public EngineTest {
 protected:
  void SetUp() override {
    engine_.picMain().visible = true;
    menu_.visible = false;
  }
  // The rightmost column of white ink in row `y` (picMain) left of the
  // status, and the leftmost column of yellow ink from it on; -1 for none.
  std::pair<int, int> InkAround(const plat::Surface& frame, int y) {
    int white = -1, yellow = -1;
    for (int dy = 0; dy < 16; ++dy) {
      for (int x = screen::kHitX; x < screen::kStatusX + 60; ++x) {
        const plat::Pixel p = frame.Get(WinX(x), WinY(y + dy));
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (x < screen::kStatusX && r > 110 && g > 110 && b > 110) white = std::max(white, x);
        if (r > 110 && g > 110 && b < 60 && (yellow < 0 || x < yellow)) yellow = x;
      }
    }
    return {white, yellow};
  }

  // The ink gap between the last digit of `hit` and `word` when written as
  // one text with a blank between them, in the labels' type.
  int WordGap(const std::string& hit, const std::string& word) {
    plat::Label line;
    line.rect = {0, 0, 300, 16};
    line.foreColor = plat::kWhite;
    line.transparent = false;
    line.SetStyle(plat::TextStyle{plat::FontFace::Sans, 12});
    line.SetCaption(hit + " " + word);
    plat::Surface s(300, 16);
    line.Paint(s, 0, 0, platform_.Text());
    const int digitsWidth = platform_.Text().MeasureWidth(hit, plat::TextStyle{plat::FontFace::Sans, 12});
    int lastDigitInk = -1, firstWordInk = -1;
    for (int x = 0; x < 300; ++x)
      for (int y = 0; y < 16; ++y)
        if ((s.Get(x, y) & 0xFF) > 110) {
          if (x < digitsWidth)
            lastDigitInk = x;
          else if (firstWordInk < 0)
            firstWordInk = x;
        }
    return firstWordInk - lastDigitInk - 1;
  }
};

// A digit and a word closer than a blank apart read as one ("0Gun
// Shouldered"): they stand at least as far apart as written with a blank.
TEST_F(PlayViewLabels, StatusAndModeWordsStandClearOfTheHitDigits) {
  const char* hits[] = {"0", "8", "25", "47"};
  const char* words[] = {"Gun Shouldered", "Gun Low...", "Reloading...", "WARNING", "Next Player"};
  for (const char* hit : hits) {
    for (const char* word : words) {
      PlayLabels& l = engine_.Labels();
      l.lblClaysHit[1].SetCaption(hit);
      l.lblClaysHit[3].SetCaption(hit);
      l.lblStatus.SetCaption(word);
      l.lblMode.SetCaption(kTournamentMode);
      const plat::Surface& frame = platform_.Compose();
      for (const int row : {1, 3}) {
        const auto [white, yellow] = InkAround(frame, screen::kShooterRows[row]);
        ASSERT_GE(white, screen::kHitX) << hit << " " << word;
        ASSERT_GE(yellow, screen::kStatusX) << hit << " " << word;
        const int apart = WordGap(hit, row == 1 ? word : std::string(kTournamentMode));
        EXPECT_GE(yellow - white - 1, apart) << "row " << row << ": \"" << hit << "\" runs into \"" << word << "\"";
      }
    }
  }
}

}  // namespace
}  // namespace play::testing
