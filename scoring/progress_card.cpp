/*
 * Draws one player's shooting record on the picProgress layer as a paper card and wires up its
 * click areas. The constructor places the round, field, Next Shooter and Done labels and gives
 * each one a callback. The round and field callbacks only change filter_ and redraw. Next Shooter
 * reopens the card for the next named position. Open stores the path and slot, looks up the name,
 * calls Read to fill history_ and notice_, then calls Draw. Draw recomputes summary_ from history_
 * under filter_ every time, then paints the frame, then either the empty-record message or the
 * full set of figures, and last the two ink buttons.
 */
#include "scoring/progress_card.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "layout/sheet_layout.h"
#include "platform/text.h"
#include "play/play_state.h"
#include "scoring/score_sheet.h"

namespace scoring {

namespace {

// Colours of the card: the table it lies on, the font's paper, the inks.
constexpr plat::Pixel kTable = plat::Rgb(86, 56, 32);
constexpr plat::Pixel kShadow = plat::Rgb(52, 34, 20);
// Taken from the sheet layout so that the card's background is the same colour as the bitmap
// font's paper.
constexpr plat::Pixel kPaper = layout::sheet::kFontPaper;
constexpr plat::Pixel kInk = plat::Rgb(44, 40, 36);
constexpr plat::Pixel kFaint = plat::Rgb(208, 199, 178);
constexpr plat::Pixel kRedInk = plat::Rgb(168, 36, 28);
constexpr plat::Pixel kBar = plat::Rgb(96, 118, 74);
constexpr plat::Pixel kGreenInk = plat::Rgb(40, 96, 52);
constexpr plat::Pixel kClay = plat::Rgb(226, 110, 40);

// Places on the 640 x 480 card (pixels).
constexpr plat::Rect kCard{10, 8, 620, 464};
constexpr plat::Point kTitle{24, 14};
constexpr int kNameRight = 616, kNameTop = 14;
// Paired by index with kRoundCounts and kRoundNames: button i sets lastRounds to kRoundCounts[i]
// and is labelled kRoundNames[i].
constexpr std::array<plat::Rect, 3> kRoundButtons{{{24, 38, 58, 18}, {86, 38, 64, 18}, {154, 38, 40, 18}}};
// 0 is the All button; the tests use lastRounds 0 for every round on record.
constexpr std::array<int, 3> kRoundCounts{10, 100, 0};
constexpr std::array<std::string_view, 3> kRoundNames{"Last 10", "Last 100", "All"};
constexpr plat::Rect kAllFieldsButton{214, 38, 70, 18};
// Field button f (1..5) starts at 288 + (f - 1) * 56, so field 1 is at x 288 and field 5 at 512,
// ending at 564. Each leaves 4 px between buttons.
constexpr int kFieldButtonLeft = 288, kFieldButtonPitch = 56, kFieldButtonWidth = 52;
constexpr plat::Rect kNextShooterButton{400, 436, 116, 30};
constexpr plat::Rect kDoneButton{524, 436, 96, 30};
// Rate r plots at y = 190 - r * 110, so 100 % lands on the plot's top edge at y 80.
constexpr plat::Rect kChart{60, 80, 332, 110};  // the rate chart's plot, 0 % at its foot
constexpr int kKindTop = 212, kFieldTop = 320, kRowPitch = 17;
constexpr int kBarLeft = 122, kBarWidth = 166;  // 100 % is the whole width
constexpr plat::Rect kMap{404, 80, 212, 212};
// Used in DrawMissMap: (212 / 2 - 4) / 4 gives 25.5 px per width. Misses farther than 4 widths are
// held at the edge.
constexpr float kMapWidths = 4;  // widths from the centre to the map's edge
constexpr plat::Point kNotice{24, 450};

// Index 0 is empty because DrawBars starts at index 1; indices 1..5 follow the byKind order of the
// summary.
constexpr std::array<std::string_view, 6> kKindLabels{"", "Simultaneous", "Trailing", "Report", "Fur and Feather",
                                                      "Single"};

// Rounds to the nearest whole percent: 0.666 becomes 66.6, then 67, then "67%".
std::string Percent(float rate) { return std::to_string(static_cast<int>(std::lround(rate * 100))) + "%"; }

std::string RateText(const Rate& r) {
  // Returns before Value() is used, so a kind or field with nothing thrown shows words instead of
  // a percentage.
  if (r.thrown == 0) return "none shot";
  // For example, 2 hit of 3 thrown gives "67%  2 of 3".
  return Percent(r.Value()) + "  " + std::to_string(r.hit) + " of " + std::to_string(r.thrown);
}

// The bitmap font's advance of `text` (DrawBitmapText's widths).
int BitmapWidth(std::string_view text) {
  // A space adds 16, a digit or capital 14, a lower-case letter 12, and any other character adds
  // nothing. "Ann" is 14 + 12 + 12 = 38.
  int w = 0;
  for (const char c : text) {
    if (c == ' ') w += 16;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) w += 14;
    if (c >= 'a' && c <= 'z') w += 12;
  }
  return w;
}

// "behind 0.7, low 0.3" for an average miss.
std::string AverageText(const MissPoint& m) {
  char buf[96];
  // The sign picks the side and the magnitude is printed to one decimal: a mean of (-1.5, -1)
  // reads "Average: behind 1.5, under 1.0 widths".
  std::snprintf(buf, sizeof buf, "Average: %s %.1f, %s %.1f widths", m.along < 0 ? "behind" : "in front",
                static_cast<double>(std::fabs(m.along)), m.across < 0 ? "under" : "over",
                static_cast<double>(std::fabs(m.across)));
  return buf;
}

void Dot(plat::Surface& s, int x, int y, int size, plat::Pixel c) {
  // The square starts size / 2 before the centre. A size of 3 covers x-1..x+1, while a size of 4
  // covers x-2..x+1.
  plat::FillRect(s, plat::Rect{x - size / 2, y - size / 2, size, size}, c);
}

plat::Pixel Tint(plat::Pixel under, plat::Pixel ink, float t) {
  // Linear mix per channel, with t = 0 giving `under` and t = 1 giving `ink`. For example,
  // mix(200, 40, 0.1) = 180 + 4 = 184.
  const auto mix = [t](int a, int b) { return static_cast<int>(std::lround(static_cast<float>(a) * (1 - t) + static_cast<float>(b) * t)); };
  return plat::Rgb(mix(plat::RedOf(under), plat::RedOf(ink)), mix(plat::GreenOf(under), plat::GreenOf(ink)),
                   mix(plat::BlueOf(under), plat::BlueOf(ink)));
}

}  // namespace

void DrawInkButton(plat::Surface& s, plat::TextRenderer& text, const plat::Rect& area, std::string_view word,
                   plat::Pixel ink) {
  // Inset by 2 px on every side, so the ink stays inside the label's click area.
  const plat::Rect r{area.x + 2, area.y + 2, area.w - 4, area.h - 4};
  // Clipped to the surface so Get and Set are only called on pixels that exist, even for a
  // rectangle partly off the card.
  const plat::Rect clip = plat::Intersection(r, plat::Rect{0, 0, s.Width(), s.Height()});
  for (int y = clip.y; y < clip.y + clip.h; ++y)
    for (int x = clip.x; x < clip.x + clip.w; ++x) s.Set(x, y, Tint(s.Get(x, y), ink, 0.1f));
  plat::DrawRect(s, r, ink);
  // Buttons under 24 px get an 11 px sans face and no inner border. Next Shooter and Done, at 30
  // px tall, get 26 px and are drawn large.
  const bool small = r.h < 24;
  if (!small) plat::DrawRect(s, plat::Rect{r.x + 2, r.y + 2, r.w - 4, r.h - 4}, Tint(kPaper, ink, 0.5f));
  plat::TextStyle style{small ? plat::FontFace::Sans : plat::FontFace::SerifBold, small ? 11 : 16};
  while (style.px > 8 && text.MeasureWidth(word, style) > r.w - (small ? 4 : 10)) --style.px;
  const int w = text.MeasureWidth(word, style), h = text.LineHeight(style);
  text.Draw(s, r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, word, style, ink);
}

ProgressCard::ProgressCard(plat::Platform& platform, plat::Screen& screen, const plat::Surface& sprites,
                           ProgressHooks hooks)
    : platform_(platform), sprites_(sprites), hooks_(std::move(hooks)) {
  screen.AddLayer(picProgress_);
  for (std::size_t i = 0; i < lblRounds_.size(); ++i) {
    lblRounds_[i].rect = kRoundButtons[i];
    // The callbacks capture `this`, which is why the header deletes copying: a copy's labels would
    // still redraw the original card.
    lblRounds_[i].onClick = [this, i] {
      filter_.lastRounds = kRoundCounts[i];
      Draw();
    };
    picProgress_.Add(lblRounds_[i]);
  }
  for (std::size_t f = 0; f < lblField_.size(); ++f) {
    // Index 0 is the All fields button; indices 1..5 are laid out along the same row from
    // kFieldButtonLeft.
    lblField_[f].rect = f == 0 ? kAllFieldsButton
                               : plat::Rect{kFieldButtonLeft + static_cast<int>(f - 1) * kFieldButtonPitch,
                                            kAllFieldsButton.y, kFieldButtonWidth, kAllFieldsButton.h};
    lblField_[f].onClick = [this, f] {
      filter_.field = static_cast<int>(f);
      Draw();
    };
    picProgress_.Add(lblField_[f]);
  }
  lblNextShooter_.rect = kNextShooterButton;
  lblNextShooter_.toolTip = "Show the next shooter's progress";
  lblNextShooter_.onClick = [this] {
    // Steps 1..4 visit the other three positions and then the current one. From slot 0, with names
    // "Ann", "", "Bob", "", step 1 finds nothing and step 2 opens Bob. If no position has a name,
    // or there is no hook, nothing happens.
    for (int step = 1; step <= 4; ++step) {
      const int slot = (slot_ + step) % 4;
      if (hooks_.playerName && !hooks_.playerName(slot).empty()) {
        Open(path_, slot);
        return;
      }
    }
  };
  picProgress_.Add(lblNextShooter_);
  lblDone_.rect = kDoneButton;
  lblDone_.onClick = [this] {
    if (hooks_.done) hooks_.done();
  };
  picProgress_.Add(lblDone_);
}

void ProgressCard::Open(const std::string& historyPath, int slot) {
  path_ = historyPath;
  // Keeps only the low two bits, so any int maps to a position 0..3: 5 becomes 1.
  slot_ = slot & 3;
  // Without the hook the name stays empty, and DrawFrame then writes "No Shooter".
  player_ = hooks_.playerName ? hooks_.playerName(slot_) : std::string();
  Read();
  Draw();
}

void ProgressCard::Read() {
  // Cleared first so that a message from the previous record never stays on a new one.
  notice_.clear();
  unreadable_ = false;
  // With no path there is no file to read; the card then shows the empty-record text.
  if (path_.empty()) {
    history_ = PlayerHistory{};
    return;
  }
  // When the file cannot be read, ReadHistory leaves its explanation in notice_. Draw shows it in
  // red in place of the figures.
  if (ReadHistory(path_, player_, history_, notice_) == ReadStatus::Unreadable) {
    unreadable_ = true;
    return;
  }
  // These messages replace anything ReadHistory left in notice_ on a successful read.
  if (history_.skipped == 1) notice_ = "1 line of the record could not be read and was left out.";
  if (history_.skipped > 1)
    notice_ = std::to_string(history_.skipped) + " lines of the record could not be read and were left out.";
}

void ProgressCard::Text(plat::Surface& s, int x, int y, std::string_view text, int px, plat::Pixel ink, bool bold) {
  platform_.Text().Draw(s, x, y, text, plat::TextStyle{bold ? plat::FontFace::SerifBold : plat::FontFace::Serif, px},
                        ink);
}

void ProgressCard::Button(plat::Surface& s, const plat::Label& at, std::string_view text, bool chosen) {
  // The chosen filter is printed inverted, paper on ink, so the current choice is visible.
  plat::FillRect(s, at.rect, chosen ? kInk : kPaper);
  plat::DrawRect(s, at.rect, kInk);
  const plat::TextStyle style{plat::FontFace::Serif, 11};
  const int w = platform_.Text().MeasureWidth(text, style);
  const int h = platform_.Text().LineHeight(style);
  Text(s, at.rect.x + (at.rect.w - w) / 2, at.rect.y + (at.rect.h - h) / 2, text, 11, chosen ? kPaper : kInk);
}

void ProgressCard::Draw() {
  // Recomputed on every draw because the filter callbacks change filter_ and call only Draw.
  Summarise(history_, filter_, summary_);
  plat::Surface& s = picProgress_.Canvas();
  DrawFrame(s);
  const bool empty = history_.rounds.empty();
  // Hidden on an empty record so that filter clicks cannot land on a card with nothing to filter.
  // A filter that matches no rounds still leaves them visible.
  for (plat::Label& l : lblRounds_) l.visible = !empty;
  for (plat::Label& l : lblField_) l.visible = !empty;
  if (empty) {
    // For an unreadable record the headline is the reason in red, with no second line. Otherwise
    // the two fixed lines say there are no rounds yet and how to get some.
    const std::string_view first = unreadable_ ? std::string_view(notice_) : kNoRoundsYet;
    const std::string_view second = unreadable_ ? std::string_view() : kHowToFill;
    const plat::TextStyle big{plat::FontFace::SerifBold, 16}, small{plat::FontFace::Serif, 13};
    // Centred on x 320, the middle of the 640 px layer.
    Text(s, 320 - platform_.Text().MeasureWidth(first, big) / 2, 196, first, 16, unreadable_ ? kRedInk : kInk, true);
    Text(s, 320 - platform_.Text().MeasureWidth(second, small) / 2, 226, second, 13, kInk);
  } else {
    DrawFilters(s);
    DrawRoundChart(s);
    DrawBars(s, kKindTop, "By kind of presentation", summary_.byKind, true);
    DrawBars(s, kFieldTop, "By field", summary_.byField, false);
    DrawMissMap(s);
    DrawTotals(s);
    if (!notice_.empty()) Text(s, kNotice.x, kNotice.y, notice_, 10, kRedInk);
  }
  // Drawn in both branches, so the card can always be left or moved to another shooter.
  DrawInkButton(s, platform_.Text(), lblNextShooter_.rect, "Next Shooter", kInk);
  DrawInkButton(s, platform_.Text(), lblDone_.rect, "Done", kGreenInk);
}

void ProgressCard::DrawFrame(plat::Surface& s) {
  plat::FillRect(s, plat::Rect{0, 0, 640, 480}, kTable);
  // The shadow is the card shifted 4 px right and down, painted before the card so that only an
  // L-shaped edge shows.
  plat::FillRect(s, plat::Rect{kCard.x + 4, kCard.y + 4, kCard.w, kCard.h}, kShadow);
  plat::FillRect(s, kCard, kPaper);
  plat::DrawRect(s, kCard, kFaint);
  DrawBitmapText(s, sprites_, "PROGRESS", kTitle.x, kTitle.y);
  const std::string_view name = player_.empty() ? std::string_view("No Shooter") : std::string_view(player_);
  // Right-aligned so the name ends at x 616: "Ann" (38 px wide) starts at 578.
  DrawBitmapText(s, sprites_, name, kNameRight - BitmapWidth(name), kNameTop);
}

void ProgressCard::DrawFilters(plat::Surface& s) {
  for (std::size_t i = 0; i < lblRounds_.size(); ++i)
    Button(s, lblRounds_[i], kRoundNames[i], filter_.lastRounds == kRoundCounts[i]);
  for (std::size_t f = 0; f < lblField_.size(); ++f) {
    const std::string text = f == 0 ? std::string("All fields") : "Field " + std::to_string(f);
    Button(s, lblField_[f], text, filter_.field == static_cast<int>(f));
  }
}

void ProgressCard::DrawRoundChart(plat::Surface& s) {
  Text(s, 24, 60, "Break rate per round", 12, kInk, true);
  const plat::Rect& c = kChart;
  for (const int pct : {0, 50, 100}) {
    // The lines at 100 %, 50 % and 0 % land at y 80, 135 and 190.
    const int y = c.y + c.h - c.h * pct / 100;
    plat::DrawLine(s, c.x, y, c.x + c.w, y, pct == 0 ? kInk : kFaint);
    Text(s, 24, y - 7, std::to_string(pct) + "%", 10, kInk);
  }
  plat::DrawLine(s, c.x, c.y, c.x, c.y + c.h, kInk);
  const std::size_t n = summary_.roundRates.size();
  if (n == 0) {
    Text(s, c.x + 12, c.y + 40, "No rounds on this field yet.", 12, kInk);
    return;
  }
  const auto px = [&](std::size_t i) {
    // Splits 324 px into n equal slots starting at x 64, and returns the middle of slot i. With n
    // = 13, slot 0 is at 64 + 12 = 76.
    return c.x + 4 + static_cast<int>((static_cast<float>(i) + 0.5f) * static_cast<float>(c.w - 8) / static_cast<float>(n));
  };
  const auto py = [&](float rate) { return c.y + c.h - static_cast<int>(std::lround(rate * static_cast<float>(c.h))); };
  // Above 120 rounds the slots narrow below about 3 px, so the dots shrink to 2 px.
  const int size = n > 120 ? 2 : 4;
  for (std::size_t i = 0; i < n; ++i) Dot(s, px(i), py(summary_.roundRates[i]), size, kInk);
  // Joins consecutive five-round averages. This relies on fiveAverage having one entry per entry
  // of roundRates.
  for (std::size_t i = 1; i < n; ++i)
    plat::DrawLine(s, px(i - 1), py(summary_.fiveAverage[i - 1]), px(i), py(summary_.fiveAverage[i]), kRedInk, 2);
  // A single round has no segment to draw, so its average is marked with a small red dot.
  if (n == 1) Dot(s, px(0), py(summary_.fiveAverage[0]), 2, kRedInk);
  // The legend sits under the chart's foot and matches the round dot and the red average line
  // drawn above.
  Dot(s, c.x + 6, c.y + c.h + 14, 4, kInk);
  Text(s, c.x + 12, c.y + c.h + 7, "a round", 10, kInk);
  plat::DrawLine(s, c.x + 70, c.y + c.h + 14, c.x + 86, c.y + c.h + 14, kRedInk, 2);
  Text(s, c.x + 92, c.y + c.h + 7, "average of the last five rounds", 10, kInk);
}

void ProgressCard::DrawBars(plat::Surface& s, int top, std::string_view caption, const std::array<Rate, 6>& rates,
                            bool kinds) {
  Text(s, 24, top, caption, 12, kInk, true);
  for (std::size_t k = 1; k < rates.size(); ++k) {
    // The first row is 18 px below the caption, and each further kind or field is 17 px lower.
    const int y = top + 18 + static_cast<int>(k - 1) * kRowPitch;
    const std::string label = kinds ? std::string(kKindLabels[k]) : "Field " + std::to_string(k);
    Text(s, 24, y, label, 11, kInk);
    plat::FillRect(s, plat::Rect{kBarLeft, y + 2, kBarWidth, 11}, kFaint);
    // The bar's length is the rate times 166 px: 0.4 gives 66.4, drawn as 66 px over the faint
    // full-length track.
    const int w = static_cast<int>(std::lround(rates[k].Value() * kBarWidth));
    if (w > 0) plat::FillRect(s, plat::Rect{kBarLeft, y + 2, w, 11}, kBar);
    Text(s, kBarLeft + kBarWidth + 8, y, RateText(rates[k]), 11, kInk);
  }
}

void ProgressCard::DrawMissMap(plat::Surface& s) {
  Text(s, kMap.x, 60, "Where the misses went", 12, kInk, true);
  const plat::Rect& m = kMap;
  plat::DrawRect(s, m, kInk);
  const int cx = m.x + m.w / 2, cy = m.y + m.h / 2;
  const float perWidth = static_cast<float>(m.w / 2 - 4) / kMapWidths;
  // Rings at 1, 2 and 3 widths, with radii 25, 51 and 76 px.
  for (int ring = 1; ring <= 3; ++ring) plat::DrawCircle(s, cx, cy, static_cast<int>(perWidth * static_cast<float>(ring)), kFaint);
  plat::DrawLine(s, m.x + 1, cy, m.x + m.w - 2, cy, kFaint);
  plat::DrawLine(s, cx, m.y + 1, cx, m.y + m.h - 2, kFaint);
  // The clay has a radius of half a width, 12 px at this map size.
  plat::FillCircle(s, cx, cy, static_cast<int>(perWidth / 2), kClay);
  plat::DrawCircle(s, cx, cy, static_cast<int>(perWidth / 2), kInk);
  const auto place = [&](const MissPoint& p, int& x, int& y) {
    const float lim = kMapWidths * perWidth;
    // Along runs to the right and across runs up, because screen y grows downward. A miss at (-2,
    // -1) lands at (510 - 51, 186 + 26) = (459, 212). Values beyond 4 widths (102 px) are clamped
    // to the edge.
    x = cx + static_cast<int>(std::lround(std::clamp(p.along * perWidth, -lim, lim)));
    y = cy - static_cast<int>(std::lround(std::clamp(p.across * perWidth, -lim, lim)));
  };
  int x = 0, y = 0;
  for (const MissPoint& p : summary_.misses) {
    place(p, x, y);
    Dot(s, x, y, 3, kInk);
  }
  // The red cross for the mean is drawn only when there are misses.
  if (!summary_.misses.empty()) {
    place(summary_.meanMiss, x, y);
    plat::DrawLine(s, x - 5, y - 5, x + 5, y + 5, kRedInk, 2);
    plat::DrawLine(s, x - 5, y + 5, x + 5, y - 5, kRedInk, 2);
  }
  // The sides' names over the dots, each on a patch of paper.
  const int inFront = m.x + m.w - 4 - platform_.Text().MeasureWidth("in front", {plat::FontFace::Serif, 10});
  MapLabel(s, m.x + 3, cy + 3, "behind");
  MapLabel(s, inFront, cy + 3, "in front");
  MapLabel(s, cx + 4, m.y + 2, "over");
  MapLabel(s, cx + 4, m.y + m.h - 15, "under");
  Text(s, m.x, m.y + m.h + 6, summary_.words, 13, kInk, true);
  if (!summary_.misses.empty()) Text(s, m.x, m.y + m.h + 26, AverageText(summary_.meanMiss), 10, kRedInk);
}

void ProgressCard::MapLabel(plat::Surface& s, int x, int y, std::string_view text) {
  const plat::TextStyle style{plat::FontFace::Serif, 10};
  // The patch is 2 px wider than the word so the rings and dots under it do not show through the
  // text.
  plat::FillRect(s, plat::Rect{x - 1, y + 1, platform_.Text().MeasureWidth(text, style) + 2, platform_.Text().LineHeight(style) - 1},
                 kPaper);
  Text(s, x, y, text, 10, kInk);
}

void ProgressCard::DrawTotals(plat::Surface& s) {
  const int x = kMap.x, y = 346;
  const std::size_t rounds = summary_.roundRates.size();
  // Rounds are counted from the filtered roundRates, with the plural chosen for any count other
  // than 1.
  Text(s, x, y, std::to_string(rounds) + (rounds == 1 ? " round, " : " rounds, ") + std::to_string(summary_.total.thrown) +
                    " targets", 12, kInk);
  Text(s, x, y + 20, "Broken:", 12, kInk);
  // The percentage is drawn in the sheet's bitmap figures; the returned end position places the
  // "%" sign right after it.
  const int end = DrawBitmapFigure(s, sprites_, std::to_string(static_cast<int>(std::lround(summary_.total.Value() * 100))),
                                   x + 56, y + 18);
  Text(s, end + 2, y + 20, "%", 12, kInk);
  const std::size_t misses = summary_.misses.size();
  Text(s, x, y + 42, std::to_string(misses) + (misses == 1 ? " miss" : " misses") + " shot at", 12, kInk);
}

}  // namespace scoring
