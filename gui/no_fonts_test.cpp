// Text with every font file unfindable: a message box still shows its words
// in the fallback bitmap face, and whatever cannot be drawn is written to
// the standard error. Each case runs in a child killed after 20 s.
#include <gtest/gtest.h>

#include <string>

#include "raster/bitmap_face.h"
#include "gui/message_box_view.h"
#include "testing/failing_disk.h"
#include "testing/test_files.h"
#include "platform/text.h"

namespace plat {
namespace {

// A face of solid blocks of ink, 12 x 10 in cells of 14 x 10 (as wide as
// the sheet's capitals), one per character.
constexpr int kCellW = 14, kInkW = 12, kCellH = 10;
struct BlockFace {
  BlockFace() : glyphs(BitmapFace::kCells * kCellW, kCellH, Rgb(250, 250, 240)) {
    for (int i = 0; i < BitmapFace::kCells; ++i) {
      face.cells[static_cast<std::size_t>(i)] = Rect{i * kCellW, 0, kCellW, kCellH};
      FillRect(glyphs, Rect{i * kCellW + 1, 0, kInkW, kCellH}, Rgb(20, 20, 30));
    }
  }
  Surface glyphs;
  BitmapFace face;
};

// How many pixels of the box's text colour its body (between the title bar
// and the buttons) shows.
int TextPixels(const MessageBoxView& view, const Surface& frame) {
  const Rect b = view.Box(), t = view.TitleBar();
  int n = 0;
  for (int y = t.y + t.h; y < view.ButtonRect(0).y; ++y)
    for (int x = b.x; x < b.x + b.w; ++x) n += frame.Get(x, y) == kMessageBoxColors.text;
  return n;
}

// Runs `check` in a watched child with a renderer that finds no fonts.
void WithoutFonts(const std::function<std::string(TextRenderer&)>& check) {
  const testing::TestFolder empty("pellory-no-fonts");
  const safety::Outcome out = safety::InWatchedChild(20, false, [&] {
    TextRenderer text({empty.Dir()});
    return text.Ok() ? std::string("a font was found") : check(text);
  });
  ASSERT_TRUE(out.ran) << out.report;
  EXPECT_EQ(out.report, "");
}

const MessageBox kBox{"Save changes to Meadow?", "Pellory", MsgButtons::YesNo, MsgIcon::None, 0};

TEST(NoFonts, ABoxShowsItsWordsInTheFallbackFace) {
  WithoutFonts([](TextRenderer& text) -> std::string {
    const BlockFace blocks;
    text.SetFallbackFace(blocks.glyphs, blocks.face);
    MessageBoxView view(kBox, text, kPictureSize);
    Surface frame(640, 480, kBlack);
    view.Paint(frame);
    // "Save changes to Meadow" is 19 cells of ink.
    const int shown = TextPixels(view, frame);
    if (shown != 19 * kInkW * kCellH) return "the body shows " + std::to_string(shown) + " pixels of text";
    if (text.MeasureWidth("ab c", TextStyle{}) != 3 * kCellW + 16) return "the face's widths are not used";
    if (text.LineHeight(TextStyle{FontFace::SerifBold, 40}) != kCellH) return "the face's height is not used";
    // A long text is broken into lines that fit the box in the wide face.
    const MessageBox longBox{"There was an error sending the page to your Printer.\r\n"
                             "Please check your Printer settings in Control Panel.",
                             "Pellory", MsgButtons::Ok, MsgIcon::Warning, 0};
    MessageBoxView wide(longBox, text, kPictureSize);
    for (const std::string& line : wide.Lines())
      if (text.MeasureWidth(line, TextStyle{}) > wide.Box().w - 2 * 12 - 26 - 12) return "too wide: " + line;
    return "";
  });
}

TEST(NoFonts, WhatCannotBeDrawnIsWrittenToTheStandardError) {
  WithoutFonts([](TextRenderer& text) -> std::string {
    ::testing::internal::CaptureStderr();
    MessageBoxView view(kBox, text, kPictureSize);
    Surface frame(640, 480, kBlack);
    view.Paint(frame);
    view.Paint(frame);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    if (TextPixels(view, frame) != 0) return "text drawn without a font or a face";
    if (errors.find("Pellory: Save changes to Meadow?\n") == std::string::npos) return "no box text in: " + errors;
    const std::size_t first = errors.find("no font to draw the text: Yes\n");
    if (first == std::string::npos) return "no caption in: " + errors;
    if (errors.find("no font to draw the text: Yes\n", first + 1) != std::string::npos)
      return "a text written twice: " + errors;
    return "";
  });
}

}  // namespace
}  // namespace plat
