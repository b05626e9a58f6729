// The game's main window on the headless platform, in a temporary program
// folder holding the generated artwork, sounds and fields of the build (or
// plain stand-ins where the build has none), with its own settings folder.
// Tests run the whole program with FrmMain::Run() and drive it from a
// script of steps that the platform runs at every yield.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "field/asset_names.h"
#include "formats/field_file.h"
#include "platform/headless.h"
#include "formats/image_io.h"
#include "testing/step_script.h"
#include "testing/test_files.h"
#include "shell/frm_main_test_access.h"
#include "layout/picture_sizes.h"

namespace shell::testing {

namespace fs = std::filesystem;

using plat::testing::ReadFile;
using plat::testing::Script;
using plat::testing::WaveBytes;
using plat::testing::WriteFile;

// One field trap straight up from the middle of the default view, so that a
// shot with the aim at the centre meets the clay on its way up.
inline fld::FieldData StraightUpField() {
  fld::FieldData f;
  f.caption = "Field 1 - Test";
  f.trapCount = 1;
  f.traps[0] = {792, 700, 0, 12, 690, 2, 0};
  return f;
}

// Parts of the play view's frame that show around the field, layer pixels.
struct ArtRegion {
  const char* name;
  plat::Rect rect;
};
inline constexpr ArtRegion kPlayViewRegions[] = {
    {"left edge", {0, 26, 16, 348}},   {"right edge", {624, 26, 16, 348}}, {"title", {6, 3, 110, 22}},
    {"score panel", {70, 376, 562, 100}}, {"clay badge", {14, 404, 44, 44}},
};

// The shot point lies this far below the view's top with the aim at the
// centre; world px.
inline constexpr float kShotPointDown = 196;

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() : root_(MakeFolder()), folder_(root_ + "bin/") {
    fs::create_directories(folder_);
    fs::create_directories(root_ + "config");
    setenv("XDG_CONFIG_HOME", (root_ + "config").c_str(), 1);
    FillProgramFolder();
  }
  ~ShellTest() override {
    frm_.reset();
    platform_.reset();
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(root_, ec);
  }

  // The user's data folder, made by the tests that put files there.
  std::string UserFolder() const { return root_ + "user data/pellory/"; }

  // Creates the platform and the main window; call once per test, after
  // writing any settings.
  void Start(plat::HeadlessPlatform::Options options = {}) {
    platform_ = std::make_unique<plat::HeadlessPlatform>(options);
    frm_ = std::make_unique<TestFrmMain>(*platform_, plat::Folders(folder_, folder_, UserFolder()), SettingsPath(),
                                     12345);
    platform_->SetYieldHook([this] { script_.Run(); });
    platform_->SetYieldLimit(40000);
  }
  // Runs the program to its end; false when the script did not finish.
  bool RunProgram() {
    frm_->Run();
    return script_.Done();
  }

  std::string SettingsPath() const { return root_ + "config/pellory/pellory.ini"; }
  void WriteSettings(const std::string& text) {
    fs::create_directories(root_ + "config/pellory");
    std::string crlf;
    for (char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    WriteFile(SettingsPath(), crlf);
  }
  std::string Settings() const { return ReadFile(SettingsPath()); }
  // One stored value as the game reads it.
  std::string Stored(std::string_view section, std::string_view key) const {
    return plat::IniStore(SettingsPath()).ReadString(section, key, "(absent)");
  }
  // A settings file with one named player who may shoot Singles.
  void WriteReadyPlayer(const std::string& extraPlayerKeys = "") {
    WriteSettings("[Settings]\nPairs4=1\nRound Size=50\nSeason=0\n[Player0]\nName=Annie\nGun=8\nSkill=0\nChoke=20\n" +
                  extraPlayerKeys);
  }

  // --- input --------------------------------------------------------------
  plat::Point At(const plat::Layer& layer, const plat::Control& c) const {
    return {layer.left + c.rect.x + c.rect.w / 2, layer.top + c.rect.y + c.rect.h / 2};
  }
  void ClickOn(const plat::Layer& layer, const plat::Control& c, int button = plat::kLeftButton) {
    const plat::Point p = At(layer, c);
    platform_->QueueClick(button, p.x, p.y);
  }
  void MoveOver(const plat::Layer& layer, const plat::Control& c) {
    const plat::Point p = At(layer, c);
    platform_->QueueMouseMove(p.x, p.y);
  }
  void MenuClick(int area) { ClickOn(frm_->picSelect, frm_->menu.lblMain[static_cast<std::size_t>(area)]); }
  void Exit() { MenuClick(6); }
  void Escape() { platform_->QueueKeyDown(plat::key::kEscape); }

  // --- what happened ------------------------------------------------------
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& r : platform_->MessageBoxes()) texts.push_back(r.box.text);
    return texts;
  }
  bool BoxShown(std::string_view text) const {
    for (const auto& r : platform_->MessageBoxes())
      if (r.box.text == text) return true;
    return false;
  }
  int Started(const std::string& name) const {
    int n = 0;
    for (const auto& r : platform_->Sounds()) n += r.what == plat::SoundRecord::What::Started && r.name == name;
    return n;
  }
  // Menu idle: set-up over, the menu showing, nothing modal.
  bool AtMenu() const {
    return frm_->shellReady == -1 && frm_->picSelect.visible && frm_->screen.Modal() == nullptr;
  }
  bool AtOptions() const { return frm_->picOptions.visible && frm_->screen.Modal() == nullptr; }
  bool AtTourney() const { return frm_->picTourney.visible && frm_->screen.Modal() == nullptr; }
  bool AtSheet() const { return frm_->sheet.picStats().visible && frm_->screen.Modal() == nullptr; }
  bool NameEntryOpen() const { return frm_->nameEntry.open; }

  // --- play ---------------------------------------------------------------
  play::PlayState& ps() { return frm_->ps(); }
  plat::Layer& picMain() { return frm_->engine.picMain(); }
  play::PlayLabels& labels() { return frm_->engine.Labels(); }
  // Play on, nothing called yet, the first clay on its trap.
  bool ReadyForCall() {
    return ps().playActive == play::kTrue && ps().presentationStage == 0 && ps().clay[0].state == play::kLoaded;
  }
  // `c` in flight within `tolerance` world px of the shot point (the recoil
  // of an earlier shot has moved the view up since).
  bool AtShotPoint(const play::ClayState& c, float tolerance) {
    return c.state == play::kInFlight && std::abs(c.y + 3 - (ps().scrollY + kShotPointDown)) < tolerance;
  }
  bool ClayNearShot() { return AtShotPoint(ps().clay[0], 8); }
  // Any clay at the shot point.
  bool ClayAtShotPoint(float tolerance) {
    for (const play::ClayState& c : ps().clay)
      if (AtShotPoint(c, tolerance)) return true;
    return false;
  }
  // A click of `button` where the pointer is.
  void Click(int button) {
    const plat::Point p = platform_->GetCursorPos();
    platform_->QueueClick(button, p.x, p.y);
  }
  // Call, mount, and fire either at the clay or at once (a miss).
  void AddPresentation(const std::string& name, bool hit) {
    script_.Add(name + ": call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
    script_.Add(name + ": mount", [this] { return ps().clay[0].state == play::kInFlight; },
                [this] { Click(plat::kRightButton); });
    script_.Add(name + ": fire", [this, hit] { return ps().gunDown == 0 && (!hit || ClayNearShot()); },
                [this] { Click(plat::kLeftButton); });
  }

  // The share of the pixels of `region` (layer pixels) that the composed
  // picture shows as `art` (the layer's artwork, its size) has them, leaving
  // out those under the layer's visible controls, which draw there; 0..1.
  double LooksLikeArt(const plat::Layer& layer, const plat::Surface& art, const plat::Rect& region) {
    const plat::Surface& f = platform_->Compose();
    long same = 0, all = 0;
    for (int y = region.y; y < region.y + region.h; ++y)
      for (int x = region.x; x < region.x + region.w; ++x) {
        bool covered = false;
        for (const plat::Control* c : layer.controls)
          covered = covered || (c->visible && x >= c->rect.x && x < c->rect.x + c->rect.w && y >= c->rect.y &&
                                y < c->rect.y + c->rect.h);
        if (covered) continue;
        ++all;
        same += f.Get(layer.left + x, layer.top + y) == art.Get(x, y);
      }
    return all ? static_cast<double>(same) / static_cast<double>(all) : 0;
  }
  // A picture of the program folder, as the game loads it.
  plat::Surface Artwork(const std::string& name) const {
    plat::Surface s;
    EXPECT_TRUE(plat::LoadBmp(folder_ + name, s)) << name;
    return s;
  }
  // Which of kPlayViewRegions the composed picture does not show as the
  // play view's artwork has them (blank when all do).
  std::string PlayViewRegionsUnlike() {
    const plat::Surface art = Artwork("playview.bmp");
    std::string unlike;
    for (const ArtRegion& r : kPlayViewRegions) {
      const double share = LooksLikeArt(frm_->engine.picMain(), art, r.rect);
      if (share < 0.98) unlike += std::string(r.name) + " (" + std::to_string(share) + ") ";
    }
    return unlike;
  }
  // Fields 2 to 5 of the first season beside field 1: the build's pictures,
  // each with one trap throwing straight up past the shot point.
  void FiveFields() {
    for (int field = 2; field <= 5; ++field) {
      const std::string name = "0f" + std::to_string(field) + ".bmp";
      std::error_code ec;
      if (!fs::copy_file(fs::path(PEL_BIN_DIR) / name, folder_ + name, fs::copy_options::overwrite_existing, ec))
        plat::SaveBmp(folder_ + name, plat::Surface(1600, 800, plat::Rgb(90, 140, 60)));
      fld::FieldData f = StraightUpField();
      f.caption = "Field " + std::to_string(field) + " - Test";
      fld::WriteFieldFile(folder_ + "0f" + std::to_string(field) + ".fld", f);
    }
  }

  // Writes the part of the window a layer covers to a PNG for looking at.
  void Shot(const std::string& name, const plat::Layer& layer) {
    const plat::Surface& f = platform_->Compose();
    plat::Surface crop(layer.Width() + 2, layer.Height() + 2);
    plat::BlitCopy(crop, 0, 0, f, {layer.left - 1, layer.top - 1, layer.Width() + 2, layer.Height() + 2});
    const fs::path dir = fs::path(PEL_BIN_DIR).parent_path() / "tests" / "shots";
    fs::create_directories(dir);
    plat::SavePng((dir / (name + ".png")).string(), crop);
  }

  std::string root_;
  std::string folder_;
  std::unique_ptr<plat::HeadlessPlatform> platform_;
  std::unique_ptr<TestFrmMain> frm_;
  Script script_;

 private:
  static std::string MakeFolder() { return plat::testing::MakeTempFolder("shelltest"); }

  // The build's generated files where it has them; plain stand-ins for any
  // that are missing, so the tests never depend on the artwork's progress.
  void FillProgramFolder() {
    const fs::path built(PEL_BIN_DIR);
    for (const char* name : {"sprites.bmp", "playview.bmp", "options.bmp", "controls.bmp", "tourney.bmp", "stats.bmp", "player.bmp",
                             "check22.bmp", "check22_on.bmp", "option22.bmp", "option22_on.bmp", "check20.bmp",
                             "check20_on.bmp", "0m.bmp", "1m.bmp", "0s.txt", "1s.txt", "0f1.bmp", "pellory.html"})
      CopyOrMake(built, name);
    for (const char* name : {"s000.wav", "k001.wav", "t000.wav", "l1.wav", "b001.wav", "c000.wav", "c001.wav",
                             "c002.wav", "c010.wav", "c011.wav", "c012.wav", "over.wav", "r000.wav", "a1.wav",
                             "a2.wav"})
      if (!Copy(built, name)) WriteFile(folder_ + name, WaveBytes(0.05));
    fld::WriteFieldFile(folder_ + "0f1.fld", StraightUpField());
    WriteFile(folder_ + "fieldsmith", "#!/bin/sh\n");
  }
  bool Copy(const fs::path& from, const std::string& name) {
    std::error_code ec;
    return fs::copy_file(from / name, folder_ + name, fs::copy_options::overwrite_existing, ec);
  }
  void CopyOrMake(const fs::path& from, const std::string& name) {
    if (Copy(from, name)) return;
    const std::string path = folder_ + name;
    if (name.ends_with("s.txt")) return WriteFile(path, name[0] == '0' ? "High Summer\r\n" : "Frosty Winter\r\n");
    if (name.ends_with(".html")) return WriteFile(path, "<html></html>");
    plat::Size size{layout::kScreenWidth, layout::kScreenHeight};
    if (name == "sprites.bmp") size = {layout::kSheetWidth, layout::kSheetHeight};
    if (name == "tourney.bmp" || name == "stats.bmp") size = {611, 419};
    if (name == "player.bmp") size = {340, 60};
    if (name.starts_with("check22") || name.starts_with("option22")) size = {22, 22};
    if (name.starts_with("check20")) size = {20, 20};
    if (name == "0f1.bmp") size = {1600, 800};
    const plat::Pixel fill = name.find("_on") != std::string::npos ? plat::Rgb(200, 40, 40) : plat::Rgb(230, 220, 190);
    plat::SaveBmp(path, plat::Surface(size.width, size.height, fill));
  }
};

}  // namespace shell::testing
