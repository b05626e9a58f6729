/*
 * Turns picture files the designer picks into field pictures and whole new seasons. ChoosePicture
 * decodes a file, shrinks a very large one and keeps a preview copy; FittedField and
 * WriteFieldPicture fit the kept picture to the world size with its crop through FitPicture.
 * BuildSeason checks the plan, takes the first free season number, builds all five fitted pictures
 * and the menu picture in memory, then writes the files with the name file last and removes what
 * it wrote when a write fails.
 */
#include "editor/new_grounds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "art/screen_menu.h"
#include "layout/screen_layout.h"
#include "field/season_list.h"
#include "formats/image_io.h"
#include "formats/ini_store.h"
#include "platform/picture_decode.h"

namespace editor {

namespace fs = std::filesystem;

namespace {

// A path whose file name part is empty falls back to the whole path, so a failure message still
// names something.
std::string FileNameOf(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  return name.empty() ? path : name;
}

// Errors from create_directories stay in `ec`; success is judged by the folder existing
// afterwards, so a folder that was already there counts as made.
bool MakeFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

// The field file of field `n` of the new season: the traps of the same field
// of `trapSeason` (the new default field when that one cannot be read).
fld::FieldData StartingField(const plat::Folders& folders, int trapSeason, int n, const std::string& name) {
  // Starting from the default field means a missing or unparsable trap-season file still gives a
  // usable field; only a file that both reads and parses replaces it.
  fld::FieldData data = fld::DefaultField(n);
  std::string bytes;
  fld::FieldData read;
  if (fld::ReadFileBytes(folders.Find(fld::FieldFileName(trapSeason, n)), bytes) == fld::ReadStatus::Ok &&
      fld::ParseEditorField(bytes, read) == fld::ReadStatus::Ok)
    data = read;
  // Set after the choice so both paths carry the new name, e.g. field 3 of "Moor" gives "Field 3 -
  // Moor".
  data.caption = "Field " + std::to_string(n) + " - " + name;
  return data;
}

plat::Surface PaintSeasonMenu(const std::array<plat::Surface, 5>& fields, int trapSeason, const std::string& name,
                              plat::TextRenderer& text) {
  // `look.fields` holds pointers into this array, so it must outlive the PaintMenu call below.
  std::array<plat::Surface, 5> vignettes;
  art::screen::MenuLook look;
  look.palette = trapSeason;
  look.seasonLine = "~ " + name + " ~";
  for (std::size_t i = 0; i < 5; ++i) {
    const plat::Rect& a = layout::screen::kFieldAreas[i];
    FitPicture(fields[i], CropPlace{}, a.w, a.h, vignettes[i]);
    look.fields[i] = &vignettes[i];
  }
  return art::screen::PaintMenu(look, text, false);
}

}  // namespace

// Returns before `pic` is touched, so a failed decode keeps the earlier choice.
std::string ChoosePicture(const std::string& path, ChosenPicture& pic) {
  plat::Surface decoded;
  const plat::PictureStatus st = plat::DecodePicture(path, decoded);
  if (st != plat::PictureStatus::Ok) return plat::PictureFailureMessage(st, FileNameOf(path));
  // Kept at most twice the size the field needs of it: sharp at any crop,
  // and five photographs stay small in memory.
  const double cover = std::max(static_cast<double>(fld::kWorldWidth) / decoded.Width(),
                                static_cast<double>(fld::kWorldHeight) / decoded.Height());
  // `cover` is the scale at which the picture just covers the world; below 0.5 the picture is more
  // than twice what is needed. For a 1600 x 800 world, 4000 x 3000 gives max(0.4, 0.27) = 0.4, so
  // it is kept at 0.8: 3200 x 2400.
  if (cover < 0.5) {
    // Each side is kept at least one pixel however far it is scaled down.
    plat::Surface kept(std::max(1, static_cast<int>(std::lround(decoded.Width() * cover * 2))),
                       std::max(1, static_cast<int>(std::lround(decoded.Height() * cover * 2))));
    ResampleWindow(decoded, SourceWindow{0, 0, static_cast<double>(decoded.Width()),
                                         static_cast<double>(decoded.Height())}, kept);
    decoded = std::move(kept);
  }
  pic.path = path;
  pic.crop = CropPlace{};
  if (decoded.Width() > kProxyWidth) {
    // Integer arithmetic keeps the aspect ratio, truncating: 3200 x 2400 gives 800 x 600.
    const int h = std::max(1, decoded.Height() * kProxyWidth / decoded.Width());
    pic.proxy.Reset(kProxyWidth, h);
    ResampleWindow(decoded, SourceWindow{0, 0, static_cast<double>(decoded.Width()),
                                         static_cast<double>(decoded.Height())}, pic.proxy);
  } else {
    // The copy is taken here, before `decoded` is moved into `source` below.
    pic.proxy = decoded;
  }
  pic.source = std::move(decoded);
  return {};
}

plat::Surface FittedField(const ChosenPicture& pic) {
  plat::Surface out;
  FitPicture(pic.source, pic.crop, fld::kWorldWidth, fld::kWorldHeight, out);
  return out;
}

int NextFreeSeason(const plat::Folders& folders) {
  std::error_code ec;
  // The range 0..kMaxSeason is inclusive; a filesystem error makes `exists` answer false, so that
  // number counts as free.
  for (int s = 0; s <= fld::kMaxSeason; ++s)
    if (!fs::exists(folders.Find(fld::SeasonNameFile(s)), ec)) return s;
  return -1;
}

std::string CleanSeasonName(const std::string& typed) {
  std::string name;
  // Control bytes and DEL become blanks, while bytes of 128 and up pass through: "My
  // Own\r\nGround" becomes "My Own  Ground".
  for (char c : typed) name.push_back(static_cast<unsigned char>(c) < 32 || c == 127 ? ' ' : c);
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // Only the ends are trimmed; inner runs of blanks stay.
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  // The cut is by bytes and comes after trimming.
  if (name.size() > 60) name.resize(60);
  return name;
}

std::string WriteFieldPicture(const std::string& folder, const std::string& pictureName, const ChosenPicture& pic) {
  if (!pic.Loaded()) return "Choose a picture first.";
  // `pictureName` is appended to `folder` as it stands, so `folder` is expected to end with a
  // separator.
  if (!MakeFolder(folder) || !plat::SaveBmp(folder + pictureName, FittedField(pic)))
    return "The field picture could not be written to " + plat::DisplayPath(folder) + ".";
  return {};
}

BuildResult BuildSeason(const plat::Folders& folders, const NewSeasonPlan& plan, plat::TextRenderer& text) {
  BuildResult r;
  const std::string name = CleanSeasonName(plan.name);
  // Every check up to making the folder returns before anything is written.
  if (name.empty()) return {-1, "Give the new season a name."};
  for (std::size_t i = 0; i < 5; ++i)
    if (!plan.pictures[i] || !plan.pictures[i]->Loaded())
      return {-1, "Choose a picture for field " + std::to_string(i + 1) + "."};
  if (folders.user.empty()) return {-1, "There is no user data folder to write the new season to."};
  const int season = NextFreeSeason(folders);
  if (season < 0) return {-1, "There is no room for another season: season numbers go up to 10."};
  if (!MakeFolder(folders.user))
    return {-1, "The folder " + plat::DisplayPath(folders.user) + " could not be made."};

  // 1. Everything in memory first.
  std::array<plat::Surface, 5> fields;
  // Fitting and painting all happen before any file is touched, so only the writes below can fail
  // part-way.
  for (std::size_t i = 0; i < 5; ++i) fields[i] = FittedField(*plan.pictures[i]);
  const plat::Surface menu = PaintSeasonMenu(fields, plan.trapSeason, name, text);
  // 2. The files, the name file last; on a failure the written ones go.
  std::vector<std::string> written;
  // Only files whose write succeeded are recorded, so the cleanup removes exactly those.
  const auto put = [&](const std::string& file, bool ok) {
    if (ok) written.push_back(folders.user + file);
    return ok;
  };
  bool ok = true;
  // The loop stops at the first failure, and `&&` skips the field file when its picture failed.
  for (int n = 1; ok && n <= 5; ++n) {
    const std::string pic = fld::FieldPictureName(season, n), file = fld::FieldFileName(season, n);
    ok = put(pic, plat::SaveBmp(folders.user + pic, fields[static_cast<std::size_t>(n - 1)])) &&
         put(file, fld::WriteFieldFile(folders.user + file, StartingField(folders, plan.trapSeason, n, name)));
  }
  const std::string menuName = fld::MenuPictureName(season), nameFile = fld::SeasonNameFile(season);
  // The name file goes last and atomically, since its presence is what lists the season; a failure
  // before it never leaves a listed, half-made season.
  ok = ok && put(menuName, plat::SaveBmp(folders.user + menuName, menu)) &&
       put(nameFile, plat::AtomicWriteFile(folders.user + nameFile, name + "\r\n"));
  if (!ok) {
    std::error_code ec;
    // Removal errors are ignored; the failure message is returned regardless.
    for (const std::string& f : written) fs::remove(f, ec);
    return {-1, "The new season could not be written to " + plat::DisplayPath(folders.user) + "."};
  }
  // `r.error` stays empty on success.
  r.season = season;
  return r;
}

}  // namespace editor
