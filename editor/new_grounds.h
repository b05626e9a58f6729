// New grounds from the designer's own pictures: a field's picture replaced
// by a picture of any size, and a whole new season (five field pictures, their
// field files, the season's name and its menu picture) made from five.
// Every picture is fitted to the world's 1600 x 800 by scaling it to cover
// and cropping where the designer placed the crop.
#pragma once

#include <array>
#include <string>

#include "editor/picture_fit.h"
#include "formats/field_file.h"
#include "platform/paths.h"
#include "raster/surface.h"
#include "platform/text.h"

namespace editor {

// A picture the designer chose for a field.
struct ChosenPicture {
  std::string path;       // where it was read from
  plat::Surface source;   // as decoded, shrunk to twice the size the field needs when larger
  plat::Surface proxy;    // a copy at most kProxyWidth px wide, for previews
  CropPlace crop;
  bool Loaded() const { return !source.Empty(); }
};
constexpr int kProxyWidth = 800;

// Reads the picture at `path` into `pic` (crop in the middle). Returns "" on
// success, else the message for the designer, and `pic` is unchanged.
std::string ChoosePicture(const std::string& path, ChosenPicture& pic);

// The 1600 x 800 field picture `pic` gives with its crop.
plat::Surface FittedField(const ChosenPicture& pic);

// The season number the next new season takes: the first from 0 whose name
// file is in neither folder, so that the game lists it straight after the
// others; -1 when all of 0..fld::kMaxSeason are taken.
int NextFreeSeason(const plat::Folders& folders);

struct NewSeasonPlan {
  std::string name;                               // the season's name, one line
  std::array<const ChosenPicture*, 5> pictures{}; // field 1..5
  int trapSeason = 0;                             // each field starts with this season's traps
};

struct BuildResult {
  int season = -1;    // the season written; -1 when nothing was
  std::string error;  // the message when nothing was written
};

// Writes a new season into the user's folder (`folders.user`, made when
// missing) at NextFreeSeason: the five fitted field pictures, five field
// files with the traps of the same fields of `plan.trapSeason` (captioned
// "Field n - <name>"), the menu picture painted around the five pictures,
// and last the name file, which makes the game list it. All or nothing: a
// failure leaves no file of the new season behind.
BuildResult BuildSeason(const plat::Folders& folders, const NewSeasonPlan& plan, plat::TextRenderer& text);

// The season name as it is kept: one line (line breaks and other control
// characters become blanks), trimmed, at most 60 bytes.
std::string CleanSeasonName(const std::string& typed);

// Writes `pic` fitted as the field picture `pictureName` into `folder`
// (made when missing). Returns "" or the message.
std::string WriteFieldPicture(const std::string& folder, const std::string& pictureName, const ChosenPicture& pic);

}  // namespace editor
