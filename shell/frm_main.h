// The game's main window: start-up and the display mode, the settings file
// and the four player positions, the options screen, the tournament setup
// screen, the main menu with its transitions, and the name entry window.
//
// FrmMain owns everything for the life of the program: the screen and its
// layers, the settings store, the play engine and the score sheet. Its
// procedures keep the names of the game's design (Form_Load, LoadSettings,
// cmbPlayer_Click ...); handlers run inside Platform::DoEvents() and the
// loops they start (a practice, a modal window) yield in the same way.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "formats/ini_store.h"
#include "platform/picture_view.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "raster/surface.h"
#include "gui/ui.h"
#include "gui/widgets.h"
#include "play/engine.h"
#include "play/round_file.h"
#include "play/tournament.h"
#include "scoring/history_writer.h"
#include "scoring/progress_card.h"
#include "scoring/score_sheet.h"
#include "shell/arguments.h"
#include "layout/picture_sizes.h"

namespace shell {

inline constexpr std::string_view kTitle = "Pellory";
inline constexpr std::string_view kNoShooter = "No Shooter";
using play::kNameChars;

// Settings file keys.
inline constexpr std::string_view kSettings = play::kSettingsSection;
using play::kFullScreenKey;
using play::kRoundSizeKey;
using play::kScalingKey;
using play::kSeasonKey;
using play::kShowCaptionsKey;

// The main menu `picSelect`: eleven click areas, the four position buttons
// and their class labels.
struct MenuControls {
  std::array<plat::Label, 11> lblMain;
  std::array<plat::Toggle, 4> optName{plat::Toggle(plat::Toggle::Kind::Option), plat::Toggle(plat::Toggle::Kind::Option),
                                      plat::Toggle(plat::Toggle::Kind::Option), plat::Toggle(plat::Toggle::Kind::Option)};
  plat::ToggleGroup nameGroup;
  std::array<plat::Label, 4> lblScores;
};

// The options screen `picOptions`.
struct OptionsControls {
  plat::Toggle chkFullScreen;
  std::array<plat::Toggle, 2> optRoundSize{plat::Toggle(plat::Toggle::Kind::Option), plat::Toggle(plat::Toggle::Kind::Option)};
  std::array<plat::Toggle, 5> chkPairs;
  std::array<plat::Toggle, 3> optSkill{plat::Toggle(plat::Toggle::Kind::Option), plat::Toggle(plat::Toggle::Kind::Option),
                                       plat::Toggle(plat::Toggle::Kind::Option)};
  plat::ScrollBar scrChoke{plat::ScrollBar::Orientation::Vertical};
  plat::Shape shpChoke;
  plat::ScrollBar hscGunSens{plat::ScrollBar::Orientation::Horizontal};
  plat::Label lblGunSens;
  plat::Toggle chkInvertY, chkPatterning, chkTracking, chkHintLine, chkTrapHint, chkPatternClear;
  std::array<plat::Toggle, 3> optWord{plat::Toggle(plat::Toggle::Kind::Option), plat::Toggle(plat::Toggle::Kind::Option),
                                      plat::Toggle(plat::Toggle::Kind::Option)};
  std::array<plat::Toggle, 2> optGender{plat::Toggle(plat::Toggle::Kind::Option), plat::Toggle(plat::Toggle::Kind::Option)};
  plat::ComboBox cmbSeason, cmbPlayer;
  plat::ComboBox cmbScaling;  // Sharp, Integer, Actual: plat::Scaling's order
  plat::Toggle chkCaptions;   // "Show Captions", for every shooter
  std::array<plat::Label, 3> lblOptions;  // Done, field editor, help
  plat::Label lblControls;                // opens the controls card
  plat::ToggleGroup roundSizeGroup, skillGroup, wordGroup, genderGroup;
};

// The controls card `picControls`: each play action's key, mouse button
// and pad buttons, the three volumes, Reset to Defaults and Done.
struct ControlsCard {
  std::array<plat::Label, play::kActionCount> lblAction;
  // lblEntry[action][column]: click one, then press the new input.
  std::array<std::array<plat::Label, play::kColumnCount>, play::kActionCount> lblEntry;
  plat::Label lblStatus;  // the prompt, or what a change did
  std::array<plat::Label, plat::kSoundGroupCount> lblVolume;
  std::array<plat::ScrollBar, plat::kSoundGroupCount> sldVolume{
      plat::ScrollBar(plat::ScrollBar::Orientation::Horizontal), plat::ScrollBar(plat::ScrollBar::Orientation::Horizontal),
      plat::ScrollBar(plat::ScrollBar::Orientation::Horizontal)};
  std::array<plat::Label, plat::kSoundGroupCount> lblVolumeValue;  // 0..100, "Muted" at 0
  plat::Label lblReset, lblDone;
  // Lies over the whole card while an input is awaited: a mouse button
  // pressed anywhere is the input (mouse slots) or ends the wait.
  plat::Label lblCatch;
  // The slot awaiting its new input.
  struct Slot {
    play::Action action;
    play::Column column;
  };
  std::optional<Slot> awaiting;
  int lastSample = -1;  // the group whose sample played last
};

// The tournament setup screen `picTourney`.
struct TourneyControls {
  std::array<plat::Toggle, 4> chkTourney;
  std::array<plat::Toggle, 4> chkAllowed;
  plat::Label lblCancelTourney, lblDoTourney;
};

// The modal name entry window `frmPlayer`.
struct NameEntry {
  plat::Layer frmPlayer{"frmPlayer", 340, 60};
  plat::TextBox txtPlayerName;
  plat::Label lblNameDone;
  bool open = false;
};

// The program's pictures besides the sprite sheet and the play view frame.
struct Pictures {
  plat::Surface check22, check22On, option22, option22On, check20, check20On;
  plat::Surface options, tourney, player, controls;
  plat::Surface menu;  // the season's menu picture, reloaded at each return
};

class FrmMain {
 public:
  // `folders`: where the editor, the data and the user's own season files
  // are (platform/paths.h). Without a seed the random numbers are
  // seeded from the time of day.
  FrmMain(plat::Platform& platform, plat::Folders folders, std::string settingsFile,
          std::optional<std::uint64_t> seed = std::nullopt);
  FrmMain(const FrmMain&) = delete;
  FrmMain& operator=(const FrmMain&) = delete;

  // The whole program: load, the window, the one-time set-up, the idle loop
  // until the window closes, and the close. Returns the exit status.
  int Run();

  // A practice Run() starts once the start-up has reached the menu (the
  // command line's --practice; on a first run, after the options are Done),
  // then the menu as usual.
  std::optional<PracticeRequest> practiceRequest;
  // A kept round to play back once the start-up reached the menu
  // (--replay); its score sheet follows as a practice's does.
  std::optional<play::Round> replayRequest;

 protected:
  // The window's procedures, screens and state below are its own; the shell
  // tests reach them through shell/frm_main_test_access.h.

  // Starts a tournament from the setup screen; returns when its score sheet
  // shows.
  std::function<void()> runTournament;

  // --- start-up and the display mode --------------------------------------
  void Form_Load();
  void Form_Resize();
  void Form_QueryUnload();
  void ChangeResolution(int iWidth, int iHeight);
  void chkFullScreen_MouseUp(int button);
  void CenterLayers();
  bool LargeFonts() const { return twipsPerPixelX < 15 || twipsPerPixelY < 15; }

  // --- settings and players -----------------------------------------------
  void LoadSettings();
  void AddNewPlayer(int p);
  void optName_MouseUp(int index, int button);
  void cmbPlayer_Click();
  // Shows frmPlayer modally; false when the program is closing instead.
  bool ShowNameEntry();
  void frmPlayer_KeyPress(int keyAscii);
  void lblNameDone_Click();
  // Writes a position's eleven option keys in their order.
  void SavePlayerOptions(int position);

  // --- options screen --------------------------------------------------------
  void ShowPlayerOptions(bool withRoundSize = true);
  void optSkill_Click(int index);
  void optGender_MouseUp(int index);
  void optWord_MouseUp(int index);
  void optRoundSize_MouseUp(int index);
  void chkPairs_MouseUp(int index);
  void scrChoke_Change();
  void hscGunSens_Change();
  void cmbSeason_Click();
  void cmbScaling_Click();
  void chkCaptions_Click();
  void lblOptions_Click(int index);
  void LoadSeasonList();
  void RefillPlayerList();

  // --- controls card ------------------------------------------------------------
  // The stored controls and volumes, in force from the start.
  void LoadControls();
  void lblControls_Click();
  void ShowControls();
  void lblEntry_Click(play::Action action, play::Column column);
  // An input while a slot awaits one; what does not fit the slot is passed
  // over (Escape, and a mouse press for a key or pad slot, end the wait).
  // True when the card took the event.
  bool CaptureKeyDown(int keyCode);
  bool CaptureKeyPress(int character);
  void CaptureMouse(int button);
  bool CapturePad(plat::PadButton button, bool down);
  // A pad unplugged while a slot awaits its input ends the wait.
  void CapturePadConnection(bool connected);
  void CancelCapture(std::string_view status);
  void sldVolume_Change(int group);
  void lblControlsReset_Click();
  void lblControlsDone_Click();

  // --- tournament setup -------------------------------------------------------
  void SetupTourney();
  void DrawTourneyInfo(std::string_view strText, int& SX, int SY);
  void chkAllowed_Click(int index);
  void lblDoTourney_Click();
  void lblCancelTourney_Click();

  // --- main menu and transitions -----------------------------------------------
  void lblMain_MouseMove(int index);
  void lblMain_MouseDown(int index);
  void lblMain_MouseUp(int index);
  void picSelect_MouseMove();
  // The opening: the title card, the waits any input ends, the title.
  // The card's own artwork loads first, the rest behind it.
  void LoadTitleCardArt();
  void LoadArtwork();
  void LoadMenuPicture();
  void ShowTitleCard();
  void IntroWait(double seconds);
  void PlayIntro();
  // The re-entry contract: the season's menu picture again, and the menu shown.
  void ShowMenu();

  // --- the main window's keys and the help and editor -----------------------------
  void Form_KeyDown(int keyCode, int shift);
  void Form_KeyPress(int keyAscii);
  // The pad's buttons: Start closes a score card as its Done does; the rest
  // is the play engine's (Engine::Pad_Button).
  void Form_PadButton(plat::PadButton button, bool down);
  void OpenHelp();
  void StartEditor();

  // --- pieces for the screens and the tests --------------------------------------
  plat::Platform& platform;
  plat::IniStore ini;
  plat::Screen screen;
  Pictures pictures;
  plat::Layer picSelect{"picSelect", layout::kScreenWidth, layout::kScreenHeight};
  plat::Layer picOptions{"picOptions", layout::kScreenWidth, layout::kScreenHeight};
  plat::Layer picTourney{"picTourney", 611, 419};
  plat::Layer picControls{"picControls", layout::kScreenWidth, layout::kScreenHeight};
  plat::Layer picIntro{"frmMain", layout::kScreenWidth, layout::kScreenHeight};  // the window itself, for the opening title
  MenuControls menu;
  OptionsControls options;
  TourneyControls tourney;
  ControlsCard controls;
  NameEntry nameEntry;
  play::Engine engine;
  play::Tournament tournament{engine};
  scoring::ScoreSheet sheet;
  // The shooter's record: each presentation played is kept in history.csv
  // of the user's data folder (none without one); the Progress card shows it.
  scoring::HistoryWriter history;
  scoring::ProgressCard progress;

  // Window-level state.
  std::int16_t fullScreen = 0;
  std::array<int, plat::kSoundGroupCount> volumes{100, 100, 100};  // 0..100, as stored
  plat::Scaling scaling_ = plat::Scaling::Sharp;  // as shown; "Scaling" in [Settings]
  std::int16_t shellReady = 0;
  std::int32_t twipsPerPixelX = 15, twipsPerPixelY = 15;
  std::int32_t startWidth = 0, startHeight = 0;
  std::int16_t iColor = 0;  // never assigned: mode requests leave the depth to the platform
  plat::DisplayMode displayMode;
  std::int16_t hoverIndex = 100;
  std::int16_t hoverCleared = -1;
  std::int16_t menuPressed = 0;
  std::string newPlayerName;
  bool closing = false;  // the window is closing: every loop and modal window ends
  bool introSkipped_ = false;  // a click, key or pad button ended the opening

  play::PlayState& ps() { return engine.State(); }

  // Message boxes titled "Pellory".
  plat::MsgAnswer Message(std::string_view text, plat::MsgIcon icon = plat::MsgIcon::None,
                          plat::MsgButtons buttons = plat::MsgButtons::Ok);
  // "k001.wav" played to its end.
  void PlayClick();
  // A sound file of the program folder, without waiting, at `group`'s
  // volume; the default beep stands in for a missing one.
  void PlaySoundFile(const std::string& name, plat::SoundGroup group);

 private:
  scoring::SheetHooks MakeSheetHooks();
  scoring::ProgressHooks MakeProgressHooks();
  play::TournamentHooks MakeTournamentHooks();
  void WireKeys();
  void SetUpMenu();
  void SetUpOptions();
  void SetUpOptionToggles();
  void SetUpTourney();
  void SetUpNameEntry();
  void SetUpControlsCard();
  void TakeInput(play::SlotCode code);
  // Loads `path`; a failure names `name` in the next report of missing pictures.
  bool LoadPicture(const std::string& name, plat::Surface& out, int width, int height);
  bool LoadPictureFrom(const std::string& path, const std::string& name, plat::Surface& out, int width,
                       int height);
  void ReportMissing();
  void PaintPlainMenu();
  void ApplyToggleLooks();
  void Tick();
  void LoadPlayer(int p, bool& firstRun);
  void NamePosition(int p, const std::string& name);
  bool NameNewPlayer(int p);
  void SetChokeCircle(int scrollValue);
  void PracticeOnField(int field);
  void PracticeOnRequest(const PracticeRequest& request);
  void StartRequestedPractice();
  // The command line's kept round played back, a practice or a tournament
  // station, then its sheet; the live play state is put aside meanwhile
  // and back once the sheet shows, so the player's settings, counters and
  // season stay as they were and nothing reaches the record or the totals.
  void PlayBackRequestedRound();
  bool AnyPracticeKindAllowed() const;
  void DrawWordHighlight(int index);
  void LeaveMenu();
  // The Progress card of the menu's shooter, over the lifetime sheet.
  void ShowProgress();
  // Escape, and the pad's Start or B, on the Progress card: closed as Done
  // closes it. False, and nothing done, when the card is not up.
  bool CloseProgressCard();
  // A record that could not be saved is told once, after the round.
  void ReportRecordFailure();

  plat::Folders folders_;
  std::optional<std::uint64_t> seed_;
  std::set<std::string> missing_;   // pictures that failed to load, reported once each
  std::set<std::string> reported_;
};

// Helpers with no state.
// A name as a position keeps it: surrounding blanks removed, the first 25
// characters, and no more bytes than the 50-byte name field holds, never cut
// inside a character.
std::string FitName(std::string_view text);
// True for the caption of an empty position: "No Shooter" or nothing.
bool IsEmptyPosition(std::string_view caption);
std::string Trim(std::string_view text);
// A stored integer as a 16-bit setting, saturated at the ends of the range.
std::int16_t ToInt16(long value);

}  // namespace shell
