#include "shell/frm_main.h"

#include <algorithm>
#include <cstdint>

#include "field/asset_names.h"
#include "platform/audio.h"
#include "formats/utf8.h"
#include "shell/kept_rounds.h"

namespace shell {

namespace {

play::EngineHooks MakeEngineHooks(plat::Layer& menuLayer, OptionsControls& options, scoring::HistoryWriter& history) {
  play::EngineHooks hooks;
  hooks.menuLayer = &menuLayer;
  // The play keys changed the aim speed: the options screen follows.
  hooks.gunSensChanged = [&options](int gunSens) {
    options.lblGunSens.SetCaption(std::to_string(gunSens));
    options.hscGunSens.SetValue(gunSens);
  };
  hooks.presentationEnded = [&history](const play::PresentationRecord& record) { history.Add(record); };
  return hooks;
}

}  // namespace

FrmMain::FrmMain(plat::Platform& platformRef, plat::Folders folders, std::string settingsFile,
                 std::optional<std::uint64_t> seed)
    : platform(platformRef),
      ini(std::move(settingsFile)),
      screen(platformRef),
      engine(platformRef, screen, ini, folders, MakeEngineHooks(picSelect, options, history)),
      sheet(platformRef, screen, ini, engine.State(), engine.picArt(), folders, MakeSheetHooks()),
      history(folders.user.empty() ? std::string() : folders.user + std::string(scoring::kHistoryFileName)),
      progress(platformRef, screen, engine.picArt(), MakeProgressHooks()),
      folders_(std::move(folders)),
      seed_(seed) {
  screen.AddLayer(picSelect);
  screen.AddLayer(picOptions);
  screen.AddLayer(picTourney);
  screen.AddLayer(picControls);
  screen.AddLayer(picIntro);
  picTourney.border = true;
  SetUpMenu();
  SetUpOptions();
  SetUpTourney();
  SetUpNameEntry();
  SetUpControlsCard();
  WireKeys();
  engine.Round().keep = true;
  ini.OnProblem([this](const std::string& text) { Message(text, plat::MsgIcon::Warning); });
  runTournament = [this] {
    if (!tournament.Run(MakeTournamentHooks())) ShowMenu();
  };
}

// The tournament reads the setup screen's shooters and the menu's shooter,
// and ends on the tournament sheet, whose Done adds the counts of each
// ticked shooter to the lifetime totals.
play::TournamentHooks FrmMain::MakeTournamentHooks() {
  play::TournamentHooks hooks;
  hooks.ticked = [this] {
    std::array<bool, 4> ticked{};
    for (std::size_t i = 0; i < ticked.size(); ++i) ticked[i] = tourney.chkTourney[i].Value() == 1;
    return ticked;
  };
  hooks.menuShooter = [this] { return menu.nameGroup.SelectedIndex(); };
  hooks.menuLayer = &picSelect;
  hooks.stationEnded = [this] { SaveKeptRound(engine.Round(), folders_.user); };
  hooks.showSheet = [this] {
    sheet.picStats().persistent = true;
    sheet.ShowTournamentSheet();
    sheet.picStats().visible = true;
    platform.Repaint();
    ReportRecordFailure();
  };
  return hooks;
}

scoring::SheetHooks FrmMain::MakeSheetHooks() {
  scoring::SheetHooks hooks;
  hooks.classCaptionChanged = [this](int slot, const std::string& caption) {
    menu.lblScores[static_cast<std::size_t>(slot & 3)].SetCaption(caption);
  };
  hooks.tourneyTicked = [this] {
    std::array<bool, 4> ticked{};
    for (std::size_t i = 0; i < ticked.size(); ++i) ticked[i] = tourney.chkTourney[i].Value() == 1;
    return ticked;
  };
  hooks.backToMenu = [this] { ShowMenu(); };
  hooks.showProgress = [this] { ShowProgress(); };
  return hooks;
}

scoring::ProgressHooks FrmMain::MakeProgressHooks() {
  scoring::ProgressHooks hooks;
  hooks.playerName = [this](int slot) {
    const std::string name = ps().shooters[static_cast<std::size_t>(slot & 3)].TrimmedName();
    return IsEmptyPosition(name) ? std::string() : name;
  };
  hooks.done = [this] {
    progress.picProgress().visible = false;
    sheet.picStats().visible = true;
    platform.Repaint();
  };
  return hooks;
}

void FrmMain::ShowProgress() {
  progress.Open(history.Path(), ps().currentShooter);
  // Escape and the pad's B go back as on every screen; the pad's Start, as
  // on the sheet, closes it too.
  progress.picProgress().onBack = [this] { CloseProgressCard(); };
  sheet.picStats().visible = false;
  progress.picProgress().visible = true;
  platform.Repaint();
}

bool FrmMain::CloseProgressCard() {
  const plat::Layer& card = progress.picProgress();
  if (!card.visible || !card.enabled) return false;
  progress.lblDone().onClick();
  return true;
}

void FrmMain::ReportRecordFailure() {
  const std::string failure = history.TakeFailure();
  if (!failure.empty()) Message(failure, plat::MsgIcon::Warning);
}

void FrmMain::WireKeys() {
  screen.onKeyDown = [this](int keyCode, int shift) { Form_KeyDown(keyCode, shift); };
  screen.onKeyPress = [this](int keyAscii) { Form_KeyPress(keyAscii); };
  screen.onPadConnection = [this](bool connected) {
    CapturePadConnection(connected);
    engine.Pad_Connection(connected);
  };
  screen.onPadStick = [this](float x, float y) { engine.Pad_Stick(x, y); };
  screen.onPadButton = [this](plat::PadButton button, bool down) { Form_PadButton(button, down); };
  screen.onCloseRequest = [this] {
    // Every loop ends at its next check: the play loops on Escape's flags,
    // the modal windows and the idle loop on `closing`.
    closing = true;
    nameEntry.open = false;
    engine.Form_KeyDown(plat::key::kEscape, 0);
  };
}

int FrmMain::Run() {
  platform.SetClient(&screen);
  // The window opens on the title card: the player sees the game at once,
  // and every box of the start-up is in the game's picture.
  ShowTitleCard();
  if (!platform.OpenWindow({plat::WindowKind::Game, std::string(kTitle), 0, 0})) {
    platform.SetClient(nullptr);
    return 1;
  }
  platform.Repaint();
  Form_Load();
  if (!closing) Form_Resize();
  while (!closing) {
    StartRequestedPractice();
    platform.WaitEvents(0.05);
    Tick();
  }
  Form_QueryUnload();
  platform.SetClient(nullptr);
  return 0;
}

// The command line's practice, once the start-up has reached the menu: on
// a first run that is after the name was given and the options were Done.
// A start-up that ended before (the window closed) never starts it.
void FrmMain::StartRequestedPractice() {
  if (replayRequest && picSelect.visible && screen.Modal() == nullptr) {
    PlayBackRequestedRound();
    return;
  }
  if (!practiceRequest || !picSelect.visible || screen.Modal() != nullptr) return;
  const PracticeRequest request = *practiceRequest;
  practiceRequest.reset();
  PracticeOnRequest(request);
}

void FrmMain::PlayBackRequestedRound() {
  play::KeptRound& kept = engine.Round();
  kept.start = replayRequest->start;
  kept.tape.frames = std::move(replayRequest->frames);
  kept.tape.times = std::move(replayRequest->times);
  kept.playBack = true;
  replayRequest.reset();
  const play::PlayState live = ps();
  ps().seasonNumber = kept.start.seasonNumber;
  ps().currentShooter = kept.start.currentShooter;
  ps().allowedTypes = kept.start.allowedTypes;
  play::PlayLabels& labels = engine.Labels();
  for (std::size_t i = 0; i < labels.lblShooting.size(); ++i) labels.lblShooting[i].SetCaption(kNoShooter);
  const auto current = static_cast<std::size_t>(kept.start.currentShooter & 3);
  labels.lblShooting[current].SetCaption(kept.start.shooter.TrimmedName());
  play::MoveWhosUp(labels, static_cast<int>(current));
  bool played = false;
  if (kept.start.kind == play::RoundKind::kTournament) {
    played = tournament.PlayBackStation(MakeTournamentHooks());
  } else {
    labels.lblMode.SetCaption(play::kPracticeMode);
    played = engine.PlayPractice(kept.start.fieldNumber);
  }
  kept.playBack = false;
  engine.LeavePlayView();
  if (played) {
    sheet.picStats().persistent = true;
    sheet.StatsPlayedBack(kept.start.kind);
    sheet.picStats().visible = true;
  }
  ps() = live;
  if (!played) ShowMenu();
  platform.Repaint();
}

// Work the idle loop does between events: the held scroll bar arrows.
void FrmMain::Tick() {
  const double now = platform.Clock();
  options.scrChoke.Tick(now);
  options.hscGunSens.Tick(now);
}

// While the controls card awaits an input, every key is the card's.
void FrmMain::Form_KeyDown(int keyCode, int shift) {
  if (CaptureKeyDown(keyCode)) return;
  engine.Form_KeyDown(keyCode, shift);
  if (keyCode == plat::key::kF1) OpenHelp();
}

void FrmMain::Form_KeyPress(int keyAscii) {
  if (CaptureKeyPress(keyAscii)) return;
  engine.Form_KeyPress(keyAscii);
}

void FrmMain::Form_PadButton(plat::PadButton button, bool down) {
  if (CapturePad(button, down)) return;
  plat::Layer& card = sheet.picStats();
  if (down && button == plat::PadButton::Start && card.visible && card.enabled) {
    sheet.lblStatsDone_Click();
    return;
  }
  if (down && button == plat::PadButton::Start && CloseProgressCard()) return;
  engine.Pad_Button(button, down);
}

plat::MsgAnswer FrmMain::Message(std::string_view text, plat::MsgIcon icon, plat::MsgButtons buttons) {
  plat::MessageBox box;
  box.text.assign(text);
  box.title.assign(kTitle);
  box.icon = icon;
  box.buttons = buttons;
  const plat::MsgAnswer answer = platform.ShowMessageBox(box);
  platform.Repaint();  // where the box was
  return answer;
}

void FrmMain::PlayClick() {
  platform.Sound().PlayFile(folders_.data + fld::kClickWav, plat::IfPlaying::Interrupt, true, true,
                            plat::SoundGroup::Effects);
}

void FrmMain::PlaySoundFile(const std::string& name, plat::SoundGroup group) {
  platform.Sound().PlayFile(folders_.data + name, plat::IfPlaying::Interrupt, true, false, group);
}

// A help page that cannot be shown (no file, no opener, no browser) is
// named by its full path, so the player can open it by hand; the game goes on.
void FrmMain::OpenHelp() {
  const std::string path = folders_.data + fld::kGameHelp;
  if (platform.OpenDocument(path)) return;
  Message("The help pages could not be opened.\r\nOpen \"" + path + "\" in a web browser.", plat::MsgIcon::Warning);
}

void FrmMain::StartEditor() {
  if (platform.StartProgram(folders_.programs + fld::kEditorProgram, {})) return;
  Message(std::string("The field editor could not be started.\r\nLook for \"") + fld::kEditorProgram +
              "\" in the game's folder.",
          plat::MsgIcon::Warning);
}

// --- names ---------------------------------------------------------------------

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string FitName(std::string_view text) {
  const std::string trimmed = Trim(text);
  const std::string_view chars = plat::Utf8Prefix(trimmed, kNameChars);
  return std::string(plat::Utf8FitBytes(chars, play::kNameLength));
}

std::int16_t ToInt16(long value) {
  return static_cast<std::int16_t>(std::clamp<long>(value, INT16_MIN, INT16_MAX));
}

bool IsEmptyPosition(std::string_view caption) {
  const std::string t = Trim(caption);
  return t.empty() || t == kNoShooter;
}

}  // namespace shell
