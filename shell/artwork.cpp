// The program's pictures: loaded once at start-up (the menu picture at
// every return to the menu). A missing or damaged picture is named in one
// message and its screen is drawn plain, so the game stays usable.
#include "field/asset_names.h"
#include "formats/field_file.h"
#include "formats/image_io.h"
#include "shell/frm_main.h"
#include "layout/picture_sizes.h"

namespace shell {

namespace {

constexpr plat::Pixel kPaper = plat::Rgb(236, 226, 200);
constexpr const char* kMenuWords[11] = {"Field 1", "Field 2", "Field 3", "Field 4", "Field 5", "Tournament",
                                        "Exit", "Help", "Options", "Scores", "Field Editor"};

}  // namespace

bool FrmMain::LoadPicture(const std::string& name, plat::Surface& out, int width, int height) {
  return LoadPictureFrom(folders_.data + name, name, out, width, height);
}

bool FrmMain::LoadPictureFrom(const std::string& path, const std::string& name, plat::Surface& out, int width,
                              int height) {
  if (plat::LoadBmp(path, out, width, height)) return true;
  missing_.insert(name);
  return false;
}

// Everything but the sprite sheet and the play view's frame, which the
// title card loaded.
void FrmMain::LoadArtwork() {
  Pictures& p = pictures;
  LoadPicture(fld::kCheck22, p.check22, 22, 22);
  LoadPicture(fld::kCheck22On, p.check22On, 22, 22);
  LoadPicture(fld::kOption22, p.option22, 22, 22);
  LoadPicture(fld::kOption22On, p.option22On, 22, 22);
  LoadPicture(fld::kCheck20, p.check20, 20, 20);
  LoadPicture(fld::kCheck20On, p.check20On, 20, 20);
  ApplyToggleLooks();
  if (!LoadPicture(fld::kOptionsPicture, p.options, layout::kScreenWidth, layout::kScreenHeight))
    p.options.Reset(layout::kScreenWidth, layout::kScreenHeight, kPaper);
  picOptions.SetPicture(p.options);
  if (!LoadPicture(fld::kControlsPicture, p.controls, layout::kScreenWidth, layout::kScreenHeight))
    p.controls.Reset(layout::kScreenWidth, layout::kScreenHeight, kPaper);
  picControls.SetPicture(p.controls);
  if (!LoadPicture(fld::kTourneyPicture, p.tourney, layout::kSheetScreenWidth, layout::kSheetScreenHeight))
    p.tourney.Reset(layout::kSheetScreenWidth, layout::kSheetScreenHeight, kPaper);
  picTourney.SetPicture(p.tourney);
  if (!sheet.LoadPicture()) missing_.insert(fld::kStatsPicture);
  if (!LoadPicture(fld::kPlayerPicture, p.player, 340, 60)) p.player.Reset(340, 60, plat::Rgb(60, 44, 28));
  nameEntry.frmPlayer.SetPicture(p.player);
}

// One message for every picture that failed since the last one.
void FrmMain::ReportMissing() {
  std::string names;
  for (const std::string& n : missing_) {
    if (reported_.insert(n).second) names += "    " + n + "\r\n";
  }
  if (names.empty()) return;
  Message("Some of the game's pictures are missing or damaged:\r\n" + names +
              "The game goes on with plain screens in their place.",
          plat::MsgIcon::Warning);
}

void FrmMain::LoadMenuPicture() {
  const std::string name = fld::MenuPictureName(ps().seasonNumber);
  if (LoadPictureFrom(folders_.Find(name), name, pictures.menu, layout::kScreenWidth, layout::kScreenHeight))
    picSelect.SetPicture(pictures.menu);
  else
    PaintPlainMenu();
  ReportMissing();  // with the artwork loaded at start-up, in one message
}

// The menu without its picture: each click area outlined with its word, so
// that every choice can still be found.
void FrmMain::PaintPlainMenu() {
  pictures.menu.Reset(layout::kScreenWidth, layout::kScreenHeight, plat::Rgb(34, 52, 38));
  plat::TextRenderer& text = platform.Text();
  const plat::TextStyle style{plat::FontFace::Serif, 13};
  for (int i = 0; i < 11; ++i) {
    const plat::Rect r = menu.lblMain[static_cast<std::size_t>(i)].rect;
    plat::FillRect(pictures.menu, r, i < 5 ? plat::Rgb(64, 92, 52) : plat::Rgb(96, 70, 42));
    plat::DrawRect(pictures.menu, r, kPaper);
    const int w = text.MeasureWidth(kMenuWords[i], style);
    text.Draw(pictures.menu, r.x + (r.w - w) / 2, r.y + (r.h - text.LineHeight(style)) / 2, kMenuWords[i], style, kPaper);
  }
  picSelect.SetPicture(pictures.menu);
}

}  // namespace shell
