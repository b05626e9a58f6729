// The main menu: hover highlights, the click on a press, and what each area
// does on release; the return to the menu.
#include <algorithm>
#include <string>

#include "field/asset_names.h"
#include "layout/screen_layout.h"
#include "layout/sheet_layout.h"
#include "field/season_list.h"
#include "shell/frm_main.h"
#include "shell/kept_rounds.h"

namespace shell {

namespace {

constexpr int kNone = 100;  // hoverIndex when no highlight is drawn
namespace screen = layout::screen;
namespace sheet = layout::sheet;

}  // namespace

void FrmMain::lblMain_MouseMove(int index) {
  if (index == hoverIndex) return;
  hoverIndex = static_cast<std::int16_t>(index);
  PlaySoundFile(fld::kHoverWav, plat::SoundGroup::Effects);
  picSelect.Cls();
  hoverCleared = 0;
  if (index < 5) {
    plat::BlitCopy(picSelect.Canvas(), screen::kPlateSpot.x, screen::kPlateSpot.y, engine.picArt(), sheet::NamePlate(index));
    return;
  }
  DrawWordHighlight(index);
}

// A word's highlight from the season's strip of the sprite sheet. The sheet
// holds strips for two seasons; a later season's word is outlined instead.
void FrmMain::DrawWordHighlight(int index) {
  const plat::Rect area = menu.lblMain[static_cast<std::size_t>(index)].rect;
  const int stripY = sheet::kStripY + sheet::kStripH * ps().seasonNumber;
  const plat::Surface& art = engine.picArt();
  if (ps().seasonNumber >= 0 && stripY + area.h <= art.Height()) {
    plat::BlitCopy(picSelect.Canvas(), area.x, area.y, art, {screen::kMenuWords[index - 5].stripX, stripY, area.w, area.h});
    return;
  }
  const plat::Pixel cream = plat::Rgb(244, 232, 196);
  plat::DrawRect(picSelect.Canvas(), area, cream);
  plat::DrawRect(picSelect.Canvas(), {area.x + 1, area.y + 1, area.w - 2, area.h - 2}, cream);
}

void FrmMain::picSelect_MouseMove() {
  if (hoverCleared == -1) return;
  hoverCleared = -1;
  hoverIndex = kNone;
  picSelect.Cls();
}

void FrmMain::lblMain_MouseDown(int) {
  menuPressed = -1;
  PlayClick();
}

void FrmMain::lblMain_MouseUp(int index) {
  if (menuPressed != -1) return;
  menuPressed = 0;
  if (index < 5) {
    PracticeOnField(index + 1);
    return;
  }
  switch (index) {
    case 5:
      ps().trapOverride = 0;
      engine.Labels().lblMode.SetCaption(play::kTournamentMode);
      LeaveMenu();
      picTourney.persistent = true;
      SetupTourney();
      picTourney.visible = true;
      break;
    case 6:
      LeaveMenu();
      closing = true;  // the idle loop ends and the close restores the display
      break;
    case 7: OpenHelp(); break;
    case 8:
      LeaveMenu();
      RefillPlayerList();
      options.cmbPlayer.SetListIndex(ps().currentShooter);  // saves and shows that position's options
      LoadSeasonList();
      picOptions.visible = true;
      break;
    case 9:
      LeaveMenu();
      sheet.picStats().persistent = true;
      sheet.ShowLifetimeSheet();
      sheet.picStats().visible = true;
      break;
    case 10: StartEditor(); break;
    default: break;
  }
  platform.Repaint();
}

bool FrmMain::AnyPracticeKindAllowed() const {
  const auto& allowed = engine.State().allowedTypes;
  return std::any_of(allowed.begin() + 1, allowed.end(), [](std::int16_t a) { return a == 1; });
}

void FrmMain::PracticeOnField(int field) {
  if (!AnyPracticeKindAllowed()) {
    Message("No kind of target is allowed. Tick at least one 'Clays Allowed' box on the Options screen.",
            plat::MsgIcon::Warning);
    return;
  }
  play::PlayLabels& labels = engine.Labels();
  for (std::size_t i = 0; i < menu.optName.size(); ++i)
    if (menu.optName[i].Value() != 1) labels.lblShooting[i].SetCaption(kNoShooter);
  const auto current = static_cast<std::size_t>(ps().currentShooter & 3);
  labels.lblShooting[current].SetCaption(menu.optName[current].Caption());
  play::MoveWhosUp(engine.Labels(), static_cast<int>(current));
  labels.lblMode.SetCaption(play::kPracticeMode);
  // sounds, wipe, field, counters, calibration, the run
  const bool played = engine.PlayPractice(field);
  if (played) SaveKeptRound(engine.Round(), folders_.user);
  engine.LeavePlayView();
  if (!played) {
    ShowMenu();
    return;
  }
  sheet.picStats().persistent = true;
  sheet.StatsPractice();
  sheet.picStats().visible = true;
  platform.Repaint();
  ReportRecordFailure();
}

// A practice asked for from outside (the editor's "Try This Field"): on
// that season's field with the kinds the options allow, all five when none
// is ticked. The season and the kinds in use come back afterwards; nothing
// is written to the settings.
void FrmMain::PracticeOnRequest(const PracticeRequest& request) {
  const fld::SeasonList seasons = fld::LoadSeasonList(folders_, -1);
  if (request.season < 1 || request.season > static_cast<int>(seasons.names.size())) {
    Message("There is no season " + std::to_string(request.season) + ".", plat::MsgIcon::Warning);
    return;
  }
  if (request.field < 1 || request.field > fld::kFieldsPerSeason) {
    Message("There is no field " + std::to_string(request.field) + " in season " + std::to_string(request.season) +
                ": a season has fields 1 to " + std::to_string(fld::kFieldsPerSeason) + ".",
            plat::MsgIcon::Warning);
    return;
  }
  const auto allowed = ps().allowedTypes;
  const std::int16_t season = ps().seasonNumber;
  if (!AnyPracticeKindAllowed()) ps().allowedTypes = {0, 1, 1, 1, 1, 1};
  ps().seasonNumber = static_cast<std::int16_t>(request.season - 1);
  PracticeOnField(request.field);
  ps().allowedTypes = allowed;
  ps().seasonNumber = season;
}

void FrmMain::LeaveMenu() {
  engine.BlindsWipe(picSelect);
  picSelect.visible = false;
}

void FrmMain::ShowMenu() {
  LoadMenuPicture();
  picSelect.visible = true;
  // The picture is fresh: no highlight is drawn.
  hoverIndex = kNone;
  hoverCleared = -1;
  platform.Repaint();
}

}  // namespace shell
