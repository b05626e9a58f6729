// The opening: the title card as soon as the window is open, the set-up's
// pause while the rest of the artwork loads behind it, and the opening
// title. Any click, key or pad button ends every wait of it at once.
#include <algorithm>
#include <cmath>

#include "field/asset_names.h"
#include "layout/sheet_layout.h"
#include "platform/audio.h"
#include "formats/image_io.h"
#include "shell/frm_main.h"
#include "layout/picture_sizes.h"

namespace shell {

namespace {

namespace sheet = layout::sheet;

int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

// The window's client while the opening waits: the picture is the screen's
// and so is a close request, but a click, key or pad button only ends the
// opening; it never reaches a screen.
class IntroClient : public plat::WindowClient {
 public:
  IntroClient(plat::WindowClient& screen, bool& skipped) : screen_(screen), skipped_(skipped) {}
  void OnMouseDown(int, int, int, int) override { skipped_ = true; }
  void OnKeyDown(int, int) override { skipped_ = true; }
  void OnPadButton(plat::PadButton, bool down) override { skipped_ = skipped_ || down; }
  void OnPadConnection(bool connected) override { screen_.OnPadConnection(connected); }
  void OnCloseRequest() override { screen_.OnCloseRequest(); }
  void OnPaint(plat::Surface& frame) override { screen_.OnPaint(frame); }
  bool OnRepaint(plat::Surface& frame, plat::ChangedRects& changed) override {
    return screen_.OnRepaint(frame, changed);
  }

 private:
  plat::WindowClient& screen_;
  bool& skipped_;
};

}  // namespace

// The sprite sheet, with the play view's frame: all the title card needs.
void FrmMain::LoadTitleCardArt() {
  if (engine.LoadArt()) return;
  plat::Surface probe;
  if (!plat::LoadBmp(folders_.data + fld::kSpriteSheet, probe, layout::kSheetWidth, layout::kSheetHeight))
    missing_.insert(fld::kSpriteSheet);
  if (!plat::LoadBmp(folders_.data + fld::kPlayViewFrame, probe, layout::kScreenWidth, layout::kScreenHeight))
    missing_.insert(fld::kPlayViewFrame);
}

// The first picture of the opening title, on the window's black, ready for
// the window to show the moment it opens (before anything else is loaded).
// Without the sheet the window stays black.
void FrmMain::ShowTitleCard() {
  LoadTitleCardArt();
  const plat::Size window = plat::kPictureSize;
  picIntro.SetPicture(plat::Surface(window.width, window.height));
  picIntro.left = picIntro.top = 0;
  picIntro.visible = true;
  plat::BlitCopy(picIntro.Canvas(), Nearest(window.width / 2.0 - 115), Nearest(window.height / 2.0 - 46),
                 engine.picArt(), sheet::kOpeningLogo);
}

// Waits `seconds` with the opening's client, unless the opening was ended.
void FrmMain::IntroWait(double seconds) {
  IntroClient client(screen, introSkipped_);
  platform.SetClient(&client);
  const double start = platform.Clock();
  for (double left = seconds; left > 0 && !introSkipped_ && !closing; left = seconds - (platform.Clock() - start))
    platform.WaitEvents(std::min(left, 0.02));
  platform.SetClient(&screen);
}

// The title card shows already (ShowTitleCard); the call, the shot and the
// title picture follow it. Ended early, its sound stops with it.
void FrmMain::PlayIntro() {
  const plat::Size window = platform.WindowSize();
  if (!introSkipped_ && !closing) {
    PlaySoundFile(fld::kIntroCallWav, plat::SoundGroup::Voices);
    IntroWait(1.5);
  }
  if (!introSkipped_ && !closing) {
    picIntro.Cls();
    PlaySoundFile(fld::kShotWav, plat::SoundGroup::Effects);
    plat::BlitCopy(picIntro.Canvas(), Nearest(window.width / 2.0 - 153), Nearest(window.height / 2.0 - 105),
                   engine.picArt(), sheet::kTitlePicture);
    platform.Repaint();
    IntroWait(2.0);
  }
  if (introSkipped_) platform.Sound().Stop();
  picIntro.visible = false;
  picIntro.SetPicture(plat::Surface(1, 1));  // nothing of the window's size kept
}

}  // namespace shell
