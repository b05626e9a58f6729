// The editor's field display `picDisplay`: the 1600 x 800 world shrunk to
// 640 x 320, with each trap's marks and the preview dots over it.
//
// Three layers, bottom to top:
// - the persistent picture (the shrunk field picture, or a placeholder grid),
// - the drawing: the picture plus the preview dots, wiped back to the
//   picture by "Clear Flight Paths",
// - the marks: ground lines, the no-hit rectangle, the range circle, the
//   vector lines and the trap markers, drawn over everything at compose time.
// The picture and the drawing are kept at world size too, for a zoomed view
// (display_view.h): it shows part of them scaled, with the marks at their
// places in it and at their own size.
#pragma once

#include <array>
#include <string>

#include "raster/surface.h"

namespace plat {
class TextRenderer;
}

namespace editor {

struct DisplayView;

constexpr int kDisplayWidth = 640;
constexpr int kDisplayHeight = 320;
constexpr float kDisplayScale = 2.5f;   // world px per display px
constexpr float kVectorScale = 8.0f;    // display px of vector line per unit of velocity
constexpr int kAreaRadius = 100;        // display px: how far a vector can be dragged
constexpr int kMarkerDiameter = 10;

// Trap colours: markers, vector and ground lines, option captions, dots.
constexpr std::array<plat::Pixel, 4> kTrapColors = {
    plat::Rgb(255, 0, 0), plat::Rgb(255, 255, 0), plat::Rgb(0, 255, 0), plat::Rgb(0, 0, 255)};
constexpr plat::Rect kNoHitRect{92, 58, 445, 215};  // `shpNoHit`, display px
constexpr plat::Pixel kNoHitColor = plat::Rgb(128, 128, 128);

// A line control, display px (floats, as the editor reads its start back).
struct LineMark {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const LineMark&) const = default;
};

// One trap's marks: `shpPath(i)`, `linTrap(i)`, `linGround(i)`.
struct TrapMarks {
  bool markerShown = false;
  float markerLeft = 0, markerTop = 0;  // the 10 x 10 box of the filled circle
  bool vectorShown = false;
  LineMark vector;                      // 2 px wide; starts at the launch point
  bool groundShown = false;
  float groundY = 0;                    // a 1 px line across the whole display
  bool operator==(const TrapMarks&) const = default;
};

// `shpArea`: the outlined circle 200 px across around the active trap.
struct AreaMark {
  bool shown = false;
  float left = 0, top = 0;  // of its 200 x 200 box
  plat::Pixel color = kTrapColors[0];
  bool operator==(const AreaMark&) const = default;
};

struct DisplayMarks {
  std::array<TrapMarks, 4> traps{};
  AreaMark area;
  bool operator==(const DisplayMarks&) const = default;
};

class FieldDisplay {
 public:
  FieldDisplay();

  // The persistent picture from a 1600 x 800 field picture, shrunk by
  // dropping rows and columns. Clears the drawing.
  void SetPicture(const plat::Surface& fieldPicture);
  // The stand-in when the field picture is missing or unreadable: a dark
  // grid (one line per 100 world px) with a note naming the file.
  void SetMissingPicture(const std::string& pictureName, plat::TextRenderer& text);
  bool HasPicture() const { return hasPicture_; }

  // A preview dot pair for world (wx, wy): a 1 x 1 black shadow at
  // (wx / 2.5 + 2, wy / 2.5 + 2) and a 2 x 2 dot in `color` at
  // (wx / 2.5, wy / 2.5), positions rounded half to even.
  void DrawDot(float wx, float wy, plat::Pixel color);
  // Wipes the dots: the drawing is the picture again.
  void ClearDrawing();

  // Composes drawing + marks into `out` (640 x 320). Never allocates once
  // `out` has its size.
  void Compose(const DisplayMarks& marks, plat::Surface& out) const;
  // The same for the part of the field `view` shows: the world-size drawing
  // scaled to the display, nearest pixel, as the whole field drops pixels.
  // A whole-field view is the composition above.
  void Compose(const DisplayMarks& marks, const DisplayView& view, plat::Surface& out) const;

  const plat::Surface& Picture() const { return picture_; }
  const plat::Surface& Drawing() const { return drawing_; }
  const plat::Surface& WorldDrawing() const { return worldDrawing_; }
  // Counts every change to the drawing, so a window can upload only when
  // something moved.
  unsigned Version() const { return version_; }

 private:
  void DrawMarks(const DisplayMarks& marks, const DisplayView& view, plat::Surface& out) const;

  plat::Surface picture_;
  plat::Surface drawing_;
  plat::Surface worldPicture_;  // 1600 x 800
  plat::Surface worldDrawing_;  // 1600 x 800
  bool hasPicture_ = false;
  unsigned version_ = 0;
};

// A float display coordinate to a pixel, nearest with a half to even.
int RoundHalfEven(float v);

}  // namespace editor
