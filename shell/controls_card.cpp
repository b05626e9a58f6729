// The controls card: opened by the options screen's Controls... button, it
// lists every play action with its key, mouse button and pad buttons. A
// click on an entry awaits the new input; one that another slot holds is
// swapped with it. The three volume sliders apply at once and play a sample
// of their group. Controls are written to [Controls] and volumes to
// [Settings] only when the player changes them.
#include <string>

#include "field/asset_names.h"
#include "layout/screen_layout.h"
#include "platform/audio.h"
#include "shell/frm_main.h"

namespace shell {

namespace {

namespace screen = layout::screen;
using play::Action;
using play::Column;

constexpr plat::Pixel kPrint = plat::Rgb(44, 40, 36);
constexpr plat::Pixel kRedInk = plat::Rgb(150, 32, 26);
// A default palette supplies the select colours for the awaited entry and the field, text and
// disabled colours for the rest.
constexpr plat::WidgetPalette kPalette{};

constexpr std::string_view kMuted = "Muted";
constexpr std::string_view kResetDone = "Every control is back to its default.";
constexpr std::string_view kPadGone = "The pad was unplugged; nothing was changed.";

// Rows follow the order of play::kActions. lblAction is indexed by row, but lblEntry is indexed by
// the Action value, through EntryOf.
Action ActionAt(int row) { return play::kActions[static_cast<std::size_t>(row)].action; }

plat::Label& EntryOf(ControlsCard& c, Action a, Column col) {
  return c.lblEntry[static_cast<std::size_t>(a)][static_cast<std::size_t>(col)];
}

// Shared set-up for caption labels: transparent, so the card's picture shows behind the text.
void PlaceText(plat::Label& l, plat::Rect r, plat::TextStyle style, plat::Pixel fore) {
  l.rect = r;
  l.transparent = true;
  l.foreColor = fore;
  l.SetStyle(style);
}

// What the status line says after a change.
std::string ChangeText(const play::Bindings::Change& change) {
  using Kind = play::Bindings::Change::Kind;
  // Only a swap is reported; any other kind of change leaves the status line empty.
  if (change.kind != Kind::Swapped) return {};
  // An unbound other slot reads "none", e.g. "Swapped with Freeze Targets, which now has none."
  const std::string now = change.otherNow == play::kUnbound
                              ? std::string("none")
                              : play::InputCaption(change.otherColumn, change.otherNow);
  return "Swapped with " + std::string(play::InfoOf(change.other).caption) + ", which now has " + now + ".";
}

}  // namespace

// Lays out the card: per action a caption and one entry per column, then the status line, three
// volume groups, Reset, Done and the hidden click catcher. Fixed slots are disabled and get no
// tool tip.
void FrmMain::SetUpControlsCard() {
  ControlsCard& c = controls;
  for (int r = 0; r < play::kActionCount; ++r) {
    const Action a = ActionAt(r);
    PlaceText(c.lblAction[static_cast<std::size_t>(r)], screen::ControlCaption(r), {plat::FontFace::Serif, 13}, kPrint);
    c.lblAction[static_cast<std::size_t>(r)].SetCaption(play::InfoOf(a).caption);
    picControls.Add(c.lblAction[static_cast<std::size_t>(r)]);
    for (int col = 0; col < play::kColumnCount; ++col) {
      plat::Label& e = EntryOf(c, a, static_cast<Column>(col));
      e.rect = screen::ControlEntry(r, col);
      e.transparent = false;
      e.align = plat::Align::Center;
      e.SetStyle({plat::FontFace::Sans, 11});
      e.enabled = !play::SlotFixed(a, static_cast<Column>(col));
      if (e.enabled) e.toolTip = "Click, then press the new key or button";
      // col is captured as an int and cast at click time. Fixed slots keep the handler too, but
      // lblEntry_Click returns at once for them.
      e.onClick = [this, a, col] { lblEntry_Click(a, static_cast<Column>(col)); };
      picControls.Add(e);
    }
  }
  PlaceText(c.lblStatus, screen::kControlStatus, {plat::FontFace::SansBold, 12}, kRedInk);
  picControls.Add(c.lblStatus);
  for (int g = 0; g < plat::kSoundGroupCount; ++g) {
    const auto i = static_cast<std::size_t>(g);
    PlaceText(c.lblVolume[i], screen::VolumeCaption(g), {plat::FontFace::SerifBold, 13}, kRedInk);
    c.lblVolume[i].SetCaption(play::kVolumeSettings[i].caption);
    c.sldVolume[i].rect = screen::VolumeSlider(g);
    c.sldVolume[i].SetRange(0, 100);
    c.sldVolume[i].largeChange = 10;
    c.sldVolume[i].onChange = [this, g] { sldVolume_Change(g); };
    PlaceText(c.lblVolumeValue[i], screen::VolumeValue(g), {plat::FontFace::Sans, 12}, kPrint);
    for (plat::Control* control : std::initializer_list<plat::Control*>{&c.lblVolume[i], &c.sldVolume[i], &c.lblVolumeValue[i]})
      picControls.Add(*control);
  }
  c.lblReset.rect = screen::kControlsReset;
  c.lblReset.toolTip = "Every Action Back to its Classic Controls";
  c.lblReset.onClick = [this] { lblControlsReset_Click(); };
  c.lblDone.rect = screen::kControlsDone;
  c.lblDone.onClick = [this] { lblControlsDone_Click(); };
  // The card's back action does what Done does.
  picControls.onBack = [this] { lblControlsDone_Click(); };
  // The catcher covers the whole card and is shown only while an entry awaits. Any mouse press
  // then goes to CaptureMouse, not to an entry or slider.
  c.lblCatch.rect = {0, 0, picControls.Width(), picControls.Height()};
  c.lblCatch.visible = false;
  c.lblCatch.onMouseDown = [this](int button, int, float, float) { CaptureMouse(button); };
  for (plat::Control* control : std::initializer_list<plat::Control*>{&c.lblReset, &c.lblDone, &c.lblCatch})
    picControls.Add(*control);
}

void FrmMain::LoadControls() {
  // Bindings come from [Controls] and each group's volume from [Settings]. Volumes are applied to
  // the mixer here, and nothing is written back.
  engine.Controls() = play::ReadBindings(ini);
  for (const play::VolumeSetting& v : play::kVolumeSettings) {
    const int percent = play::ReadVolume(ini, v.key);
    volumes[static_cast<std::size_t>(v.group)] = percent;
    platform.Sound().SetVolume(v.group, percent);
  }
}

// Clears the last status line and refreshes entries and sliders before the options screen gives
// way to the card.
void FrmMain::lblControls_Click() {
  PlayClick();
  controls.lblStatus.SetCaption("");
  ShowControls();
  picOptions.visible = false;
  picControls.ShowAnew();
}

// The entries from the binding table, the sliders from the volumes; the
// awaited entry stands out.
void FrmMain::ShowControls() {
  ControlsCard& c = controls;
  const play::Bindings& b = engine.Controls();
  for (const play::ActionInfo& info : play::kActions)
    for (int col = 0; col < play::kColumnCount; ++col) {
      const auto column = static_cast<Column>(col);
      plat::Label& e = EntryOf(c, info.action, column);
      // Only the slot matching both the awaited action and column is highlighted.
      const bool awaited = c.awaiting && c.awaiting->action == info.action && c.awaiting->column == column;
      e.SetCaption(play::InputCaption(column, b.Get(info.action, column)));
      e.backColor = awaited ? kPalette.select : kPalette.field;
      // A fixed entry is never awaited, because lblEntry_Click refuses it, so it always gets the
      // disabled text colour.
      e.foreColor = awaited ? kPalette.selectText : (e.enabled ? kPalette.text : kPalette.disabledText);
    }
  for (std::size_t i = 0; i < c.sldVolume.size(); ++i) {
    c.sldVolume[i].SetValue(volumes[i]);
    c.lblVolumeValue[i].SetCaption(volumes[i] == 0 ? std::string(kMuted) : std::to_string(volumes[i]));
  }
  // While an entry waits, the catcher takes clicks and holdsNavigation keeps Enter, the pad's A
  // and the D-pad for binding rather than moving the focus.
  c.lblCatch.visible = c.awaiting.has_value();
  picControls.holdsNavigation = c.awaiting.has_value();
}

void FrmMain::lblEntry_Click(Action action, Column column) {
  if (play::SlotFixed(action, column)) return;
  // The status line names the action, e.g. "Press a key or button for Freeze Targets...".
  controls.awaiting = ControlsCard::Slot{action, column};
  controls.lblStatus.SetCaption("Press a key or button for " + std::string(play::InfoOf(action).caption) + "...");
  ShowControls();
}

void FrmMain::TakeInput(play::SlotCode code) {
  // The caller must have checked that a wait is open. The wait is cleared before Set, so the
  // redraw below shows no highlight.
  const ControlsCard::Slot slot = *controls.awaiting;
  controls.awaiting.reset();
  const play::Bindings::Change change = engine.Controls().Set(slot.action, slot.column, code);
  using Kind = play::Bindings::Change::Kind;
  // The whole table is written only when a slot was set or swapped; any other kind leaves the
  // settings file as it was.
  if (change.kind == Kind::Set || change.kind == Kind::Swapped) play::WriteBindings(ini, engine.Controls());
  controls.lblStatus.SetCaption(ChangeText(change));
  ShowControls();
}

void FrmMain::CancelCapture(std::string_view status) {
  // Without an open wait nothing happens, so an unplugged pad on an idle card leaves the status
  // line alone.
  if (!controls.awaiting) return;
  controls.awaiting.reset();
  controls.lblStatus.SetCaption(status);
  ShowControls();
}

// Returns true whenever a wait is open, so the key reaches no game action. In a Key column, a key
// that KeyOfKeyCode maps to nothing, such as Shift, keeps the wait open.
bool FrmMain::CaptureKeyDown(int keyCode) {
  if (!controls.awaiting) return false;
  if (keyCode == plat::key::kEscape) {
    CancelCapture("");
  } else if (controls.awaiting->column == Column::Key) {
    if (const play::KeyId key = play::KeyOfKeyCode(keyCode)) TakeInput(key);
  }
  return true;
}

// Typed characters are consumed while a wait is open; in a Key column, one that KeyOfCharacter
// maps is bound.
bool FrmMain::CaptureKeyPress(int character) {
  if (!controls.awaiting) return false;
  if (controls.awaiting->column == Column::Key) {
    if (const play::KeyId key = play::KeyOfCharacter(character)) TakeInput(key);
  }
  return true;
}

// Any press on the catcher ends the wait. A fitting button in a Mouse column is bound; anything
// else cancels silently, including a click during a key's wait.
void FrmMain::CaptureMouse(int button) {
  if (!controls.awaiting) return;
  if (controls.awaiting->column == Column::Mouse && play::FitsColumn(Column::Mouse, button)) {
    TakeInput(button);
  } else {
    CancelCapture("");
  }
}

// Only an unplug matters, and CancelCapture ignores it unless a wait is open.
void FrmMain::CapturePadConnection(bool connected) {
  if (!connected) CancelCapture(kPadGone);
}

// Only a press binds, and only in the two pad columns. Releases, and pad input during other waits,
// are consumed but the wait goes on.
bool FrmMain::CapturePad(plat::PadButton button, bool down) {
  if (!controls.awaiting) return false;
  const Column column = controls.awaiting->column;
  if (down && (column == Column::Pad || column == Column::Pad2)) TakeInput(play::PadCode(button));
  return true;
}

// Each move applies, shows and writes the new volume, with 0 shown as Muted. This is the only
// place a volume is written.
void FrmMain::sldVolume_Change(int group) {
  const auto i = static_cast<std::size_t>(group);
  const play::VolumeSetting& v = play::kVolumeSettings[i];
  volumes[i] = controls.sldVolume[i].Value();
  platform.Sound().SetVolume(v.group, volumes[i]);
  controls.lblVolumeValue[i].SetCaption(volumes[i] == 0 ? std::string(kMuted) : std::to_string(volumes[i]));
  plat::WriteSetting(ini, kSettings, v.key, volumes[i]);
  // A sample of the group; while it plays, further moves of the same
  // slider change its volume as it goes rather than start it again.
  plat::Audio& audio = platform.Sound();
  // E.g. moving Voices twice while its sample plays only changes the volume again. Moving Ambience
  // next starts a1.wav and interrupts the voice.
  if (controls.lastSample == group && audio.IsPlaying()) return;
  controls.lastSample = group;
  const play::ShooterSlot& s = ps().Shooter();
  // Indexed by group: the shot, then the shooter's call built from voice gender and command
  // (c000.wav for 0 and 0), then a1.wav. The order must match kVolumeSettings.
  const std::string samples[plat::kSoundGroupCount] = {
      fld::kShotWav, "c0" + std::to_string(s.voiceGender) + std::to_string(s.voiceCommand) + ".wav", "a1.wav"};
  audio.PlayFile(folders_.data + samples[i], plat::IfPlaying::Interrupt, false, false, v.group);
}

// Any wait is dropped and the whole default table is written at once, whatever was stored before.
void FrmMain::lblControlsReset_Click() {
  PlayClick();
  controls.awaiting.reset();
  engine.Controls().ResetToDefaults();
  play::WriteBindings(ini, engine.Controls());
  controls.lblStatus.SetCaption(kResetDone);
  ShowControls();
}

// Leaves without writing anything, since every change was saved as it was made.
void FrmMain::lblControlsDone_Click() {
  PlayClick();
  controls.awaiting.reset();
  picControls.visible = false;
  picOptions.visible = true;
}

}  // namespace shell
