#include "scoring/score_sheet.h"

#include "field/asset_names.h"
#include "platform/image_io.h"
#include "play/play_math.h"
#include "scoring/printout.h"
#include "scoring/ratings.h"

namespace scoring {

namespace {

// Figure points on picStats; row r lies 70 pixels below row 0.
constexpr int kRowPitch = 70;
constexpr plat::Point kTitlePoint{320, 40};
constexpr plat::Point kNamePoint{166, 63};
constexpr plat::Point kPercentPoint{190, 87};
constexpr plat::Point kThrownPoint{446, 90};
constexpr plat::Point kHitPoint{446, 113};
constexpr plat::Point kClassPoint{206, 113};

// The buttons drawn on the sheet picture.
constexpr plat::Rect kResetRects[4] = {
    {540, 62, 39, 21}, {538, 132, 39, 21}, {540, 202, 39, 21}, {538, 272, 39, 21}};
constexpr plat::Rect kPrintRect{432, 380, 75, 41};
constexpr plat::Rect kDoneRect{524, 380, 67, 43};
constexpr const char* kResetTip = "Reset Scores for this Shooter";

int RowY(plat::Point p, int r) { return p.y + kRowPitch * r; }

std::string_view WithoutTrailingBlanks(const std::array<char, play::kNameLength>& name) {
  std::string_view v(name.data(), name.size());
  const auto last = v.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : v.substr(0, last + 1);
}

}  // namespace

ScoreSheet::ScoreSheet(plat::Platform& platform, plat::Screen& screen, plat::IniStore& ini,
                       play::Engine& engine, SheetHooks hooks)
    : platform_(platform), screen_(screen), ini_(ini), engine_(engine), hooks_(std::move(hooks)) {
  txtStats_.reserve(1024);
  for (int i = 0; i < 4; ++i) {
    plat::Label& l = lblReset_[static_cast<std::size_t>(i)];
    l.rect = kResetRects[i];
    l.toolTip = kResetTip;
    l.onClick = [this, i] { lblReset_Click(i); };
    picStats_.Add(l);
  }
  lblPrint_.rect = kPrintRect;
  lblPrint_.onClick = [this] { lblPrint_Click(); };
  lblStatsDone_.rect = kDoneRect;
  lblStatsDone_.onClick = [this] { lblStatsDone_Click(); };
  picStats_.Add(lblPrint_);
  picStats_.Add(lblStatsDone_);
  picStats_.visible = false;
  screen_.AddLayer(picStats_);
}

bool ScoreSheet::LoadPicture() {
  plat::Surface picture;
  if (!plat::LoadBmp(engine_.ProgramFolder() + fld::kStatsPicture, picture, fld::kSheetScreenWidth,
                     fld::kSheetScreenHeight))
    return false;
  picStats_.SetPicture(picture);
  return true;
}

void ScoreSheet::DrawSheetText(std::string_view text, int x, int y) {
  DrawBitmapText(picStats_.canvas, engine_.picArt(), text, x, y);
}

void ScoreSheet::DrawNumber(long value, int x, int y) { DrawSheetText(play::NumberText(value).text, x, y); }

void ScoreSheet::AddLine(std::string_view text) {
  txtStats_ += text;
  txtStats_ += kLineEnd;
}

void ScoreSheet::StartPrintout(std::string_view heading) {
  txtStats_.clear();
  AddLine(LongTimeAndDate(hooks_.wallClock ? hooks_.wallClock() : std::time(nullptr)));
  AddLine(heading);
}

void ScoreSheet::ShooterLines(int r, std::string_view name) {
  AddLine(kSeparator);
  AddLine("");
  txtStats_ += kShooterLabel;
  AddLine(play::NumberText(r + 1).text);
  AddLine(name);
}

void ScoreSheet::HitThrownFigures(int r, std::string_view hit, std::string_view thrown) {
  DrawSheetText(hit, kHitPoint.x, RowY(kHitPoint, r));
  DrawSheetText(thrown, kThrownPoint.x, RowY(kThrownPoint, r));
  txtStats_ += kHitLabel;
  AddLine(hit);
  txtStats_ += kThrownLabel;
  AddLine(thrown);
}

void ScoreSheet::PercentageFigure(int r, std::int32_t hit, std::int32_t thrown) {
  const int p = Percentage(hit, thrown);
  DrawNumber(p, kPercentPoint.x, RowY(kPercentPoint, r));
  txtStats_ += kPercentLabel;
  txtStats_ += play::NumberText(p).text;
  AddLine("%");
}

void ScoreSheet::RatingFigure(int r, const std::string& rating) {
  DrawSheetText(rating, kClassPoint.x, RowY(kClassPoint, r));
  txtStats_ += kRatingLabel;
  AddLine(rating);
  AddLine("");
}

void ScoreSheet::StatsPractice() {
  sheetKind_ = SheetKind::Practice;
  const int r = engine_.State().currentShooter & 3;
  const play::ShooterSlot& slot = engine_.State().shooters[static_cast<std::size_t>(r)];
  StartPrintout("Pellory Practice Scoring");
  DrawSheetText("PRACTICE", kTitlePoint.x, kTitlePoint.y);
  DrawSheetText(std::string_view(slot.name.data(), slot.name.size()), kNamePoint.x, RowY(kNamePoint, r));
  ShooterLines(r, WithoutTrailingBlanks(slot.name));
  HitThrownFigures(r, play::NumberText(slot.hit).text, play::NumberText(slot.thrown).text);
  PercentageFigure(r, slot.hit, slot.thrown);
  DrawSheetText("Practice", kClassPoint.x, RowY(kClassPoint, r));
}

void ScoreSheet::ShowLifetimeSheet() {
  sheetKind_ = SheetKind::Lifetime;
  StartPrintout("Pellory Lifetime Scoring");
  DrawSheetText("LIFETIME", kTitlePoint.x, kTitlePoint.y);
  for (int r = 0; r < 4; ++r) LifetimeRow(r);
}

void ScoreSheet::LifetimeRow(int r) {
  const std::string section = PlayerSection(r);
  std::string name = ini_.ReadString(section, "Name", "");
  if (name.empty()) name = "No Shooter";
  DrawSheetText(name, kNamePoint.x, RowY(kNamePoint, r));
  ShooterLines(r, name);
  const std::string hitText = ini_.ReadString(section, "Hit", "0");
  const std::string thrownText = ini_.ReadString(section, "Thrown", "0");
  HitThrownFigures(r, hitText, thrownText);
  const std::int32_t hit = WholeNumber(hitText), thrown = WholeNumber(thrownText);
  play::ShooterSlot& slot = engine_.State().shooters[static_cast<std::size_t>(r)];
  slot.classRating = ClassFromTotals(hit, thrown);
  if (hooks_.classCaptionChanged) hooks_.classCaptionChanged(r, "Class " + slot.classRating);
  PercentageFigure(r, hit, thrown);
  RatingFigure(r, slot.classRating);
}

void ScoreSheet::ShowTournamentSheet() {
  sheetKind_ = SheetKind::Tournament;
  StartPrintout("Pellory Tournament Score");
  DrawSheetText("TOURNAMENT", kTitlePoint.x, kTitlePoint.y);
  const std::array<bool, 4> ticked = Ticked();
  for (int r = 0; r < 4; ++r) {
    if (!ticked[static_cast<std::size_t>(r)]) continue;
    const play::ShooterSlot& slot = engine_.State().shooters[static_cast<std::size_t>(r)];
    const std::string name = slot.TrimmedName();
    DrawSheetText(name, kNamePoint.x, RowY(kNamePoint, r));
    ShooterLines(r, name);
    HitThrownFigures(r, play::NumberText(slot.hit).text, play::NumberText(slot.thrown).text);
    PercentageFigure(r, slot.hit, slot.thrown);
    RatingFigure(r, ClassFromTotals(slot.hit, slot.thrown));
  }
}

std::array<bool, 4> ScoreSheet::Ticked() const {
  return hooks_.tourneyTicked ? hooks_.tourneyTicked() : std::array<bool, 4>{};
}

}  // namespace scoring
