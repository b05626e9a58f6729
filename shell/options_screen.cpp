// The options screen: the current shooter's options on the controls, the
// handlers that change the working copy, and Done, editor and help.
#include <algorithm>

#include "field/asset_names.h"
#include "layout/screen_layout.h"
#include "field/season_list.h"
#include "shell/frm_main.h"

namespace shell {

namespace {

// Choke scroll value of each skill preset (choke = 20 - value).
constexpr int kSkillPreset[3] = {0, 8, 12};
constexpr int kMaxChoke = 20;

}  // namespace

void FrmMain::SetChokeCircle(int v) {
  namespace screen = layout::screen;
  options.shpChoke.rect = {screen::kChokeCX - kMaxChoke + v, screen::kChokeCY - kMaxChoke + v, 2 * (kMaxChoke - v),
                           2 * (kMaxChoke - v)};
}

// Puts the current shooter's options on the controls without running any
// handler. A stored value beyond a control's range shows at the nearest end
// of it and stays stored as it is until the user changes that control.
void FrmMain::ShowPlayerOptions(bool withRoundSize) {
  OptionsControls& o = options;
  const play::ShooterSlot& s = ps().Shooter();
  o.chkPatterning.SetValue(s.patterning);
  o.chkTracking.SetValue(s.tracking);
  o.chkHintLine.SetValue(s.hintLine);
  o.chkTrapHint.SetValue(s.trapHint);
  o.chkInvertY.SetValue(s.invertY != 1);
  o.chkPatternClear.SetValue(s.autoclear);
  o.skillGroup.Select(std::clamp<int>(s.skill, 0, 2));
  if (withRoundSize && ps().roundSize == 50) o.roundSizeGroup.Select(0);
  if (withRoundSize && ps().roundSize == 100) o.roundSizeGroup.Select(1);
  o.lblGunSens.SetCaption(std::to_string(s.gunSens));
  o.hscGunSens.SetValue(s.gunSens);
  o.scrChoke.SetValue(kMaxChoke - s.choke);
  SetChokeCircle(o.scrChoke.Value());
  o.genderGroup.Select(std::clamp<int>(s.voiceGender, 0, 1));
  o.wordGroup.Select(std::clamp<int>(s.voiceCommand, 0, 2));
}

void FrmMain::optSkill_Click(int index) {
  play::ShooterSlot& s = ps().Shooter();
  s.skill = static_cast<std::int16_t>(index);
  options.skillGroup.Select(index);
  options.scrChoke.SetValue(kSkillPreset[index]);
  s.choke = static_cast<std::int16_t>(kMaxChoke - kSkillPreset[index]);
  SetChokeCircle(kSkillPreset[index]);
}

void FrmMain::scrChoke_Change() {
  const int v = options.scrChoke.Value();
  ps().Shooter().choke = static_cast<std::int16_t>(kMaxChoke - v);
  SetChokeCircle(v);
}

void FrmMain::hscGunSens_Change() {
  const int v = options.hscGunSens.Value();
  ps().Shooter().gunSens = static_cast<std::int16_t>(v);
  options.lblGunSens.SetCaption(std::to_string(v));
}

// The voice and word buttons act on the release of any button; the button
// released on becomes the chosen one, so what shows is what is stored.
void FrmMain::optGender_MouseUp(int index) {
  play::ShooterSlot& s = ps().Shooter();
  s.voiceGender = static_cast<std::int16_t>(index);
  options.genderGroup.Select(index);
  PlaySoundFile("c0" + std::to_string(s.voiceGender) + std::to_string(s.voiceCommand) + ".wav");
}

void FrmMain::optWord_MouseUp(int index) {
  play::ShooterSlot& s = ps().Shooter();
  s.voiceCommand = static_cast<std::int16_t>(index);
  options.wordGroup.Select(index);
  PlaySoundFile("c0" + std::to_string(s.voiceGender) + std::to_string(s.voiceCommand) + ".wav");
}

void FrmMain::optRoundSize_MouseUp(int index) {
  ps().roundSize = index == 0 ? 50 : 100;
  options.roundSizeGroup.Select(index);
}

void FrmMain::chkPairs_MouseUp(int index) {
  ps().allowedTypes[static_cast<std::size_t>(index + 1)] =
      static_cast<std::int16_t>(options.chkPairs[static_cast<std::size_t>(index)].Value());
}

void FrmMain::cmbSeason_Click() {
  if (options.cmbSeason.ListIndex() >= 0) ps().seasonNumber = static_cast<std::int16_t>(options.cmbSeason.ListIndex());
}

// A new choice applies at once and is stored; choosing the mode already
// in use writes nothing (so an unknown stored value stays as it was).
void FrmMain::cmbScaling_Click() {
  const int index = options.cmbScaling.ListIndex();
  if (index < 0 || index == static_cast<int>(scaling_)) return;
  scaling_ = static_cast<plat::Scaling>(index);
  platform.SetScaling(scaling_);
  plat::WriteSetting(ini, kSettings, kScalingKey, plat::ScalingName(scaling_));
}

void FrmMain::LoadSeasonList() {
  const fld::SeasonList list = fld::LoadSeasonList(folders_, ps().seasonNumber);
  options.cmbSeason.Clear();
  for (const std::string& name : list.names) options.cmbSeason.AddItem(name);
  options.cmbSeason.SetListIndex(list.selected);
}

void FrmMain::lblOptions_Click(int index) {
  if (index == 1) {
    PlayClick();
    StartEditor();
    return;
  }
  if (index == 2) {
    OpenHelp();
    return;
  }
  PlayClick();
  const auto& pairs = options.chkPairs;
  if (std::none_of(pairs.begin(), pairs.end(), [](const plat::Toggle& t) { return t.Value() == 1; })) {
    Message("You must select at least one 'Clays Allowed' Option.", plat::MsgIcon::Error);
    return;
  }
  SavePlayerOptions(ps().currentShooter);
  for (int i = 0; i < 5; ++i)
    plat::WriteSetting(ini, kSettings, play::PairsKey(i),
                       static_cast<int>(ps().allowedTypes[static_cast<std::size_t>(i + 1)]));
  plat::WriteSetting(ini, kSettings, kRoundSizeKey, static_cast<int>(ps().roundSize));
  plat::WriteSetting(ini, kSettings, kSeasonKey, static_cast<int>(ps().seasonNumber));
  picOptions.visible = false;
  ShowMenu();
}

}  // namespace shell
