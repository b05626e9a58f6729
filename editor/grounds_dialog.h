// The state of the "New Season..." and "Replace Field Picture..." window:
// the name, the chosen pictures with their crops, where the traps come from
// and the file chooser's path. FieldEditor's grounds handlers change it; the
// window shows it.
#pragma once

#include <array>
#include <string>

#include "editor/new_grounds.h"

namespace editor {

// The large preview the designer drags the crop in, form px (2:1 as the world).
constexpr int kCropPreviewWidth = 320;
constexpr int kCropPreviewHeight = 160;

struct GroundsDialog {
  enum class Mode { Closed, NewSeason, ReplacePicture };
  Mode mode = Mode::Closed;
  std::string name;                        // the new season's name, UTF-8
  std::array<ChosenPicture, 5> pictures;   // field 1..5; a replaced picture is [0]
  int slot = 0;                            // the picture the chooser fills and the preview shows, 0..4
  int trapSeason = 0;                      // the season whose traps the new fields start with
  std::string pathText;                    // the chooser's path, UTF-8
  unsigned version = 0;                    // changes with every picture or crop
  bool Open() const { return mode != Mode::Closed; }
  int Slots() const { return mode == Mode::NewSeason ? 5 : 1; }
  // Drags the crop of the shown picture by (dx, dy) preview px.
  void DragShown(float dx, float dy);
};

}  // namespace editor
