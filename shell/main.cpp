// pellory: opens the game's window with the season's menu picture centred
// on the screen, until Escape or the close box.
#include <cstdio>
#include <memory>

#include "platform/image_io.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// The menu picture when there is one, else a dark screen with the name.
void PaintMenu(plat::Layer& menu, plat::TextRenderer& text) {
  plat::Surface picture;
  if (plat::LoadBmp("0m.bmp", picture, kWidth, kHeight)) {
    menu.SetPicture(picture);
    return;
  }
  menu.canvas.Fill(plat::Rgb(18, 32, 24));
  const plat::TextStyle style{plat::FontFace::SerifBold, 48};
  const int x = (kWidth - text.MeasureWidth("pellory", style)) / 2;
  const int y = (kHeight - text.LineHeight(style)) / 2;
  text.Draw(menu.canvas, x, y, "pellory", style, plat::Rgb(236, 218, 164));
}

}  // namespace

int main() {
  plat::MakeProgramFolderCurrent();
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  if (!platform->OpenWindow({plat::WindowKind::Game, "Pellory", 0, 0})) {
    std::fprintf(stderr, "pellory: cannot open a window on this display\n");
    return 1;
  }
  plat::Screen screen(*platform);
  platform->SetClient(&screen);
  plat::Layer menu("picSelect", kWidth, kHeight);
  PaintMenu(menu, platform->Text());
  screen.AddLayer(menu);
  screen.Center(menu);
  menu.visible = true;

  bool running = true;
  screen.onKeyDown = [&](int keyCode, int) {
    if (keyCode == plat::key::kEscape) running = false;
  };
  screen.onCloseRequest = [&] { running = false; };
  platform->Repaint();
  while (running) platform->WaitEvents(0.25);
  platform->SetClient(nullptr);
  return 0;
}
