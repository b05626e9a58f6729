// Start-up, the one-time set-up on the first resize, Full Screen Mode and
// the close. Full Screen Mode is the platform's desktop-sized full screen
// with the picture scaled: the display's own mode is never changed.
#include <chrono>
#include <cmath>
#include <filesystem>

#include "shell/frm_main.h"

namespace shell {

namespace {

constexpr int kFullWidth = 640, kFullHeight = 480;
constexpr double kPictureDpi = 96;  // logical pixels per inch of the game's picture
constexpr double kSetUpPause = 1.0;  // seconds before the opening title

}  // namespace

void FrmMain::Form_Load() {
  std::error_code ec;
  std::filesystem::current_path(folders_.data, ec);  // every relative name is the data folder's
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  platform.Rng().Seed(seed_ ? *seed_ : static_cast<std::uint64_t>(now.count()));
  LoadControls();
  // The density is the picture's, not the desktop's text scale: the game
  // draws its own picture and type at any scale, so the small-fonts check
  // below passes on every desktop.
  twipsPerPixelX = twipsPerPixelY = static_cast<std::int32_t>(std::nearbyint(1440.0 / kPictureDpi));
  const plat::Size screenSize = platform.ScreenSize();
  startWidth = screenSize.width;
  startHeight = screenSize.height;
  // Read only: an unknown value shows sharp and stays as the user wrote it.
  scaling_ = plat::ScalingFromName(ini.ReadString(kSettings, kScalingKey, ""));
  platform.SetScaling(scaling_);
  options.cmbScaling.SetListIndex(static_cast<int>(scaling_));  // the mode in use: nothing is written
  fullScreen = ToInt16(ini.ReadInt(kSettings, kFullScreenKey, 0));
  if (fullScreen != 0) {
    options.chkFullScreen.SetValue(1);
    ChangeResolution(kFullWidth, kFullHeight);
  }
  if (!LargeFonts()) return;
  const plat::MsgAnswer answer = Message(
      "Pellory requires a 'Small Font' video driver, or needs to be run Full Screen Mode.\r\n"
      "Would you like to play in Full Screen Mode.\r\n"
      "('No' will exit the game, and you will need to load a Small Font video driver before playing).",
      plat::MsgIcon::Error, plat::MsgButtons::YesNo);
  if (answer == plat::MsgAnswer::Yes) {
    options.chkFullScreen.SetValue(1);
    fullScreen = 1;  // the setting is written only by the check box
    ChangeResolution(kFullWidth, kFullHeight);
  } else {
    closing = true;
  }
}

void FrmMain::Form_Resize() {
  if (shellReady == -1) return;
  // The set-up's pause of a second holds the loading of the rest of the
  // artwork, behind the title card.
  const double pauseStart = platform.Clock();
  CenterLayers();
  LoadArtwork();
  IntroWait(kSetUpPause - (platform.Clock() - pauseStart));
  PlayIntro();
  ps().seasonNumber = ToInt16(ini.ReadInt(kSettings, kSeasonKey, 0));
  LoadMenuPicture();
  picSelect.visible = true;
  platform.Repaint();
  LoadSettings();
  for (plat::Toggle& opt : menu.optName) opt.visible = true;
  shellReady = -1;
}

void FrmMain::CenterLayers() {
  for (plat::Layer* layer : {&engine.picMain(), &picSelect, &picOptions, &picControls, &sheet.picStats(), &picTourney,
                              &progress.picProgress()})
    screen.Center(*layer);
  screen.Center(nameEntry.frmPlayer);
}

void FrmMain::ChangeResolution(int iWidth, int iHeight) {
  for (int i = 0; platform.EnumDisplayMode(i, displayMode); ++i) {
  }
  displayMode.width = iWidth;
  displayMode.height = iHeight;
  displayMode.bitsPerPixel = iColor;
  if (platform.ChangeDisplayMode(displayMode)) return;
  Message("Your Video Card can not switch resolutions on the Fly.  Please consult with the manufacturer for help "
          "obtaining newer drivers.",
          plat::MsgIcon::Warning);
  fullScreen = 0;
  plat::WriteSetting(ini, kSettings, kFullScreenKey, 0);
}

void FrmMain::chkFullScreen_MouseUp(int) {
  fullScreen = static_cast<std::int16_t>(options.chkFullScreen.Value());
  if (fullScreen != 0) {
    ChangeResolution(kFullWidth, kFullHeight);
    CenterLayers();
  } else if (LargeFonts()) {
    Message("Pellory requires a 'Small Font' video driver unless run in Full Screen Mode.\r\n"
            "Your current driver is not set to use Small Fonts at resolutions above VGA.\r\n"
            "The game will stay at this resolution.",
            plat::MsgIcon::Warning);
    fullScreen = 1;
    options.chkFullScreen.SetValue(1);
    return;
  } else {
    picOptions.visible = false;
    platform.Repaint();
    ChangeResolution(startWidth, startHeight);
    CenterLayers();
  }
  picOptions.visible = true;
  platform.Repaint();
  plat::WriteSetting(ini, kSettings, kFullScreenKey, static_cast<int>(fullScreen));
}

void FrmMain::Form_QueryUnload() {
  if (fullScreen != 0) ChangeResolution(startWidth, startHeight);
  ini.SavePending();  // a last try for what a full disk refused earlier
}

}  // namespace shell
