// Scroll bars.
#include <algorithm>
#include <cmath>

#include "gui/widgets.h"
#include "gui/widgets_draw.h"

namespace plat {

namespace {

// A track shorter than this has no thumb, and the bar draws arrows alone.
constexpr int kMinThumb = 8;
constexpr double kRepeatDelay = 0.4;     // s before a held arrow repeats
constexpr double kRepeatInterval = 0.05;  // s between repeats

}  // namespace

// The range may run backward (minimum above maximum). The current value is clamped into the new
// range without running onChange.
void ScrollBar::SetRange(int minimum, int maximum) {
  min_ = minimum;
  max_ = maximum;
  SetValue(value_);
}

// Clamps between the smaller and larger end so a reversed range works: with range 10..0, a value
// of 12 becomes 10.
void ScrollBar::SetValue(int value) {
  value_ = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
}

// Each arrow is as long as the bar is thick, capped at half the bar. For a vertical 17×100 bar
// with range 0..100 and value 50: arrows are 17, the track is 66, the thumb is 17, room is 49, and
// thumbStart is 17 + lround(24.5) = 42. A 17×31 bar leaves a 1-pixel track, so it has no thumb.
ScrollBar::Geometry ScrollBar::Measure() const {
  const bool vertical = orientation_ == Orientation::Vertical;
  Geometry g;
  g.length = vertical ? rect.h : rect.w;
  const int thickness = vertical ? rect.w : rect.h;
  g.arrow = std::min(thickness, g.length / 2);
  g.trackStart = g.arrow;
  g.trackLength = std::max(g.length - 2 * g.arrow, 0);
  if (g.trackLength < kMinThumb) return g;  // arrows only
  g.thumbLength = std::clamp(thickness, kMinThumb, g.trackLength);
  const int room = g.trackLength - g.thumbLength;
  const int span = max_ - min_;
  g.thumbStart = g.trackStart;
  if (span != 0 && room > 0)
    g.thumbStart += static_cast<int>(std::lround(static_cast<double>(room) * (value_ - min_) / span));
  return g;
}

// Arrows are tested first, so on a bar without a thumb the middle is None.
ScrollBar::Part ScrollBar::PartAt(int along) const {
  const Geometry g = Measure();
  if (along < g.arrow) return Part::LessArrow;
  if (along >= g.length - g.arrow) return Part::MoreArrow;
  if (g.thumbLength == 0) return Part::None;
  if (along < g.thumbStart) return Part::LessPage;
  if (along >= g.thumbStart + g.thumbLength) return Part::MorePage;
  return Part::Thumb;
}

// onChange runs only if the clamped value actually moved, so pressing at either end runs nothing.
// With range 10..0, ChangeBy(-1) raises the value toward 10, which is the Minimum.
void ScrollBar::ChangeBy(int delta) {
  // "Less" moves toward Minimum, whichever way the range runs.
  const int direction = max_ >= min_ ? 1 : -1;
  const int before = value_;
  SetValue(value_ + delta * direction);
  if (value_ != before && onChange) onChange();
}

void ScrollBar::Step(Part part) {
  switch (part) {
    case Part::LessArrow: ChangeBy(-smallChange); break;
    case Part::MoreArrow: ChangeBy(smallChange); break;
    case Part::LessPage: ChangeBy(-largeChange); break;
    case Part::MorePage: ChangeBy(largeChange); break;
    default: break;
  }
}

// The inverse of Measure: maps the thumb's offset within room back onto the range. grabOffset_
// keeps the grabbed point under the pointer. With room 49 and range 0..100, offset 24 gives
// lround(48.98) = 49.
void ScrollBar::DragTo(int along) {
  const Geometry g = Measure();
  const int room = g.trackLength - g.thumbLength;
  if (g.thumbLength == 0 || room <= 0) return;
  const int pos = std::clamp(along - grabOffset_ - g.trackStart, 0, room);
  const int before = value_;
  SetValue(min_ + static_cast<int>(std::lround(static_cast<double>(pos) * (max_ - min_) / room)));
  if (value_ != before && onChange) onChange();
}

// A press steps once at once; Tick repeats it later. heldSince_ is set to -1 so the next Tick
// records when the hold began.
void ScrollBar::MouseDown(int button, int shift, float x, float y) {
  if (onMouseDown) onMouseDown(button, shift, x, y);
  if (button != kLeftButton) return;
  const int along = Along(x, y);
  held_ = PartAt(along);
  heldInside_ = true;
  heldSince_ = -1;
  if (held_ == Part::Thumb) {
    grabOffset_ = along - Measure().thumbStart;
    return;
  }
  Step(held_);
}

// When the pointer leaves the pressed part, heldInside_ goes false, so repeats pause and the part
// paints unpressed. They resume when the pointer comes back.
void ScrollBar::MouseMove(int button, int shift, float x, float y) {
  if (onMouseMove) onMouseMove(button, shift, x, y);
  if (held_ == Part::None) return;
  const int along = Along(x, y);
  if (held_ == Part::Thumb) {
    DragTo(along);
    return;
  }
  const bool across = orientation_ == Orientation::Vertical ? x >= 0 && x < rect.w : y >= 0 && y < rect.h;
  heldInside_ = across && PartAt(along) == held_;
}

// Only a left release ends the hold, matching MouseDown, which starts one only for the left
// button.
void ScrollBar::MouseUp(int button, int shift, float x, float y, bool inside) {
  if (button == kLeftButton) held_ = Part::None;
  Control::MouseUp(button, shift, x, y, inside);
}

bool ScrollBar::TakesKey(int keyCode, int) const {
  const bool vertical = orientation_ == Orientation::Vertical;
  switch (keyCode) {
    case key::kUp: case key::kDown: return vertical;
    case key::kLeft: case key::kRight: return !vertical;
    case key::kPageUp: case key::kPageDown: case key::kHome: case key::kEnd: return true;
    default: return false;
  }
}

// TakesKey filters out the arrows across the bar. Home and End change by the whole span, so the
// clamp lands on the end whichever way the range runs.
void ScrollBar::KeyDown(int keyCode, int) {
  if (!TakesKey(keyCode, 0)) return;
  switch (keyCode) {
    case key::kUp: case key::kLeft: ChangeBy(-smallChange); break;
    case key::kDown: case key::kRight: ChangeBy(smallChange); break;
    case key::kPageUp: ChangeBy(-largeChange); break;
    case key::kPageDown: ChangeBy(largeChange); break;
    case key::kHome: ChangeBy(-std::abs(max_ - min_)); break;
    case key::kEnd: ChangeBy(std::abs(max_ - min_)); break;
    default: break;
  }
}

// The first Tick after a press only stamps the time. Repeats begin 0.4 s later, then come every
// 0.05 s, but never faster than Tick is called and only while the pointer stays on the held part.
// A dragged thumb never repeats.
void ScrollBar::Tick(double now) {
  if (held_ == Part::None || held_ == Part::Thumb) return;
  if (heldSince_ < 0) {
    heldSince_ = lastRepeat_ = now;
    return;
  }
  if (!heldInside_ || now - heldSince_ < kRepeatDelay || now - lastRepeat_ < kRepeatInterval) return;
  lastRepeat_ = now;
  Step(held_);
}

// A pressed arrow's glyph moves one pixel right and down to look pushed in.
void ScrollBar::PaintArrow(Surface& frame, const Rect& r, bool less, bool pressed) {
  widgets::DrawRaised(frame, r, palette, pressed);
  using widgets::Direction;
  const bool vertical = orientation_ == Orientation::Vertical;
  const Direction dir = vertical ? (less ? Direction::Up : Direction::Down) : (less ? Direction::Left : Direction::Right);
  Rect glyph = r;
  if (pressed) glyph.x += 1, glyph.y += 1;
  widgets::DrawArrowGlyph(frame, glyph, dir, enabled ? palette.dark : palette.shadow);
}

// Paints the track first, darkens a held page area, then draws the arrows and thumb over it.
void ScrollBar::Paint(Surface& frame, int ox, int oy, TextRenderer&) {
  const Rect box{ox + rect.x, oy + rect.y, rect.w, rect.h};
  const Geometry g = Measure();
  const bool vertical = orientation_ == Orientation::Vertical;
  auto span = [&](int start, int length) {
    return vertical ? Rect{box.x, box.y + start, box.w, length} : Rect{box.x + start, box.y, length, box.h};
  };
  FillRect(frame, box, palette.track);
  // Darkens the track between its start and the thumb while that page is held.
  if (held_ == Part::LessPage && heldInside_) FillRect(frame, span(g.trackStart, g.thumbStart - g.trackStart), palette.shadow);
  if (held_ == Part::MorePage && heldInside_) {
    const int from = g.thumbStart + g.thumbLength;
    FillRect(frame, span(from, g.trackStart + g.trackLength - from), palette.shadow);
  }
  PaintArrow(frame, span(0, g.arrow), true, held_ == Part::LessArrow && heldInside_);
  PaintArrow(frame, span(g.length - g.arrow, g.arrow), false, held_ == Part::MoreArrow && heldInside_);
  if (g.thumbLength > 0) widgets::DrawRaised(frame, span(g.thumbStart, g.thumbLength), palette, false);
}

}  // namespace plat
