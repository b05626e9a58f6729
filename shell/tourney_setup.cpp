// The tournament setup screen: the round's size, the shooters taking part
// and the pair kinds allowed; Start hands over to the tournament, Cancel
// returns to the menu.
#include <algorithm>

#include "layout/screen_layout.h"
#include "scoring/score_sheet.h"
#include "shell/frm_main.h"

namespace shell {

namespace {

constexpr const char* kPairNames[4] = {"Simultaneous", "Trailing", "Report", "Fur and Feather"};

}  // namespace

void FrmMain::DrawTourneyInfo(std::string_view strText, int& SX, int SY) {
  SX = scoring::DrawBitmapText(picTourney.Canvas(), engine.picArt(), strText, SX, SY);
}

void FrmMain::SetupTourney() {
  picTourney.Cls();
  const int roundSize = ps().roundSize;
  const plat::Rect* lines = layout::screen::kTourneySizeLines;
  int x = lines[0].x;
  DrawTourneyInfo(std::to_string(roundSize) + " Targets per Shooter", x, lines[0].y);
  x = lines[1].x;
  DrawTourneyInfo(std::to_string(roundSize / 5) + " Targets per Field", x, lines[1].y);
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const play::ShooterSlot& slot = ps().shooters[k];
    x = layout::screen::TourneyName(i).x;
    DrawTourneyInfo(std::string_view(slot.name.data(), slot.name.size()), x, layout::screen::TourneyName(i).y);
    plat::Toggle& box = tourney.chkTourney[k];
    box.enabled = slot.TrimmedName() != kNoShooter;
    if (box.enabled && menu.optName[k].Value() == 1) box.SetValue(1);
  }
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    tourney.chkAllowed[k].SetValue(ps().allowedTypes[k + 1] == 1);
    x = layout::screen::TourneyKind(i).x;
    DrawTourneyInfo(kPairNames[i], x, layout::screen::TourneyKind(i).y);
  }
}

// A pair kind ticked or unticked here holds for this run of the program and
// shows on the options screen too; only the options screen's Done stores it.
void FrmMain::chkAllowed_Click(int index) {
  const auto k = static_cast<std::size_t>(index);
  const int state = tourney.chkAllowed[k].Value();
  ps().allowedTypes[k + 1] = static_cast<std::int16_t>(state);
  options.chkPairs[k].SetValue(state);
}

void FrmMain::lblDoTourney_Click() {
  const auto& allowed = ps().allowedTypes;
  if (std::none_of(allowed.begin() + 1, allowed.begin() + 5, [](std::int16_t a) { return a == 1; })) {
    Message("You must select at least one 'Clays Allowed' option.", plat::MsgIcon::Error);
    return;
  }
  const auto& boxes = tourney.chkTourney;
  if (std::none_of(boxes.begin(), boxes.end(), [](const plat::Toggle& t) { return t.Value() == 1; })) {
    Message("You must select at least one Shooter.", plat::MsgIcon::Error);
    return;
  }
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const play::ShooterSlot& slot = ps().shooters[k];
    engine.Labels().lblShooting[k].SetCaption(boxes[k].Value() == 1 ? std::string(slot.name.data(), slot.name.size())
                                                                     : std::string(kNoShooter));
  }
  PlayClick();
  picTourney.visible = false;
  picTourney.Cls();
  picTourney.persistent = false;
  if (runTournament) runTournament();
}

void FrmMain::lblCancelTourney_Click() {
  PlayClick();
  picTourney.visible = false;
  picTourney.Cls();
  picTourney.persistent = false;
  ShowMenu();
}

}  // namespace shell
