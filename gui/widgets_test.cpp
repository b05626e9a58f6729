// The widgets, driven through the Screen's routing with scripted input:
// which handlers run, in what order, and what the controls hold afterwards.
#include "gui/widgets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/testing/screen_test.h"
#include "platform/headless.h"
#include "formats/image_io.h"

namespace plat {
namespace {

class WidgetTest : public testing::ScreenTest {
 protected:
  WidgetTest() : ScreenTest("widgets") {
    layer_.visible = true;
    layer_.Canvas().Fill(Rgb(200, 190, 160));
    screen.AddLayer(layer_);
  }

  void Click(int x, int y, int button = kLeftButton) {
    platform.QueueClick(button, x, y);
    platform.DoEvents();
  }
  void Press(int x, int y) {
    platform.QueueMouseDown(kLeftButton, x, y);
    platform.DoEvents();
  }
  void Release(int x, int y) {
    platform.QueueMouseUp(kLeftButton, x, y);
    platform.DoEvents();
  }
  void Move(int x, int y) {
    platform.QueueMouseMove(x, y, kLeftButton);
    platform.DoEvents();
  }
  void KeyDown(int code) {
    platform.QueueKeyDown(code);
    platform.DoEvents();
  }
  void Type(std::string_view text) {
    platform.QueueText(text);
    platform.DoEvents();
  }

  Layer layer_{"layer", 640, 480};
};

// --- toggles -----------------------------------------------------------------

TEST_F(WidgetTest, CheckBoxFlipsOnLeftReleaseThenRunsMouseUpThenClick) {
  Toggle box(Toggle::Kind::Check);
  box.rect = {50, 60, 22, 22};
  box.onMouseUp = [&](int b, int, float, float) { log.push_back("up " + std::to_string(b) + " " + std::to_string(box.Value())); };
  box.onClick = [&] { log.push_back("click " + std::to_string(box.Value())); };
  layer_.Add(box);

  Click(55, 65);
  EXPECT_EQ(box.Value(), 1);
  Click(55, 65, kRightButton);  // any button's release is heard; only the left one changes it
  EXPECT_EQ(box.Value(), 1);
  Click(55, 65);
  EXPECT_EQ(box.Value(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"up 1 1", "click 1", "up 2 1", "up 1 0", "click 0"}));

  // A press on the box released elsewhere changes nothing and is not heard.
  log.clear();
  Press(55, 65);
  Release(300, 300);
  EXPECT_EQ(box.Value(), 0);
  EXPECT_TRUE(log.empty());

  // The program's setting runs no handler; a disabled box takes nothing.
  box.SetValue(1);
  box.enabled = false;
  Click(55, 65);
  EXPECT_EQ(box.Value(), 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTest, OptionButtonsAreExclusiveAndEachLeftClickIsHeard) {
  std::array<Toggle, 3> opt{Toggle(Toggle::Kind::Option), Toggle(Toggle::Kind::Option), Toggle(Toggle::Kind::Option)};
  ToggleGroup group;
  for (int i = 0; i < 3; ++i) {
    opt[i].rect = {230, 82 + 22 * i, 22, 22};
    opt[i].onClick = [this, i] { log.push_back("click " + std::to_string(i)); };
    group.Add(opt[i]);
    layer_.Add(opt[i]);
  }
  EXPECT_EQ(group.SelectedIndex(), -1);
  Click(240, 90 + 44);
  EXPECT_EQ(group.SelectedIndex(), 2);
  Click(240, 90);
  EXPECT_EQ(group.SelectedIndex(), 0);
  EXPECT_EQ(opt[2].Value(), 0);
  Click(240, 90);  // already chosen: still a click, still selected
  EXPECT_EQ(group.SelectedIndex(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"click 2", "click 0", "click 0"}));

  log.clear();
  opt[1].SetValue(1);  // the program's choice clears the others silently
  EXPECT_EQ(group.SelectedIndex(), 1);
  EXPECT_EQ(opt[0].Value(), 0);
  group.Select(-1);
  EXPECT_EQ(group.SelectedIndex(), -1);
  EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTest, TogglePicturesShowTheStateAndDimWhenDisabled) {
  const Surface plain(22, 22, Rgb(0, 0, 200)), pressed(22, 22, Rgb(200, 0, 0));
  Toggle box(Toggle::Kind::Check);
  box.rect = {10, 10, 22, 22};
  box.plainPicture = &plain;
  box.pressedPicture = &pressed;
  layer_.Add(box);
  EXPECT_EQ(platform.Compose().Get(20, 20), Rgb(0, 0, 200));
  box.SetValue(1);
  EXPECT_EQ(platform.Compose().Get(20, 20), Rgb(200, 0, 0));
  box.enabled = false;
  const Pixel dim = platform.Compose().Get(20, 20);
  EXPECT_NE(dim, Rgb(200, 0, 0));
  EXPECT_GT(GreenOf(dim), 50);  // blended toward the paper face
}

// --- scroll bars ---------------------------------------------------------------

TEST_F(WidgetTest, ScrollBarArrowsPagesThumbAndClamping) {
  ScrollBar bar(ScrollBar::Orientation::Horizontal);
  bar.rect = {100, 100, 200, 17};
  bar.SetRange(5, 80);
  bar.largeChange = 10;
  bar.SetValue(8);
  int changes = 0;
  bar.onChange = [&] { ++changes; };
  layer_.Add(bar);

  Click(105, 108);  // left arrow
  EXPECT_EQ(bar.Value(), 7);
  Click(295, 108);  // right arrow
  EXPECT_EQ(bar.Value(), 8);
  Click(250, 108);  // track right of the thumb: a page
  EXPECT_EQ(bar.Value(), 18);
  EXPECT_EQ(changes, 3);

  bar.SetValue(5);  // the program: no handler
  Click(105, 108);  // already at the minimum: no change, no handler
  EXPECT_EQ(bar.Value(), 5);
  EXPECT_EQ(changes, 3);
  bar.SetValue(500);
  EXPECT_EQ(bar.Value(), 80);

  // Dragging the thumb from the left end to the far right reaches the maximum.
  bar.SetValue(5);
  Press(100 + 17 + 3, 108);
  Move(400, 108);
  Release(400, 108);
  EXPECT_EQ(bar.Value(), 80);
}

TEST_F(WidgetTest, ShortScrollBarIsTwoArrowsAndAHeldArrowRepeats) {
  ScrollBar bar(ScrollBar::Orientation::Vertical);
  bar.rect = {244, 198, 17, 31};  // too short for a thumb
  bar.SetRange(0, 12);
  int changes = 0;
  bar.onChange = [&] { ++changes; };
  layer_.Add(bar);
  Click(250, 225);  // lower arrow
  EXPECT_EQ(bar.Value(), 1);
  Click(250, 200);  // upper arrow
  EXPECT_EQ(bar.Value(), 0);

  Press(250, 225);
  EXPECT_EQ(bar.Value(), 1);
  for (int i = 0; i < 60; ++i) bar.Tick(i * 0.02);  // 1.2 s held
  EXPECT_GT(bar.Value(), 5);
  EXPECT_LE(bar.Value(), 12);
  const int held = bar.Value();
  Release(250, 225);
  for (int i = 60; i < 80; ++i) bar.Tick(i * 0.02);
  EXPECT_EQ(bar.Value(), held);
  EXPECT_EQ(changes, 2 + held);
}

// --- drop-down lists -----------------------------------------------------------

TEST_F(WidgetTest, ComboOpensChoosesAndClosesOnAClickElsewhere) {
  Toggle under(Toggle::Kind::Check);  // lies where the open list will be
  under.rect = {50, 400, 22, 22};
  layer_.Add(under);
  ComboBox combo;
  combo.rect = {42, 368, 159, 21};
  combo.toolTip = "Change Game Artwork";
  for (const char* s : {"Summer", "Winter", "Autumn"}) combo.AddItem(s);
  combo.onClick = [&] { log.push_back("click " + std::to_string(combo.ListIndex())); };
  layer_.Add(combo);

  Click(100, 378);
  EXPECT_TRUE(combo.IsOpen());
  EXPECT_TRUE(combo.toolTip.empty());
  Click(60, 368 + 21 + 1 + 16 + 5);  // the second entry, over the check box
  EXPECT_FALSE(combo.IsOpen());
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(combo.Text(), "Winter");
  EXPECT_EQ(under.Value(), 0);
  EXPECT_EQ(combo.toolTip, "Change Game Artwork");

  Click(100, 378);
  Click(500, 50);  // elsewhere: closes; the click does not reach what is there
  EXPECT_FALSE(combo.IsOpen());
  Click(100, 378);
  Click(60, 368 + 21 + 1 + 5);  // the first entry
  EXPECT_EQ(log, (std::vector<std::string>{"click 1", "click 0"}));
  Click(100, 378);
  Click(100, 378);  // the box again: closes without a change
  EXPECT_FALSE(combo.IsOpen());
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(WidgetTest, ComboSelectionByTheProgramRunsClickAndMayRefillInside) {
  ComboBox combo;
  combo.rect = {226, 368, 193, 21};
  int calls = 0;
  combo.onClick = [&] {
    ++calls;
    if (calls == 1) {  // a handler that refills and selects again, as the player list does
      combo.Clear();
      for (const char* s : {"Ann", "Bob", "No Shooter", "No Shooter"}) combo.AddItem(s);
      combo.SetListIndex(1);
    }
  };
  layer_.Add(combo);
  for (const char* s : {"No Shooter", "Bob", "No Shooter", "No Shooter"}) combo.AddItem(s);
  combo.SetListIndex(1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(combo.Text(), "Bob");
  combo.SetListIndex(1);  // no change
  EXPECT_EQ(calls, 2);
  combo.Clear();  // no handler
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(calls, 2);
  combo.AddItem("Ann");
  combo.SetListIndex(7);  // beyond the list: none
  EXPECT_EQ(combo.ListIndex(), -1);
}

TEST_F(WidgetTest, ComboKeysStepTheSelectionAndTheListOpensUpwardNearTheBottom) {
  ComboBox combo;
  combo.rect = {42, 440, 159, 21};
  combo.listLimit = 480;
  for (const char* s : {"A", "B", "C", "D"}) combo.AddItem(s);
  combo.onClick = [&] { log.push_back(combo.Text()); };
  layer_.Add(combo);
  Click(100, 450);  // opens; takes the keyboard
  ASSERT_TRUE(combo.IsOpen());
  Click(60, 440 - 4 * 16 - 2 + 1 + 16 + 4);  // second entry of a list above the box
  EXPECT_EQ(combo.Text(), "B");
  KeyDown(key::kDown);
  KeyDown(key::kDown);
  KeyDown(key::kDown);  // stops at the last
  KeyDown(key::kUp);
  EXPECT_EQ(log, (std::vector<std::string>{"B", "C", "D", "C"}));
}

// --- text box ------------------------------------------------------------------

TEST_F(WidgetTest, TextBoxEditsWholeCharactersAndLeavesEnterToTheWindow) {
  TextBox box;
  box.rect = {10, 24, 245, 21};
  int changes = 0;
  box.onChange = [&] { ++changes; };
  layer_.Add(box);
  std::vector<int> windowKeys;
  screen.onKeyPress = [&](int c) { windowKeys.push_back(c); };
  Click(20, 30);  // takes the keyboard
  ASSERT_EQ(screen.Focus(), &box);

  Type("Zoë 名前\n");
  EXPECT_EQ(box.Text(), "Zoë 名前");
  EXPECT_EQ(box.CaretIndex(), 6);
  EXPECT_EQ(windowKeys.back(), key::kReturn);
  platform.QueueKeyPress(key::kBack);  // removes the whole of 前
  platform.DoEvents();
  EXPECT_EQ(box.Text(), "Zoë 名");
  KeyDown(key::kHome);
  KeyDown(key::kRight);
  KeyDown(key::kRight);
  KeyDown(key::kDelete);  // ë, both bytes
  EXPECT_EQ(box.Text(), "Zo 名");
  Type("e");
  EXPECT_EQ(box.Text(), "Zoe 名");
  KeyDown(key::kEnd);
  EXPECT_EQ(box.CaretIndex(), 5);
  EXPECT_EQ(changes, 6 + 1 + 1 + 1);  // six typed, Backspace, Delete, one more typed

  box.maxLength = 6;
  Type("xyz");
  EXPECT_EQ(box.Text(), "Zoe 名x");
  box.SetText("abc");
  EXPECT_EQ(box.CaretIndex(), 3);
}

TEST_F(WidgetTest, LongTextScrollsToKeepTheCaretInTheBox) {
  TextBox box;
  box.rect = {10, 24, 120, 21};
  box.backColor = kBlack;
  box.foreColor = kWhite;
  box.border = false;
  layer_.Add(box);
  Click(20, 30);
  Type(std::string(60, 'W'));
  const Surface& f = platform.Compose();
  // The caret (a white column) is inside the box near its right edge.
  int caretColumn = -1;
  for (int x = 130 - 1; x >= 10 && caretColumn < 0; --x) {
    bool column = true;
    for (int y = 30; y < 38; ++y) column = column && f.Get(x, y) == kWhite;
    if (column) caretColumn = x;
  }
  EXPECT_GT(caretColumn, 100);
  EXPECT_EQ(f.Get(131, 30), Rgb(200, 190, 160));  // nothing spills past the box
}

// A sampler of every widget, written for looking at.
TEST_F(WidgetTest, SamplerPicture) {
  Toggle check(Toggle::Kind::Check), option(Toggle::Kind::Option), named(Toggle::Kind::Option);
  check.rect = {20, 20, 22, 22};
  check.SetValue(1);
  option.rect = {20, 50, 22, 22};
  option.SetValue(1);
  named.rect = {20, 80, 190, 21};
  named.transparent = false;
  named.foreColor = kWhite;
  named.SetCaption("No Shooter");
  named.SetValue(1);
  ScrollBar v(ScrollBar::Orientation::Vertical), h(ScrollBar::Orientation::Horizontal), wide(ScrollBar::Orientation::Horizontal);
  v.rect = {244, 198, 17, 31};
  h.rect = {248, 274, 33, 17};
  wide.rect = {20, 120, 200, 17};
  wide.SetValue(40);
  ComboBox combo;
  combo.rect = {42, 368, 159, 21};
  combo.AddItem("High Summer");
  combo.AddItem("Frosty Winter");
  combo.SetListIndex(0);
  TextBox text;
  text.rect = {20, 160, 245, 21};
  text.SetText("Annie Oakley");
  Shape circle;
  circle.kind = Shape::Kind::Circle;
  circle.fillColor = Rgb(160, 160, 160);
  circle.borderColor = Rgb(200, 0, 0);
  circle.rect = {280, 188, 40, 40};
  for (Control* c : std::initializer_list<Control*>{&check, &option, &named, &v, &h, &wide, &text, &circle, &combo})
    layer_.Add(*c);
  Click(100, 378);
  const Surface& f = platform.Compose();
  Surface crop(640, 480);
  BlitCopy(crop, 0, 0, f, {0, 0, 640, 480});
  const std::filesystem::path dir = std::filesystem::path(PEL_BIN_DIR).parent_path() / "tests" / "shots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(SavePng((dir / "widgets.png").string(), crop));
  EXPECT_EQ(f.Get(300, 208), Rgb(160, 160, 160));
}

}  // namespace
}  // namespace plat
