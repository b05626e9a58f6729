// Drop-down lists.
#include <algorithm>

#include "gui/widgets.h"
#include "gui/widgets_draw.h"

namespace plat {

namespace {

// Width in pixels of the arrow button at the right end of the closed box; the entry text is
// clipped to stop short of it.
constexpr int kButtonWidth = 16;
// While open the list takes every click on its layer: its hit rectangle
// covers any layer.
constexpr Rect kEverywhere{-30000, -30000, 60000, 60000};

}  // namespace

// Room for sixteen entries is reserved so that a short list fills without the vector growing.
ComboBox::ComboBox() { items_.reserve(16); }

// Closes first so that rect and the tool tip are put back from what Open saved. The selection is
// reset directly, not through SetListIndex, so onClick does not run. Marking the runs stale makes
// the next Paint render the entries again.
void ComboBox::Clear() {
  if (open_) Close();
  items_.clear();
  runsValid_ = false;
  index_ = -1;
  hover_ = -1;
}

void ComboBox::AddItem(std::string_view text) {
  items_.emplace_back(text);
  runsValid_ = false;
}

// Any index outside the entries becomes -1: with three entries, 5 or -2 clears the selection.
// Asking for the current index again runs no handler.
void ComboBox::SetListIndex(int index) {
  if (index < -1 || index >= ListCount()) index = -1;
  if (index == index_) return;
  index_ = index;
  if (onClick) onClick();  // last: the handler may refill and select again
}

std::string ComboBox::Text() const { return index_ >= 0 ? items_[static_cast<std::size_t>(index_)] : std::string(); }

// Swaps the box's rect for kEverywhere so every click on the layer reaches this control. The real
// rect and tool tip are saved for Close, and the tool tip is emptied so none shows over the whole
// layer. The highlight starts on the current selection.
void ComboBox::Open() {
  if (open_) return;
  closedRect_ = rect;
  closedTip_ = toolTip;
  toolTip.clear();
  rect = kEverywhere;
  open_ = true;
  hover_ = index_;
}

// Puts back what Open saved. When already closed it does nothing, so the saved rect is never
// applied a second time.
void ComboBox::Close() {
  if (!open_) return;
  rect = closedRect_;
  toolTip = closedTip_;
  open_ = false;
  pressOpened_ = false;
}

// The list sits just below the closed box: one itemHeight per entry plus one border pixel above
// and below. With the box at y 368, height 21, and two entries of 16, the list is at y 389 with
// height 34; its bottom, 423, is within 480, so it opens downward. With ten entries the height is
// 162 and the bottom would be 551, so y becomes 368 - 162 = 206, above the box.
Rect ComboBox::ListRect() const {
  const Rect& box = open_ ? closedRect_ : rect;
  Rect r{box.x, box.y + box.h, box.w, ListCount() * itemHeight + 2};
  if (r.y + r.h > listLimit) r.y = box.y - r.h;
  return r;
}

// Skips the one-pixel top border and divides by itemHeight. A point 10 pixels into the list gives
// (10 - 1) / 16 = 0. The clamp keeps both border rows on the nearest entry.
int ComboBox::ItemAt(int lx, int ly) const {
  const Rect r = ListRect();
  if (!r.Contains(lx, ly)) return -1;
  return std::clamp((ly - r.y - 1) / itemHeight, 0, ListCount() - 1);
}

// Event coordinates are relative to rect. Because Open moves rect to kEverywhere, adding its
// origin gives layer pixels whether the list is open or closed.
Point ComboBox::ToLayer(float x, float y) const {
  return Point{rect.x + static_cast<int>(x), rect.y + static_cast<int>(y)};
}

// Closes before selecting, so a handler run by SetListIndex sees a closed list. An index of -1
// (nothing lit) only closes.
void ComboBox::Choose(int index) {
  Close();
  if (index >= 0) SetListIndex(index);
}

// Closed: a left press opens the list. Open: a press on an entry does nothing yet, because the
// release chooses it; a press anywhere else closes.
void ComboBox::MouseDown(int button, int shift, float x, float y) {
  const Point p = ToLayer(x, y);
  if (!open_) {
    if (onMouseDown) onMouseDown(button, shift, x, y);
    if (button == kLeftButton) {
      Open();
      pressOpened_ = true;
    }
    return;
  }
  if (ItemAt(p.x, p.y) < 0) Close();  // a click on the box or anywhere else
}

void ComboBox::MouseMove(int button, int shift, float x, float y) {
  if (!open_) {
    if (onMouseMove) onMouseMove(button, shift, x, y);
    return;
  }
  const Point p = ToLayer(x, y);
  const int item = ItemAt(p.x, p.y);
  if (item >= 0) hover_ = item;
}

// A left release over an entry chooses it. This includes the release of the opening press when the
// pointer was dragged onto an entry.
void ComboBox::MouseUp(int button, int shift, float x, float y, bool) {
  if (!open_) {
    if (onMouseUp) onMouseUp(button, shift, x, y);
    return;
  }
  const Point p = ToLayer(x, y);
  const int item = ItemAt(p.x, p.y);
  if (button == kLeftButton && item >= 0) {
    Choose(item);
    return;
  }
  pressOpened_ = false;  // released on the box: the list stays open
}

// When open, chooses the lit entry; if hover_ is -1 this only closes. When closed, opens only if
// there are entries to show.
void ComboBox::Press() {
  if (open_) {
    Choose(hover_);
  } else if (ListCount() > 0) {
    Open();
  }
}

bool ComboBox::TakesKey(int keyCode, int) const {
  return open_ && (keyCode == key::kUp || keyCode == key::kDown || keyCode == key::kReturn ||
                   keyCode == key::kSpace || keyCode == key::kEscape);
}

// Open: Up and Down move only the highlight, clamped to the first and last entry. Closed: they
// select at once and run onClick; Up with no selection selects entry 0.
void ComboBox::KeyDown(int keyCode, int) {
  const int last = ListCount() - 1;
  if (last < 0) return;
  if (open_) {
    if (keyCode == key::kUp) hover_ = std::max(hover_ - 1, 0);
    if (keyCode == key::kDown) hover_ = std::min(hover_ + 1, last);
    if (keyCode == key::kReturn || keyCode == key::kSpace) Choose(hover_);
    if (keyCode == key::kEscape) Close();
    return;
  }
  if (keyCode == key::kUp) SetListIndex(std::max(index_ - 1, 0));
  if (keyCode == key::kDown) SetListIndex(std::min(index_ + 1, last));
}

// Renders each entry once into runs_. The runs stay valid until Clear or AddItem marks them stale,
// so repeated paints do not render text again.
void ComboBox::EnsureRuns(TextRenderer& text) {
  if (runsValid_) return;
  runs_.resize(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) text.Render(items_[i], style, runs_[i]);
  runsValid_ = true;
}

// Always drawn at the closed position, even while rect covers everything. The button sits two
// pixels inside the sunken edge and is drawn pressed while the list is open.
void ComboBox::PaintBox(Surface& frame, int ox, int oy) {
  const Rect& r = open_ ? closedRect_ : rect;
  const Rect box{ox + r.x, oy + r.y, r.w, r.h};
  widgets::DrawSunken(frame, box, palette, palette.field);
  const Rect button{box.x + box.w - kButtonWidth - 2, box.y + 2, kButtonWidth, box.h - 4};
  widgets::DrawRaised(frame, button, palette, open_);
  widgets::DrawArrowGlyph(frame, button, widgets::Direction::Down, enabled ? palette.dark : palette.shadow);
  if (index_ < 0) return;
  const TextRun& run = runs_[static_cast<std::size_t>(index_)];
  if (run.width == 0) return;  // an empty entry
  // Clips the text between the box's inner left edge and the button, so a long entry never runs
  // over the arrow.
  const Rect clip{box.x + 2, box.y + 2, button.x - box.x - 3, box.h - 4};
  TextRenderer::Blend(frame, box.x + 4, box.y + (box.h - run.height) / 2, run,
                      enabled ? palette.text : palette.disabledText, &clip);
}

// Each row clips its own text, so an entry longer than the list stays inside its row.
void ComboBox::PaintList(Surface& frame, int ox, int oy) {
  const Rect l = ListRect();
  const Rect box{ox + l.x, oy + l.y, l.w, l.h};
  FillRect(frame, box, palette.field);
  DrawRect(frame, box, palette.dark);
  for (int i = 0; i < ListCount(); ++i) {
    const Rect row{box.x + 1, box.y + 1 + i * itemHeight, box.w - 2, itemHeight};
    const bool lit = i == hover_;
    if (lit) FillRect(frame, row, palette.select);
    const TextRun& run = runs_[static_cast<std::size_t>(i)];
    if (run.width == 0) continue;  // an empty entry
    TextRenderer::Blend(frame, row.x + 3, row.y + (row.h - run.height) / 2, run,
                        lit ? palette.selectText : palette.text, &row);
  }
}

// The list is painted after the box, so it covers whatever this layer drew before it.
void ComboBox::Paint(Surface& frame, int ox, int oy, TextRenderer& text) {
  EnsureRuns(text);
  PaintBox(frame, ox, oy);
  if (open_) PaintList(frame, ox, oy);
}

}  // namespace plat
