// A score sheet on the headless platform over a synthetic sprite sheet whose
// glyph cells are each a unique pattern (so any wrong source, size or
// advance shows), a plain paper sheet picture, a settings file in a
// temporary folder and hooks that record what the sheet asks of the shell.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless.h"
#include "formats/wave.h"
#include "formats/ini_store.h"
#include "testing/test_files.h"
#include "gui/ui.h"
#include "play/engine.h"
#include "scoring/score_sheet.h"
#include "layout/picture_sizes.h"

namespace scoring::testing {

// Glyph cell (x, y) of row `row` (0 capitals, 1 small letters, 2 digits) and
// index k: every pixel differs from every pixel of every other cell.
inline plat::Pixel GlyphPixel(int row, int k, int x, int y) {
  return plat::Rgb(16 + row * 40 + k, 20 + x * 16, 20 + y * 16);
}

inline plat::Surface FontSheet() {
  plat::Surface s(layout::kSheetWidth, layout::kSheetHeight, plat::Rgb(200, 0, 200));
  const int rows[3] = {958, 972, 986};
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 26; ++k)
      for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) s.Set(80 + 14 * k + x, rows[row] + y, GlyphPixel(row, k, x, y));
  return s;
}

// Paper with a faint gradient, so a restored picture is told from a fill.
inline plat::Surface SheetPicture() {
  plat::Surface s(611, 419);
  for (int y = 0; y < 419; ++y)
    for (int x = 0; x < 611; ++x) s.Set(x, y, plat::Rgb(240, 230 - y % 7, 200 + x % 5));
  return s;
}

// What a glyph of `c` copies: (row, k, width); width 0 for none.
struct GlyphSource {
  int row = 0, k = 0, width = 0;
};
inline GlyphSource SourceOf(char c) {
  if (c >= 'A' && c <= 'Z') return {0, c - 'A', 14};
  if (c >= 'a' && c <= 'z') return {1, c - 'a', 12};
  if (c >= '0' && c <= '9') return {2, c - '0', 14};
  return {};
}

// One expected glyph on the sheet: character and its top-left.
struct Placed {
  char c;
  int x, y;
};

// Places a text the way the sheet's font sets it, from a left edge: used to
// build the expectation from hand-written starting points.
inline std::vector<Placed> Set(std::string_view text, int x, int y) {
  std::vector<Placed> out;
  for (char c : text) {
    const GlyphSource g = SourceOf(c);
    if (c == ' ') x += 16;
    if (g.width == 0) continue;
    out.push_back({c, x, y});
    x += g.width;
  }
  return out;
}

// The picture with these glyphs painted into it from the synthetic font.
inline plat::Surface Expected(const plat::Surface& picture, const std::vector<Placed>& glyphs) {
  plat::Surface s = picture;
  for (const Placed& p : glyphs) {
    const GlyphSource g = SourceOf(p.c);
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < g.width; ++x) s.Set(p.x + x, p.y + y, GlyphPixel(g.row, g.k, x, y));
  }
  return s;
}

// The first pixel where two surfaces differ, for a readable failure.
inline std::string FirstDifference(const plat::Surface& a, const plat::Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Get(x, y) != b.Get(x, y)) return "first difference at " + std::to_string(x) + "," + std::to_string(y);
  return "same";
}

inline constexpr std::time_t kNow = 1709647387;  // 2024-03-05 14:03:07 UTC

class SheetTest : public ::testing::Test {
 protected:
  SheetTest()
      : folder_(MakeFolder()),
        ini_(folder_ + "pellory.ini"),
        screen_(platform_),
        engine_(platform_, screen_, ini_, folder_),
        sheet_(platform_, screen_, ini_, engine_.State(), engine_.picArt(), plat::Folders(folder_), Hooks()) {
    platform_.OpenWindow({plat::WindowKind::Game, "Pellory", 0, 0});
    platform_.SetClient(&screen_);
    engine_.SetArt(FontSheet(), plat::Surface(layout::kScreenWidth, layout::kScreenHeight));
    sheet_.picStats().SetPicture(SheetPicture());
    screen_.Center(sheet_.picStats());
    platform_.SetYieldLimit(100000);
    const std::vector<std::uint8_t> click = plat::MakeBeepWave();
    std::ofstream(folder_ + "k001.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(click.data()), static_cast<std::streamsize>(click.size()));
  }
  ~SheetTest() override { std::filesystem::remove_all(folder_); }

  SheetHooks Hooks() {
    SheetHooks h;
    h.classCaptionChanged = [this](int slot, const std::string& caption) {
      events_.push_back("class " + std::to_string(slot) + " " + caption);
    };
    h.tourneyTicked = [this] { return ticked_; };
    h.backToMenu = [this] { events_.push_back("menu"); };
    h.wallClock = [] { return kNow; };
    return h;
  }

  static std::string MakeFolder() { return plat::testing::MakeTempFolder("scoring"); }

  play::ShooterSlot& Slot(int r) { return engine_.State().shooters[static_cast<std::size_t>(r)]; }
  const plat::Surface& Canvas() { return sheet_.picStats().Pixels(); }

  // Shows the sheet as its callers do.
  void Show() {
    sheet_.picStats().persistent = true;
    sheet_.picStats().visible = true;
  }

  // A left click on a click area of picStats, through the window.
  void Press(const plat::Label& label) {
    const plat::Layer& l = sheet_.picStats();
    platform_.QueueClick(plat::kLeftButton, l.left + label.rect.x + label.rect.w / 2,
                         l.top + label.rect.y + label.rect.h / 2);
    platform_.DoEvents();
  }

  int Clicks() const {
    int n = 0;
    for (const auto& s : platform_.Sounds()) n += s.what == plat::SoundRecord::What::Started && s.name == "k001.wav";
    return n;
  }

  std::string folder_;
  plat::HeadlessPlatform platform_;
  plat::IniStore ini_;
  plat::Screen screen_;
  play::Engine engine_;
  ScoreSheet sheet_;
  std::array<bool, 4> ticked_{};
  std::vector<std::string> events_;
};

}  // namespace scoring::testing
