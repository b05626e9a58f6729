/*
 * Builds the engine's fixed parts and small text helpers. The constructor gives the scene buffer a
 * world-sized surface, places and captions the play view's labels, attaches the sound captions
 * after them, wires picMain's mouse events to the engine and adds picMain, hidden, to the screen.
 * Art comes from files or from memory, and the sprite sheet also becomes the text fallback face.
 * The remaining free functions move the current-shooter marker, show counters and build
 * fixed-width names and captions from the PlayLabels and PlayState they are given.
 */
#include "play/engine.h"

#include <algorithm>

#include "field/asset_names.h"
#include "layout/screen_layout.h"
#include "layout/sheet_layout.h"
#include "formats/image_io.h"
#include "play/play_math.h"
#include "layout/picture_sizes.h"

namespace play {

namespace {

constexpr plat::Pixel kYellow = layout::screen::kStatusInk;
constexpr plat::Pixel kGreen = plat::Rgb(0, 200, 0);
namespace screen = layout::screen;

// Every placed label gets a black back colour, which shows only when it is not transparent, and
// the same 12-point sans face.
void Place(plat::Label& label, plat::Rect rect, plat::Pixel fore, bool transparent,
           plat::Align align = plat::Align::Left) {
  label.rect = rect;
  label.foreColor = fore;
  label.backColor = plat::kBlack;
  label.transparent = transparent;
  label.align = align;
  label.SetStyle(plat::TextStyle{plat::FontFace::Sans, 12});
}

void SetUpLabels(PlayLabels& l, plat::Layer& picMain) {
  Place(l.lblFieldInfo[0], screen::kFieldInfo0, screen::kInfoInk, true);
  Place(l.lblFieldInfo[1], screen::kFieldInfo1, screen::kInfoInk, true);
  for (int i = 0; i < kShooterCount; ++i) {
    Place(l.lblShooting[i], screen::ShootingLabel(i), plat::kWhite, false);
    l.lblShooting[i].SetCaption("Player " + std::to_string(i + 1));
    Place(l.lblClaysThrown[i], screen::ThrownLabel(i), plat::kWhite, false, plat::Align::Right);
    Place(l.lblClaysHit[i], screen::HitLabel(i), plat::kWhite, false, plat::Align::Right);
    l.lblClaysThrown[i].SetCaption("0");
    l.lblClaysHit[i].SetCaption("0");
  }
  // The marker is not passed through Place; it is a plain green box that starts at shooter 0's
  // row.
  l.lblWhosUp.rect = screen::WhosUpMarker(0);
  l.lblWhosUp.transparent = false;
  l.lblWhosUp.backColor = kGreen;
  // Three lines tall for the coach's longer words; other captions take one.
  Place(l.lblStatus, screen::kStatusLabel, kYellow, true);
  l.lblStatus.wordWrap = true;
  l.lblStatus.indent = screen::kStatusIndent;
  Place(l.lblMode, screen::kModeLabel, kYellow, true);
  l.lblMode.indent = screen::kStatusIndent;
  l.lblMode.SetCaption(kPracticeMode);
  for (auto& lbl : l.lblFieldInfo) picMain.Add(lbl);
  for (int i = 0; i < kShooterCount; ++i) {
    picMain.Add(l.lblShooting[i]);
    picMain.Add(l.lblClaysThrown[i]);
    picMain.Add(l.lblClaysHit[i]);
  }
  picMain.Add(l.lblWhosUp);
  picMain.Add(l.lblStatus);
  picMain.Add(l.lblMode);
}

}  // namespace

// Each caption starts with a space so it can follow other text, and an unknown code gives an empty
// view.
std::string_view PresentationCaption(int code) {
  switch (code) {
    case kSimultaneous: return " Simultaneous";
    case kTrailing: return " Trailing";
    case kReport: return " Report";
    case kFurAndFeather: return " Fur and Feather";
    case kSingle: return " Single";
    default: return {};
  }
}

// Only the three flight-style codes 0..2 have text; any other gives an empty view.
std::string_view FlightStyleCaption(int code) {
  switch (code) {
    case 0: return " - Incoming ";
    case 1: return " - Going Away ";
    case 2: return " - Crossing ";
    default: return {};
  }
}

std::array<char, kNameLength> ShooterSlot::BlankName() {
  std::array<char, kNameLength> blank;
  blank.fill(' ');
  return blank;
}

// The name is blanked first, so a shorter text ends padded with spaces and a longer one is cut at
// kNameLength.
void ShooterSlot::SetName(std::string_view text) {
  name = BlankName();
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), kNameLength), name.begin());
}

// Spaces at both ends are dropped and inner ones are kept; a name of only spaces gives an empty
// string.
std::string ShooterSlot::TrimmedName() const {
  std::string_view v(name.data(), name.size());
  const auto first = v.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = v.find_last_not_of(' ');
  return std::string(v.substr(first, last - first + 1));
}

Engine::Engine(plat::Platform& platform, plat::Screen& screen, plat::IniStore& ini,
               plat::Folders folders, EngineHooks hooks)
    : platform_(platform), screen_(screen), ini_(ini), folders_(std::move(folders)),
      hooks_(std::move(hooks)) {
  picMask_.SetPicture(plat::Surface(fld::kWorldWidth, fld::kWorldHeight));
  caption_.reserve(96);
  ambiencePaths_ = {folders_.data + "a1.wav", folders_.data + "a2.wav"};
  SetUpLabels(labels_, picMain_);
  captions_.Attach(picMain_);  // over every other label
  picMain_.visible = false;
  // The lambdas hold `this`; Engine cannot be copied, and with its copy operations deleted it is
  // not moved either, so they always reach this engine.
  picMain_.onMouseMove = [this](int b, int s, float x, float y) { picMain_MouseMove(b, s, x, y); };
  picMain_.onMouseDown = [this](int b, int s, float x, float y) { picMain_MouseDown(b, s, x, y); };
  screen_.AddLayer(picMain_);
}


// Both files are tried even when the first fails, and each is applied only if it loaded, so a
// failed picture keeps what was there before.
bool Engine::LoadArt() {
  plat::Surface sheet, frame;
  const bool sheetOk = plat::LoadBmp(folders_.data + fld::kSpriteSheet, sheet, layout::kSheetWidth, layout::kSheetHeight);
  const bool frameOk =
      plat::LoadBmp(folders_.data + fld::kPlayViewFrame, frame, layout::kScreenWidth, layout::kScreenHeight);
  if (sheetOk) SetSheet(sheet);
  if (frameOk) picMain_.SetPicture(frame);
  return sheetOk && frameOk;
}

void Engine::SetArt(const plat::Surface& sheet, const plat::Surface& frame) {
  SetSheet(sheet);
  picMain_.SetPicture(frame);
}

// The sheet's bitmap font is also the face every text falls back to where
// no font file can be found: the boxes' words still show.
void Engine::SetSheet(const plat::Surface& sheet) {
  picArt_ = sheet;
  platform_.Text().SetFallbackFace(picArt_, layout::sheet::Font());
}

void MoveWhosUp(PlayLabels& labels, int index) {
  // `index & 3` keeps the row within 0..3, so index 5 lands on row 1; only the marker's y changes.
  labels.lblWhosUp.rect.y = screen::WhosUpMarker(index & 3).y;
}

void ShowCounters(PlayLabels& labels, const PlayState& ps, int index) {
  // The same masking picks the shooter, so the slot read always matches the label row written.
  const ShooterSlot& s = ps.shooters[static_cast<std::size_t>(index & 3)];
  labels.lblClaysThrown[index & 3].SetCaption(NumberText(s.thrown).text);
  labels.lblClaysHit[index & 3].SetCaption(NumberText(s.hit).text);
}

void ZeroCounters(PlayLabels& labels, PlayState& ps) {
  for (int i = 0; i < kShooterCount; ++i) {
    ShooterSlot& s = ps.shooters[static_cast<std::size_t>(i)];
    s.hit = 0;
    s.thrown = 0;
    s.warnings = 0;
    s.penalty = 0;
    // Each shooter's labels are refreshed right after its counters are zeroed, so the view shows 0
    // at once.
    ShowCounters(labels, ps, i);
  }
}

void Engine::ShowMessage(const std::string& text) {
  plat::MessageBox box;
  box.text = text;
  box.title = std::string(kTitle);
  platform_.ShowMessageBox(box);
}


}  // namespace play
