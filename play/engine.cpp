#include "play/engine.h"

#include <algorithm>

#include "field/asset_names.h"
#include "field/screen_layout.h"
#include "field/sheet_layout.h"
#include "platform/image_io.h"
#include "play/play_math.h"

namespace play {

namespace {

constexpr plat::Pixel kYellow = plat::Rgb(255, 255, 0);
constexpr plat::Pixel kGreen = plat::Rgb(0, 200, 0);
namespace screen = fld::screen;

void Place(plat::Label& label, plat::Rect rect, plat::Pixel fore, bool transparent,
           plat::Align align = plat::Align::Left) {
  label.rect = rect;
  label.foreColor = fore;
  label.backColor = plat::kBlack;
  label.transparent = transparent;
  label.align = align;
  label.SetStyle(plat::TextStyle{plat::FontFace::Sans, 12});
}

}  // namespace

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

void ShooterSlot::SetName(std::string_view text) {
  name = BlankName();
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), kNameLength), name.begin());
}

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
  SetUpLabels();
  picMain_.visible = false;
  picMain_.onMouseMove = [this](int b, int s, float x, float y) { picMain_MouseMove(b, s, x, y); };
  picMain_.onMouseDown = [this](int b, int s, float x, float y) { picMain_Press(b, s, x, y); };
  screen_.AddLayer(picMain_);
}

void Engine::SetUpLabels() {
  PlayLabels& l = labels_;
  Place(l.lblFieldInfo[0], screen::kFieldInfo0, plat::kWhite, true);
  Place(l.lblFieldInfo[1], screen::kFieldInfo1, plat::kWhite, true);
  for (int i = 0; i < kShooterCount; ++i) {
    Place(l.lblShooting[i], screen::ShootingLabel(i), plat::kWhite, false);
    l.lblShooting[i].SetCaption("Player " + std::to_string(i + 1));
    Place(l.lblClaysThrown[i], screen::ThrownLabel(i), plat::kWhite, false, plat::Align::Right);
    Place(l.lblClaysHit[i], screen::HitLabel(i), plat::kWhite, false, plat::Align::Right);
    l.lblClaysThrown[i].SetCaption("0");
    l.lblClaysHit[i].SetCaption("0");
  }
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
  for (auto& lbl : l.lblFieldInfo) picMain_.Add(lbl);
  for (int i = 0; i < kShooterCount; ++i) {
    picMain_.Add(l.lblShooting[i]);
    picMain_.Add(l.lblClaysThrown[i]);
    picMain_.Add(l.lblClaysHit[i]);
  }
  picMain_.Add(l.lblWhosUp);
  picMain_.Add(l.lblStatus);
  picMain_.Add(l.lblMode);
}

bool Engine::LoadArt() {
  plat::Surface sheet, frame;
  const bool sheetOk = plat::LoadBmp(folders_.data + fld::kSpriteSheet, sheet, fld::kSheetWidth, fld::kSheetHeight);
  const bool frameOk =
      plat::LoadBmp(folders_.data + fld::kPlayViewFrame, frame, fld::kScreenWidth, fld::kScreenHeight);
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
  platform_.Text().SetFallbackFace(picArt_, fld::sheet::Font());
}

void Engine::MoveWhosUp(int index) {
  labels_.lblWhosUp.rect.y = screen::WhosUpMarker(index & 3).y;
}

void Engine::ShowCounters(int index) {
  const ShooterSlot& s = ps_.shooters[static_cast<std::size_t>(index & 3)];
  labels_.lblClaysThrown[index & 3].SetCaption(NumberText(s.thrown).text);
  labels_.lblClaysHit[index & 3].SetCaption(NumberText(s.hit).text);
}

void Engine::ShowThrown() {
  labels_.lblClaysThrown[ps_.currentShooter & 3].SetCaption(NumberText(ps_.Shooter().thrown).text);
}

void Engine::ShowMessage(const std::string& text) {
  plat::MessageBox box;
  box.text = text;
  box.title = std::string(kTitle);
  platform_.ShowMessageBox(box);
}

double Engine::Random() { return platform_.Rng().Next(); }

int Engine::ViewX(float wx) const { return Nearest(wx - ps_.scrollX); }
int Engine::ViewY(float wy) const { return Nearest(wy - ps_.scrollY); }

}  // namespace play
