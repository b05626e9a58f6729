// A play engine on the headless platform, in a temporary program folder
// with a synthetic field picture, a field file, a plain sprite sheet and
// tiny wave files of known lengths. Tests drive it with scripted input,
// usually from the yield hook, and read the state, the labels and the logs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "formats/field_file.h"
#include "platform/headless.h"
#include "formats/image_io.h"
#include "formats/ini_store.h"
#include "testing/step_script.h"
#include "testing/test_files.h"
#include "gui/ui.h"
#include "play/engine_test_access.h"
#include "layout/sheet_layout.h"
#include "layout/picture_sizes.h"

namespace play::testing {

using plat::testing::Script;
using plat::testing::WaveBytes;
using plat::testing::WriteFile;

// The world picture: a sky-to-ground gradient with a grid, so that where the
// view looks can be read off any pixel.
inline plat::Surface SyntheticField() {
  plat::Surface s(1600, 800);
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 1600; ++x) {
      const bool grid = x % 100 == 0 || y % 100 == 0;
      s.Set(x, y, grid ? plat::Rgb(40, 40, 40) : plat::Rgb(x / 8, 100 + y / 8, 255 - y / 4));
    }
  return s;
}

// A plain sheet: white masks keep the background, black images add
// nothing; the sprites this engine draws as masks alone (puff, chips, clay
// shadow) are black so they leave marks.
inline plat::Surface PlainSheet() {
  plat::Surface s(layout::kSheetWidth, layout::kSheetHeight, plat::kWhite);
  namespace sheet = layout::sheet;
  const int clayX = sheet::ClayColumn(0), clayY = sheet::ClayRow(0, 0);
  const plat::Rect clays{clayX, clayY, sheet::ClayColumn(sheet::kClayColours) - clayX,
                         sheet::ClayRow(sheet::kClaySpins, 0) - clayY};  // images and masks
  const plat::Rect puffs{sheet::PuffFrame(0).x, sheet::PuffFrame(0).y,
                         sheet::PuffFrame(sheet::kPuffFrames).x - sheet::PuffFrame(0).x, sheet::PuffFrame(0).h};
  plat::FillRect(s, sheet::kPost, plat::Rgb(120, 80, 40));
  plat::FillRect(s, sheet::kGun, plat::kBlack);
  plat::FillRect(s, clays, plat::kBlack);
  plat::FillRect(s, puffs, plat::kBlack);
  plat::FillRect(s, sheet::kWipeRow, plat::Rgb(10, 20, 30));
  return s;
}

// FNV-1a of a picture's pixels: two pictures alike to the pixel hash alike.
inline std::uint64_t PictureHash(const plat::Surface& s) {
  std::uint64_t h = 14695981039346656037ull;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      h ^= s.Row(y)[x];
      h *= 1099511628211ull;
    }
  return h;
}

// Four traps: 0 straight up from the middle of the default view, 1 a
// Crossing pair trap, 2 a Fur and Feather trap, 3 Going Away.
inline fld::FieldData TestField() {
  fld::FieldData f;
  f.caption = "Field 1 - Test";
  f.trapCount = 4;
  f.traps[0] = {792, 700, 0, 12, 690, 2, 0};
  f.traps[1] = {300, 600, 6, 10, 690, 2, 0};
  f.traps[2] = {900, 650, 3, 0, 690, 0, 1};
  f.traps[3] = {1200, 600, -5, 11, 690, 1, 0};
  return f;
}

class EngineTest : public ::testing::Test {
 protected:
  static play::EngineHooks MenuHooks(plat::Layer* menu) {
    play::EngineHooks hooks;
    hooks.menuLayer = menu;
    return hooks;
  }
  explicit EngineTest(const plat::HeadlessPlatform::Options& options = {})
      : folder_(MakeFolder()),
        platform_(options),
        ini_(folder_ + "pellory.ini"),
        screen_(platform_),
        engine_(platform_, screen_, ini_, plat::Folders(folder_, folder_, UserFolder()),
                MenuHooks(&menu_)) {
    platform_.OpenWindow({plat::WindowKind::Game, "Pellory", 0, 0});
    platform_.SetClient(&screen_);
    screen_.onKeyPress = [this](int c) { engine_.Form_KeyPress(c); };
    screen_.onKeyDown = [this](int k, int s) { engine_.Form_KeyDown(k, s); };
    screen_.onPadConnection = [this](bool connected) { engine_.Pad_Connection(connected); };
    screen_.onPadStick = [this](float x, float y) { engine_.Pad_Stick(x, y); };
    screen_.onPadButton = [this](plat::PadButton b, bool down) { engine_.Pad_Button(b, down); };
    screen_.AddLayer(menu_);
    menu_.visible = true;
    screen_.Center(engine_.picMain());
    screen_.Center(menu_);
    engine_.SetArt(PlainSheet(), plat::Surface(640, 480, plat::Rgb(60, 40, 20)));
    plat::SaveBmp(folder_ + "0f1.bmp", SyntheticField());
    fld::WriteFieldFile(folder_ + "0f1.fld", TestField());
    for (const char* name : {"s000.wav", "k001.wav", "t000.wav", "l1.wav", "b001.wav", "c000.wav", "c012.wav",
                             "r000.wav", "a1.wav", "a2.wav"})
      WriteFile(folder_ + name, WaveBytes(Seconds(name)));
    PlayState& ps = engine_.State();
    ps.allowedTypes = {0, 1, 1, 1, 1, 1};
    ps.Shooter().SetName("Tester");
    platform_.SetYieldHook([this] { script_.Run(); });
    platform_.SetYieldLimit(200000);
  }
  ~EngineTest() override { std::filesystem::remove_all(folder_); }
  // The user's data folder: made by the tests that put files there.
  std::string UserFolder() const { return folder_ + "user/"; }

  // Replaces the field file of field 1 with traps 0 .. traps.size() - 1.
  void WriteField(std::vector<fld::TrapRecord> traps) {
    fld::FieldData f;
    f.caption = "Field 1 - Test";
    f.trapCount = static_cast<std::int16_t>(traps.size());
    for (std::size_t i = 0; i < traps.size(); ++i) f.traps[i] = traps[i];
    fld::WriteFieldFile(folder_ + "0f1.fld", f);
  }
  // Only this kind may be drawn.
  void AllowOnly(int kind) {
    ps().allowedTypes = {};
    ps().allowedTypes[static_cast<std::size_t>(kind)] = 1;
  }

  // Known lengths: the shot rings long, the throw is short.
  static double Seconds(const std::string& name) {
    if (name == "s000.wav") return 0.5;
    if (name == "k001.wav") return 0.05;
    if (name == "t000.wav") return 0.3;
    if (name == "l1.wav") return 0.2;
    if (name == "b001.wav") return 0.1;
    if (name == "r000.wav") return 0.8;
    return 0.4;
  }

  static std::string MakeFolder() { return plat::testing::MakeTempFolder("playtest"); }

  // Window position of a point of picMain.
  int WinX(int x) { return engine_.picMain().left + x; }
  int WinY(int y) { return engine_.picMain().top + y; }
  void Move(int x, int y) { platform_.QueueMouseMove(WinX(x), WinY(y)); }
  void Click(int button) {
    const plat::Point p = platform_.GetCursorPos();
    platform_.QueueClick(button, p.x, p.y);
  }
  void Key(int character) { platform_.QueueKeyPress(character); }
  void Escape() { platform_.QueueKeyDown(plat::key::kEscape); }

  // Sound log entries of one kind for one name.
  int CountSounds(plat::SoundRecord::What what, const std::string& name) const {
    int n = 0;
    for (const auto& r : platform_.Sounds()) n += r.what == what && r.name == name;
    return n;
  }
  int Started(const std::string& name) const { return CountSounds(plat::SoundRecord::What::Started, name); }
  // Started, or dropped because another sound was still playing.
  int Asked(const std::string& name) const {
    return Started(name) + CountSounds(plat::SoundRecord::What::Dropped, name);
  }

  PlayState& ps() { return engine_.State(); }
  ShooterSlot& shooter() { return engine_.State().Shooter(); }
  const std::string& Caption(const plat::Label& l) const { return l.Caption(); }
  PlayLabels& labels() { return engine_.Labels(); }

  // Waiting for the call: the reload and the set-up are over (the kind
  // draw, which also yields, writes the kind after it).
  bool ReadyForCall() {
    return ps().playActive == kTrue && ps().presentationStage == 0 && ps().clay[0].state == kLoaded &&
           labels().lblFieldInfo[0].Caption() != "Setting Traps...";
  }

  std::string folder_;
  plat::HeadlessPlatform platform_;
  plat::IniStore ini_;
  plat::Screen screen_;
  plat::Layer menu_{"picSelect", layout::kScreenWidth, layout::kScreenHeight};
  TestEngine engine_;
  Script script_;
};

// Everything one run needs, on the fixture's program folder.
struct Rig {
  static plat::HeadlessPlatform::Options SmallScreen() {
    plat::HeadlessPlatform::Options o;
    o.screen = {layout::kScreenWidth, layout::kScreenHeight};
    return o;
  }
  explicit Rig(const std::string& folder)
      : platform(SmallScreen()), ini(folder + "replay.ini"), screen(platform), engine(platform, screen, ini, folder) {
    platform.OpenWindow({plat::WindowKind::Game, "Pellory", 0, 0});
    platform.SetClient(&screen);
    screen.onKeyPress = [this](int c) { engine.Form_KeyPress(c); };
    screen.onKeyDown = [this](int k, int s) { engine.Form_KeyDown(k, s); };
    screen.Center(engine.picMain());
    engine.SetArt(PlainSheet(), plat::Surface(layout::kScreenWidth, layout::kScreenHeight));
    engine.State().allowedTypes = {0, 1, 1, 1, 1, 1};
    engine.State().Shooter().choke = 20;
  }
  plat::HeadlessPlatform platform;
  plat::IniStore ini;
  plat::Screen screen;
  TestEngine engine;
};

}  // namespace play::testing
