// The settings file at start-up, the four player positions, the name entry
// window and the options screen's player list.
#include <algorithm>
#include <climits>

#include "formats/utf8.h"
#include "scoring/ratings.h"
#include "shell/frm_main.h"

namespace shell {

namespace {

std::int32_t ToInt32(long value) { return static_cast<std::int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

void FrmMain::LoadSettings() {
  play::PlayState& s = ps();
  s.roundSize = ToInt16(ini.ReadInt(kSettings, kRoundSizeKey, 0));
  if (s.roundSize == 0) s.roundSize = 50;
  s.seasonNumber = ToInt16(ini.ReadInt(kSettings, kSeasonKey, 0));
  s.showCaptions = ini.ReadInt(kSettings, kShowCaptionsKey, 0) != 0 ? play::kTrue : play::kFalse;
  options.chkCaptions.SetValue(s.showCaptions != 0);
  for (int i = 0; i < 5; ++i) {
    const auto type = static_cast<std::size_t>(i + 1);
    // Any non-zero value (a hand-edited 2 or -1) allows the kind, so the box,
    // the practice draw and the Done check all read it the same way.
    s.allowedTypes[type] = ini.ReadInt(kSettings, play::PairsKey(i), 0) != 0 ? 1 : 0;
    options.chkPairs[static_cast<std::size_t>(i)].SetValue(s.allowedTypes[type] == 1);
  }
  bool firstRun = false;
  for (int p = 0; p < play::kShooterCount; ++p) LoadPlayer(p, firstRun);
  ShowPlayerOptions();
  if (!firstRun) return;
  Message("Before playing you must first create a Player in the Shooter List.\r\n\r\n"
          "After creating a Shooter, you need to configure Options for gameplay.\r\n\r\n"
          "If this is your first time playing KZ Pellory, we highly recommend\r\n"
          "reading the Help File for a complete understanding of the game.",
          plat::MsgIcon::Information);
  AddNewPlayer(0);
}

void FrmMain::LoadPlayer(int p, bool& firstRun) {
  const std::string section = play::PlayerSection(p);
  play::ShooterSlot& slot = ps().shooters[static_cast<std::size_t>(p)];
  const std::string stored = ini.ReadString(section, play::kNameKey, "");
  slot.SetName(stored.empty() ? std::string(kNoShooter) : FitName(stored));
  menu.optName[static_cast<std::size_t>(p)].SetCaption(slot.TrimmedName());
  engine.Labels().lblShooting[0].SetCaption(menu.optName[0].Caption());
  slot.thrown = ToInt32(ini.ReadInt(section, play::kThrownKey, 0));
  slot.hit = ToInt32(ini.ReadInt(section, play::kHitKey, 0));
  if (slot.hit > 0) {
    slot.classRating = scoring::ClassFromTotals(slot.hit, slot.thrown);
    menu.lblScores[static_cast<std::size_t>(p)].SetCaption("Class " + slot.classRating);
  }
  slot.thrown = 0;
  slot.hit = 0;
  for (const play::ProfileKey& k : play::kProfileKeys) slot.*k.member = ToInt16(ini.ReadInt(section, k.key, k.fallback));
  if (p == 0 && slot.gunSens == 0) firstRun = true;
  if (slot.gunSens == 0) slot.gunSens = 8;
  if (slot.choke == 0) slot.choke = 8;
}

void FrmMain::SavePlayerOptions(int position) {
  const play::ShooterSlot& s = ps().shooters[static_cast<std::size_t>(position & 3)];
  const std::string section = play::PlayerSection(position & 3);
  for (const play::ProfileKey& k : play::kProfileKeys) plat::WriteSetting(ini, section, k.key, static_cast<int>(s.*k.member));
}

// Position `p` takes `name`: its menu button, its play-view label, its slot
// and its "Name" key (the 50-character field, blanks included).
void FrmMain::NamePosition(int p, const std::string& name) {
  const auto i = static_cast<std::size_t>(p & 3);
  play::ShooterSlot& slot = ps().shooters[i];
  slot.SetName(name);
  menu.optName[i].SetCaption(slot.TrimmedName());
  engine.Labels().lblShooting[i].SetCaption(slot.TrimmedName());
  plat::WriteSetting(ini, play::PlayerSection(p & 3), play::kNameKey, std::string_view(slot.name.data(), slot.name.size()));
}

// The first steps of adding a player: ask, take the name, store it, and
// preset skill 0. False when the program is closing instead.
bool FrmMain::NameNewPlayer(int p) {
  Message("Please add a Player Name for Shooter Position " + std::to_string(p + 1), plat::MsgIcon::Information);
  if (!ShowNameEntry()) return false;
  NamePosition(p, newPlayerName);
  optSkill_Click(0);
  return true;
}

void FrmMain::AddNewPlayer(int p) {
  if (!NameNewPlayer(p)) return;
  if (picSelect.visible) engine.BlindsWipe(picSelect);
  picSelect.visible = false;
  RefillPlayerList();
  options.cmbPlayer.SetListIndex(ps().currentShooter);
  LoadSeasonList();
  picOptions.visible = true;
  platform.Repaint();
}

void FrmMain::optName_MouseUp(int index, int button) {
  ps().currentShooter = static_cast<std::int16_t>(index);  // whichever button
  if (button != plat::kLeftButton && button != plat::kRightButton) return;
  const auto i = static_cast<std::size_t>(index);
  const std::string caption = menu.optName[i].Caption();
  if (button == plat::kLeftButton) {
    engine.Labels().lblShooting[i].SetCaption(caption);
    play::MoveWhosUp(engine.Labels(), index);
    if (IsEmptyPosition(caption)) AddNewPlayer(index);
    ShowPlayerOptions();
    return;
  }
  if (IsEmptyPosition(caption)) {
    AddNewPlayer(index);
    return;
  }
  // Rename: the position keeps its options and its lifetime totals.
  if (ShowNameEntry()) NamePosition(index, newPlayerName);
}

void FrmMain::RefillPlayerList() {
  options.cmbPlayer.Clear();
  for (const plat::Toggle& opt : menu.optName) options.cmbPlayer.AddItem(opt.Caption());
}

void FrmMain::cmbPlayer_Click() {
  const int selected = options.cmbPlayer.ListIndex();
  if (selected < 0) return;
  SavePlayerOptions(ps().currentShooter);
  const std::string entry = options.cmbPlayer.List(selected);
  ps().currentShooter = static_cast<std::int16_t>(selected);
  if (entry.compare(0, kNoShooter.size(), kNoShooter) == 0) {
    if (!NameNewPlayer(selected)) return;
    RefillPlayerList();
    options.cmbPlayer.SetListIndex(ps().currentShooter);  // runs this handler again, for a named position
    menu.optName[static_cast<std::size_t>(selected)].SetValue(1);
    return;
  }
  menu.optName[static_cast<std::size_t>(selected)].SetValue(1);
  ShowPlayerOptions(false);
}

// --- the name entry window --------------------------------------------------------

bool FrmMain::ShowNameEntry() {
  NameEntry& n = nameEntry;
  n.txtPlayerName.SetText("");
  screen.Center(n.frmPlayer);
  screen.PushModal(n.frmPlayer);
  screen.SetFocus(&n.txtPlayerName);
  n.open = true;
  platform.Repaint();
  while (n.open && !closing) platform.WaitEvents(0.05);
  n.open = false;
  screen.PopModal(n.frmPlayer);
  platform.Repaint();
  return !closing;
}

void FrmMain::frmPlayer_KeyPress(int keyAscii) {
  // Enter on the focused Done has finished already: once is enough.
  if (keyAscii == plat::key::kReturn && nameEntry.open) lblNameDone_Click();
}

void FrmMain::lblNameDone_Click() {
  // Blanks alone are no name: the window stays, as for an empty box.
  const std::string typed = Trim(nameEntry.txtPlayerName.Text());
  if (typed.empty()) return;
  if (plat::Utf8Length(typed) > kNameChars)
    Message("Player names can be up to 25 characters... truncating.");
  newPlayerName = FitName(typed);
  nameEntry.open = false;
}

}  // namespace shell
