#include "editor/field_display.h"

#include <algorithm>
#include <cmath>

#include "editor/display_view.h"
#include "formats/field_file.h"
#include "platform/text.h"

namespace editor {

using plat::Pixel;
using plat::Surface;

int RoundHalfEven(float v) {
  // lrint rounds in the current mode, which is to-nearest-even.
  const float clamped = std::fmax(-1.0e6f, std::fmin(1.0e6f, v));
  return static_cast<int>(std::lrint(clamped));
}

namespace {

constexpr Pixel kGridBack = plat::Rgb(34, 38, 46);
constexpr Pixel kGridLine = plat::Rgb(52, 58, 70);
constexpr Pixel kGridMajor = plat::Rgb(70, 78, 94);
constexpr Pixel kNoteColor = plat::Rgb(200, 204, 212);

// The 10 px disc of a trap marker in its box, with a black rim so that every
// colour stands out on sky and grass alike.
void DrawMarker(Surface& s, int left, int top, Pixel color) {
  const float r = kMarkerDiameter / 2.0f;
  for (int j = 0; j < kMarkerDiameter; ++j) {
    const int y = top + j;
    if (y < 0 || y >= s.Height()) continue;
    Pixel* row = s.Row(y);
    for (int i = 0; i < kMarkerDiameter; ++i) {
      const int x = left + i;
      if (x < 0 || x >= s.Width()) continue;
      const float dx = i + 0.5f - r, dy = j + 0.5f - r;
      const float d2 = dx * dx + dy * dy;
      if (d2 <= r * r) row[x] = d2 >= (r - 1.2f) * (r - 1.2f) ? plat::kBlack : color;
    }
  }
}

// A rectangle of whole-field display px at world size: each edge at the
// world px nearest it.
plat::Rect WorldRectOf(int x, int y, int w, int h) {
  const int x0 = RoundHalfEven(x * kDisplayScale), y0 = RoundHalfEven(y * kDisplayScale);
  return {x0, y0, RoundHalfEven((x + w) * kDisplayScale) - x0, RoundHalfEven((y + h) * kDisplayScale) - y0};
}

void DrawGrid(Surface& s) {
  s.Fill(kGridBack);
  // A line every 100 world px (40 display px); every 400 a brighter one.
  for (int x = 0; x < s.Width(); x += 40) {
    const Pixel c = (x % 160 == 0) ? kGridMajor : kGridLine;
    plat::DrawLine(s, x, 0, x, s.Height() - 1, c);
  }
  for (int y = 0; y < s.Height(); y += 40) {
    const Pixel c = (y % 160 == 0) ? kGridMajor : kGridLine;
    plat::DrawLine(s, 0, y, s.Width() - 1, y, c);
  }
}

}  // namespace

FieldDisplay::FieldDisplay()
    : picture_(kDisplayWidth, kDisplayHeight, plat::kBlack),
      drawing_(kDisplayWidth, kDisplayHeight, plat::kBlack),
      worldPicture_(static_cast<int>(kWorldWidth), static_cast<int>(kWorldHeight), plat::kBlack),
      worldDrawing_(worldPicture_) {}

void FieldDisplay::SetPicture(const Surface& fieldPicture) {
  plat::StretchDrop(picture_, fieldPicture);
  plat::StretchDrop(worldPicture_, fieldPicture);
  hasPicture_ = true;
  ClearDrawing();
}

void FieldDisplay::SetMissingPicture(const std::string& pictureName, plat::TextRenderer& text) {
  DrawGrid(picture_);
  const plat::TextStyle style{plat::FontFace::Sans, 13};
  const std::string line1 = fld::FieldPictureFailureMessage(pictureName);
  const std::string line2 = "The traps are shown over a grid of 100 world pixels.";
  // At the top, where the sky of a field would be and traps seldom are.
  const int lh = text.LineHeight(style);
  const int y = 8;
  text.Draw(picture_, (kDisplayWidth - text.MeasureWidth(line1, style)) / 2, y, line1, style,
            kNoteColor);
  text.Draw(picture_, (kDisplayWidth - text.MeasureWidth(line2, style)) / 2, y + lh + 2, line2,
            style, kNoteColor);
  // Zoomed in, the grid and its note grow blocky: they are only a stand-in.
  plat::StretchDrop(worldPicture_, picture_);
  hasPicture_ = false;
  ClearDrawing();
}

void FieldDisplay::DrawDot(float wx, float wy, Pixel color) {
  const int sx = RoundHalfEven(wx / kDisplayScale + 2);
  const int sy = RoundHalfEven(wy / kDisplayScale + 2);
  drawing_.Set(sx, sy, plat::kBlack);
  const int cx = RoundHalfEven(wx / kDisplayScale);
  const int cy = RoundHalfEven(wy / kDisplayScale);
  plat::FillRect(drawing_, plat::Rect{cx, cy, 2, 2}, color);
  plat::FillRect(worldDrawing_, WorldRectOf(sx, sy, 1, 1), plat::kBlack);
  plat::FillRect(worldDrawing_, WorldRectOf(cx, cy, 2, 2), color);
  ++version_;
}

void FieldDisplay::ClearDrawing() {
  plat::BlitCopy(drawing_, 0, 0, picture_, plat::Rect{0, 0, kDisplayWidth, kDisplayHeight});
  plat::BlitCopy(worldDrawing_, 0, 0, worldPicture_,
                 plat::Rect{0, 0, worldPicture_.Width(), worldPicture_.Height()});
  ++version_;
}

void FieldDisplay::Compose(const DisplayMarks& marks, Surface& out) const {
  Compose(marks, DisplayView{}, out);
}

void FieldDisplay::Compose(const DisplayMarks& marks, const DisplayView& view, Surface& out) const {
  if (out.Width() != kDisplayWidth || out.Height() != kDisplayHeight)
    out.Reset(kDisplayWidth, kDisplayHeight);
  if (view.Whole()) {
    plat::BlitCopy(out, 0, 0, drawing_, plat::Rect{0, 0, kDisplayWidth, kDisplayHeight});
  } else {
    // Nearest world px to each display px's centre; the columns once.
    const int maxX = worldDrawing_.Width() - 1, maxY = worldDrawing_.Height() - 1;
    std::array<int, kDisplayWidth> column;
    for (int x = 0; x < kDisplayWidth; ++x)
      column[x] = std::clamp(static_cast<int>(WorldXAt(view, x + 0.5f)), 0, maxX);
    int lastRow = -1;
    for (int y = 0; y < kDisplayHeight; ++y) {
      const int row = std::clamp(static_cast<int>(WorldYAt(view, y + 0.5f)), 0, maxY);
      Pixel* to = out.Row(y);
      if (row == lastRow) {
        // Zoomed past 2.5x a world row shows on two display rows.
        std::copy_n(out.Row(y - 1), kDisplayWidth, to);
        continue;
      }
      const Pixel* from = worldDrawing_.Row(row);
      for (int x = 0; x < kDisplayWidth; ++x) to[x] = from[column[x]];
      lastRow = row;
    }
  }
  DrawMarks(marks, view, out);
}

// The marks at their places in `view`, each at its own size in display px
// (the range circle keeps its reach in world px). A whole-field view takes
// the marks' own coordinates untouched.
void FieldDisplay::DrawMarks(const DisplayMarks& marks, const DisplayView& view, Surface& out) const {
  const bool whole = view.Whole();
  // A box `half` px either side of its centre: its left (top) edge.
  const auto boxX = [&](float left, float half) { return whole ? left : ViewX(view, left + half) - half; };
  const auto boxY = [&](float top, float half) { return whole ? top : ViewY(view, top + half) - half; };
  const auto atX = [&](float x) { return RoundHalfEven(boxX(x, 0)); };
  const auto atY = [&](float y) { return RoundHalfEven(boxY(y, 0)); };
  for (std::size_t i = 0; i < marks.traps.size(); ++i) {
    const TrapMarks& t = marks.traps[i];
    if (!t.groundShown) continue;
    const int y = atY(t.groundY);
    plat::DrawLine(out, 0, y, kDisplayWidth, y, kTrapColors[i]);
  }
  const plat::Rect& n = kNoHitRect;
  const int nx = atX(static_cast<float>(n.x)), ny = atY(static_cast<float>(n.y));
  plat::DrawRect(out, plat::Rect{nx, ny, atX(static_cast<float>(n.x + n.w)) - nx,
                                 atY(static_cast<float>(n.y + n.h)) - ny}, kNoHitColor);
  if (marks.area.shown) {
    const int r = RoundHalfEven(kAreaRadius * view.Zoom());
    plat::DrawCircle(out, atX(marks.area.left) + r, atY(marks.area.top) + r, r, marks.area.color);
  }
  for (std::size_t i = 0; i < marks.traps.size(); ++i) {
    const TrapMarks& t = marks.traps[i];
    if (!t.vectorShown) continue;
    plat::DrawLine(out, atX(t.vector.x1), atY(t.vector.y1), atX(t.vector.x2), atY(t.vector.y2),
                   kTrapColors[i], 2);
  }
  constexpr float kHalf = kMarkerDiameter / 2.0f;
  for (std::size_t i = 0; i < marks.traps.size(); ++i) {
    const TrapMarks& t = marks.traps[i];
    if (t.markerShown)
      DrawMarker(out, RoundHalfEven(boxX(t.markerLeft, kHalf)), RoundHalfEven(boxY(t.markerTop, kHalf)),
                 kTrapColors[i]);
  }
}

}  // namespace editor
