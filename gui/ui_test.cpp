// The Screen's routing of mouse and keys to layers and controls (topmost
// target, capture, click, modal layers, key preview and focus) and its tool
// tips, driven through the headless backend's event queue.
#include "gui/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/text_wrap.h"
#include "gui/testing/screen_test.h"
#include "platform/headless.h"

namespace plat {
namespace {

using testing::Log;

std::string Entry(const std::string& who, const char* what, int button, float x, float y) {
  return who + " " + what + " " + std::to_string(button) + " " + std::to_string(static_cast<int>(x)) + "," +
         std::to_string(static_cast<int>(y));
}

// A control that logs what reaches it; it takes focus like a text box.
class Probe : public Control {
 public:
  Probe(std::string name, Rect r, Log& log, bool focusable = false)
      : name_(std::move(name)), log_(log), focusable_(focusable) {
    rect = r;
    onMouseDown = [this](int b, int, float x, float y) { log_.push_back(Entry(name_, "down", b, x, y)); };
    onMouseMove = [this](int b, int, float x, float y) { log_.push_back(Entry(name_, "move", b, x, y)); };
    onMouseUp = [this](int b, int, float x, float y) { log_.push_back(Entry(name_, "up", b, x, y)); };
    onClick = [this] { log_.push_back(name_ + " click"); };
  }
  void KeyDown(int keyCode, int) override { log_.push_back(name_ + " keydown " + std::to_string(keyCode)); }
  void KeyPress(int c) override { log_.push_back(name_ + " press " + std::to_string(c)); }
  bool TakesFocus() const override { return focusable_; }

 private:
  std::string name_;
  Log& log_;
  bool focusable_;
};

void LogLayer(Layer& layer, Log& log) {
  const std::string n = layer.name;
  layer.onMouseDown = [&log, n](int b, int, float x, float y) { log.push_back(Entry(n, "down", b, x, y)); };
  layer.onMouseMove = [&log, n](int b, int, float x, float y) { log.push_back(Entry(n, "move", b, x, y)); };
  layer.onMouseUp = [&log, n](int b, int, float x, float y) { log.push_back(Entry(n, "up", b, x, y)); };
}

class ScreenRouting : public testing::ScreenTest {
 protected:
  ScreenRouting() : back("back", 640, 480), front("front", 200, 100) {
    back.left = 100, back.top = 50, back.visible = true;
    front.left = 300, front.top = 200, front.visible = true;
    LogLayer(back, log);
    LogLayer(front, log);
    back.Add(low);
    back.Add(high);
    front.Add(field);
    screen.AddLayer(back);
    screen.AddLayer(front);
    screen.onKeyDown = [this](int k, int) { log.push_back("form keydown " + std::to_string(k)); };
    screen.onKeyPress = [this](int c) { log.push_back("form press " + std::to_string(c)); };
  }

  Layer back;
  Layer front;
  Probe low{"low", {10, 10, 100, 100}, log};
  Probe high{"high", {50, 50, 100, 100}, log};  // over part of `low`
  Probe field{"field", {10, 10, 80, 20}, log, true};
};

TEST_F(ScreenRouting, TopmostVisibleTargetHearsTheMouseInItsOwnPixels) {
  const struct {
    int x, y;
    const char* expected;
  } cases[] = {
      {115, 65, "low down 1 5,5"},       // only `low` there
      {160, 110, "high down 1 10,10"},   // both: the later control is on top
      {305, 205, "front down 1 5,5"},    // the front layer over the back one
      {315, 215, "field down 1 5,5"},    // a control of the front layer
      {700, 500, "back down 1 600,450"}, // the layer itself where no control is
  };
  for (const auto& c : cases) {
    platform.QueueClick(kLeftButton, c.x, c.y);
    platform.DoEvents();
    const Log got = Take();
    const auto downs = std::count_if(got.begin(), got.end(),
                                     [](const std::string& e) { return e.find(" down ") != std::string::npos; });
    EXPECT_EQ(downs, 1) << c.expected;
    EXPECT_NE(std::find(got.begin(), got.end(), c.expected), got.end()) << c.expected;
  }
  // Outside every layer nothing hears it; a hidden layer is not there.
  platform.QueueClick(kLeftButton, 5, 5);
  front.visible = false;
  platform.QueueClick(kLeftButton, 315, 215);
  platform.DoEvents();
  const Log got = Take();
  EXPECT_TRUE(std::find(got.begin(), got.end(), "field down 1 5,5") == got.end());
  EXPECT_TRUE(std::find(got.begin(), got.end(), "back down 1 215,165") != got.end());
}

TEST_F(ScreenRouting, DisabledTargetsTakeNothingAndStillCoverWhatIsUnder) {
  high.enabled = false;
  platform.QueueClick(kLeftButton, 160, 110);
  back.enabled = false;
  platform.DoEvents();
  for (const std::string& e : Take()) EXPECT_EQ(e.find("low"), std::string::npos) << e;
  platform.QueueClick(kLeftButton, 115, 65);
  platform.DoEvents();
  EXPECT_TRUE(Take().empty());
}

TEST_F(ScreenRouting, PressCapturesUntilTheReleaseAndClickNeedsTheReleaseInside) {
  platform.QueueMouseMove(115, 65);
  platform.DoEvents();
  Take();
  platform.QueueMouseDown(kLeftButton, 115, 65);
  platform.QueueMouseMove(400, 300);  // far outside `low`
  platform.QueueMouseUp(kLeftButton, 400, 300);
  platform.QueueMouseDown(kLeftButton, 115, 65);
  platform.QueueMouseUp(kLeftButton, 116, 66);
  platform.QueueMouseDown(kRightButton, 115, 65);
  platform.QueueMouseUp(kRightButton, 115, 65);
  platform.DoEvents();
  const Log expected = {"low down 1 5,5", "low move 1 290,240", "low up 1 290,240",
                        "low move 0 5,5",  "low down 1 5,5",     "low move 1 6,6",     "low up 1 6,6",
                        "low click",       "low move 0 5,5",     "low down 2 5,5",     "low up 2 5,5"};
  EXPECT_EQ(Take(), expected);
}

// A right button held on the play view must not swallow a left click.
TEST_F(ScreenRouting, SecondButtonGoesToTheCapturedTargetAndCaptureLastsToTheLastRelease) {
  platform.QueueMouseMove(700, 500);
  platform.QueueMouseDown(kRightButton, 700, 500);
  platform.QueueMouseDown(kLeftButton, 700, 500);
  platform.QueueMouseUp(kRightButton, 700, 500);
  platform.QueueMouseMove(115, 65);  // over `low`, still captured by the layer
  platform.QueueMouseUp(kLeftButton, 115, 65);
  platform.QueueMouseMove(116, 66);
  platform.DoEvents();
  const Log expected = {"back move 0 600,450", "back down 2 600,450", "back down 1 600,450", "back up 2 600,450",
                        "back move 1 15,15",   "back up 1 15,15",     "low move 0 6,6"};
  EXPECT_EQ(Take(), expected);
}

TEST_F(ScreenRouting, ModalLayerTakesEveryEventUntilPopped) {
  Layer dialog("dialog", 100, 50);
  dialog.left = 500, dialog.top = 400;
  LogLayer(dialog, log);
  Probe box{"box", {10, 10, 50, 20}, log, true};
  dialog.Add(box);
  dialog.onKeyDown = [this](int k, int) { log.push_back("dialog keydown " + std::to_string(k)); };
  dialog.onKeyPress = [this](int c) { log.push_back("dialog press " + std::to_string(c)); };
  screen.SetFocus(&field);
  screen.PushModal(dialog);
  EXPECT_TRUE(dialog.visible);
  platform.QueueClick(kLeftButton, 115, 65);  // outside the dialog: nobody
  platform.QueueKeyDown(key::kEscape);
  platform.QueueKeyPress('a');
  platform.DoEvents();
  EXPECT_EQ(Take(), (Log{"dialog keydown 27", "dialog press 97"}));  // not the form, not `field`
  platform.QueueClick(kLeftButton, 515, 415);  // the dialog's box takes focus
  platform.QueueKeyPress('b');
  platform.DoEvents();
  const Log expected = {"box move 0 5,5", "box down 1 5,5", "box up 1 5,5", "box click", "dialog press 98",
                        "box press 98"};
  EXPECT_EQ(Take(), expected);
  screen.PopModal(dialog);
  EXPECT_FALSE(dialog.visible);
  EXPECT_EQ(screen.Focus(), nullptr);
  screen.SetFocus(&field);
  platform.QueueKeyPress('c');
  platform.QueueClick(kLeftButton, 115, 65);
  platform.DoEvents();
  const Log after = Take();
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ(after[0], "form press 99");
  EXPECT_EQ(after[1], "field press 99");
}

// The pad reaches the Screen's pad handlers only; a modal window keeps its
// buttons from them but never a connection or the stick.
TEST_F(ScreenRouting, PadGoesToItsHandlersAndAModalLayerHoldsOnlyItsButtons) {
  screen.onPadConnection = [this](bool c) { log.push_back("form pad " + std::to_string(c)); };
  screen.onPadStick = [this](float x, float) { log.push_back("form stick " + std::to_string(static_cast<int>(x))); };
  screen.onPadButton = [this](PadButton b, bool) { log.push_back("form button " + std::to_string(static_cast<int>(b))); };
  // Nothing here to move through with the pad, as on the play view.
  for (Control* c : {&low, &high, &field}) c->tabStop = false;
  Layer dialog("dialog", 100, 50);
  screen.SetFocus(&field);
  platform.QueuePadConnect();
  platform.QueuePadButton(PadButton::A, true);
  platform.DoEvents();
  EXPECT_EQ(Take(), (Log{"form pad 1", "form button 0"}));
  screen.PushModal(dialog);
  platform.QueuePadButton(PadButton::Start, true);
  platform.QueuePadAxis(PadAxis::LeftX, 1);
  platform.QueuePadDisconnect();
  platform.DoEvents();
  EXPECT_EQ(Take(), (Log{"form stick 1", "form pad 0"}));
  screen.PopModal(dialog);
}

TEST_F(ScreenRouting, KeyPreviewComesFirstAndFocusOnAHiddenScreenHearsNothing) {
  platform.QueueClick(kLeftButton, 315, 215);  // focus to the text field
  platform.DoEvents();
  EXPECT_EQ(screen.Focus(), &field);
  Take();
  platform.QueueKeyDown('Y');
  platform.QueueKeyPress('y');
  platform.DoEvents();
  EXPECT_EQ(Take(), (Log{"form keydown 89", "field keydown 89", "form press 121", "field press 121"}));
  front.visible = false;  // another screen is showing
  platform.QueueKeyPress('z');
  platform.DoEvents();
  EXPECT_EQ(Take(), (Log{"form press 122"}));
  front.visible = true;
  field.enabled = false;
  platform.QueueKeyPress('x');
  platform.DoEvents();
  EXPECT_EQ(Take(), (Log{"form press 120"}));
}

class ToolTips : public testing::ScreenTest {
 protected:
  ToolTips() : layer("picOptions", 640, 480) {
    layer.visible = true;
    layer.Canvas().Fill(Rgb(90, 90, 90));
    tipped.rect = {100, 100, 80, 20};
    tipped.toolTip = "Choke: a tighter pattern is harder to hit with";
    plain.rect = {300, 100, 80, 20};
    layer.Add(tipped);
    layer.Add(plain);
    screen.AddLayer(layer);
  }
  // Yields until `seconds` of the headless clock have passed.
  void Wait(double seconds) {
    const double until = platform.Clock() + seconds;
    while (platform.Clock() < until) platform.DoEvents();
  }

  Layer layer;
  Label tipped;
  Label plain;
};

TEST_F(ToolTips, ShowAfterTheDelayBesideThePointerAndGoWithIt) {
  screen.toolTipDelay = 0.5;
  platform.QueueMouseMove(110, 105);
  Wait(0.4);
  EXPECT_EQ(screen.ToolTipShowing(), "");
  Wait(0.15);
  EXPECT_EQ(screen.ToolTipShowing(), tipped.toolTip);
  const Surface& frame = platform.Compose();
  EXPECT_EQ(frame.Get(111, 126), Rgb(255, 255, 225));  // the box just below the pointer
  EXPECT_EQ(frame.Get(110, 125), kBlack);               // its border
  platform.QueueMouseMove(120, 108);  // moving on the same control keeps it
  Wait(0.05);
  EXPECT_EQ(screen.ToolTipShowing(), tipped.toolTip);
  platform.QueueMouseMove(310, 105);  // a control without a tip
  Wait(1);
  EXPECT_EQ(screen.ToolTipShowing(), "");
  EXPECT_EQ(platform.Compose().Get(311, 126), Rgb(90, 90, 90));
}

TEST_F(ToolTips, PressHidesTheTipAndAHiddenScreenShowsNone) {
  screen.toolTipDelay = 0.2;
  platform.QueueMouseMove(110, 105);
  Wait(0.3);
  ASSERT_EQ(screen.ToolTipShowing(), tipped.toolTip);
  platform.QueueClick(kLeftButton, 110, 105);
  Wait(1);
  EXPECT_EQ(screen.ToolTipShowing(), "");
  platform.QueueMouseMove(310, 105);
  platform.QueueMouseMove(111, 105);
  Wait(0.3);
  ASSERT_EQ(screen.ToolTipShowing(), tipped.toolTip);
  layer.visible = false;  // a key switched screens; the pointer did not move
  Wait(0.1);
  EXPECT_EQ(screen.ToolTipShowing(), "");
}

// Two buttons side by side at the foot of a sheet, as the tournament
// entry sheet's Cancel and Start: Cancel's tip, wherever the pointer rests
// on it, leaves Start in view.
TEST(ToolTipPlace, ATipCoversNoOtherButton) {
  HeadlessPlatform platform;
  platform.OpenWindow({WindowKind::Game, "Pellory", 0, 0});
  Screen screen(platform);
  platform.SetClient(&screen);
  screen.toolTipDelay = 0.1;
  Layer sheet("picTourney", 611, 419);
  sheet.visible = true;
  sheet.Canvas().Fill(Rgb(230, 220, 190));
  screen.AddLayer(sheet);
  screen.Center(sheet);
  Label cancel, start;
  cancel.rect = {356, 380, 89, 37};
  cancel.toolTip = "Cancel the Tournament";
  start.rect = {472, 380, 125, 35};
  start.toolTip = "Start the Tournament";
  sheet.Add(cancel);
  sheet.Add(start);
  const Rect startOnScreen{start.rect.x + sheet.left, start.rect.y + sheet.top, start.rect.w, start.rect.h};
  const Surface without = platform.Compose();
  const Point on[] = {{360, 382}, {440, 382}, {400, 398}, {443, 415}, {358, 415}};
  for (const Point& p : on) {
    platform.QueueMouseMove(p.x + sheet.left, p.y + sheet.top);
    const double until = platform.Clock() + 0.3;
    while (platform.Clock() < until) platform.DoEvents();
    ASSERT_EQ(screen.ToolTipShowing(), cancel.toolTip) << p.x << "," << p.y;
    const Surface& frame = platform.Compose();
    const Rect box = screen.ToolTipBox();
    EXPECT_TRUE(Intersection(box, startOnScreen).Empty()) << p.x << "," << p.y;
    EXPECT_LE(box.y + box.h, frame.Height());
    EXPECT_EQ(DifferingPart(frame, without, startOnScreen, {0, 0}).w, 0) << "Start shows whole at " << p.x;
    EXPECT_EQ(frame.Get(box.x + 1, box.y + 1), Rgb(255, 255, 225)) << "the tip is drawn where it says";
    platform.QueueMouseMove(5, 5);
    platform.DoEvents();
  }
}

TEST_F(ToolTips, ClosedAndDestroyedModalWindowLeavesNoTip) {
  screen.toolTipDelay = 0.2;
  auto dialog = std::make_unique<Layer>("frmName", 200, 100);
  auto button = std::make_unique<Label>();
  button->rect = {0, 0, 200, 100};
  button->toolTip = "Done";
  dialog->Add(*button);
  screen.PushModal(*dialog);
  platform.QueueMouseMove(50, 50);
  Wait(0.3);
  ASSERT_EQ(screen.ToolTipShowing(), "Done");
  screen.PopModal(*dialog);
  button.reset();
  dialog.reset();
  Wait(0.3);
  EXPECT_EQ(screen.ToolTipShowing(), "");
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// Rows of `s` within [top, bottom) that hold lit pixels.
int LitRows(const Surface& s, int top, int bottom) {
  int rows = 0;
  for (int y = top; y < bottom; ++y) {
    bool lit = false;
    for (int x = 0; x < s.Width(); ++x) lit = lit || s.Get(x, y) != kBlack;
    rows += lit;
  }
  return rows;
}

// Lines of at most `width` characters, as a label wraps them.
std::vector<std::string> WrapLines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  for (std::string_view line : plat::WrapLines(text, kLabelWrap, [width](std::string_view s) { return s.size() <= width; }))
    lines.emplace_back(line);
  return lines;
}

TEST(LabelWrap, BreaksAtTheLastBlankThatFitsAndKeepsANumberWithItsWord) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(WrapLines("Over 3", 14), (Lines{"Over 3"}));
  EXPECT_EQ(WrapLines("Right on it: pattern too tight?", 14), (Lines{"Right on it:", "pattern too", "tight?"}));
  EXPECT_EQ(WrapLines("Behind 27, low 22", 14), (Lines{"Behind 27,", "low 22"}));
  EXPECT_EQ(WrapLines("Behind 2, low 1", 14), (Lines{"Behind 2,", "low 1"}));
  EXPECT_EQ(WrapLines("Over 33", 5), (Lines{"Over", "33"})) << "the blank before the number is the only one";
  EXPECT_EQ(WrapLines("In front 12", 8), (Lines{"In", "front 12"}));
  EXPECT_EQ(WrapLines("Overlongword x", 5), (Lines{"Overlongword", "x"}));
}

TEST(LabelWrap, LongCaptionBreaksAtBlanksOnlyWhenAsked) {
  HeadlessPlatform platform;
  ASSERT_TRUE(platform.Text().Ok());
  const TextStyle style{FontFace::Sans, 12};
  const int line = platform.Text().LineHeight(style);
  for (const bool wrap : {false, true}) {
    Label label;
    label.rect = {0, 0, 100, 3 * line};
    label.foreColor = kWhite;
    label.wordWrap = wrap;
    label.SetStyle(style);
    label.SetCaption("Right on it: pattern too tight?");
    Surface frame(200, 3 * line);
    label.Paint(frame, 0, 0, platform.Text());
    // Nothing is drawn past the label's width either way.
    for (int y = 0; y < frame.Height(); ++y) EXPECT_EQ(frame.Get(150, y), kBlack);
    // The second line's band (a rendered run can reach a row past the line height).
    EXPECT_EQ(LitRows(frame, line + 2, 2 * line) > 0, wrap) << "wrap " << wrap;
    // A short caption stays on one line.
    label.SetCaption("Over 3");
    Surface shortFrame(200, 3 * line);
    label.Paint(shortFrame, 0, 0, platform.Text());
    EXPECT_GT(LitRows(shortFrame, 0, line), 0);
    EXPECT_EQ(LitRows(shortFrame, line + 2, 3 * line), 0);
  }
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// Composing starts at the topmost layer that covers the whole frame; what
// shows must be what painting every layer bottom to top would show, with
// modal layers last whatever their place in the list.
TEST(ScreenCompose, ShowsWhatPaintingEveryLayerInOrderWouldShow) {
  struct Case {
    const char* name;
    bool fullVisible, smallVisible, modalFull;
    Pixel atCorner, atSmall;  // at (0, 0) and inside the small layer
  };
  const Pixel bg = Rgb(1, 2, 3), full = Rgb(200, 0, 0), small = Rgb(0, 200, 0), modal = Rgb(0, 0, 200);
  const Case cases[] = {
      {"small over a covering layer", true, true, false, full, small},
      {"covering layer hidden", false, true, false, bg, small},
      {"nothing but the background", false, false, false, bg, bg},
      {"a covering modal hides all", true, true, true, modal, modal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessPlatform platform;
    Screen screen(platform);
    screen.background = bg;
    Layer smallLayer("small", 50, 50), fullLayer("full", 640, 480), modalLayer("modal", 640, 480);
    smallLayer.Canvas().Fill(small);
    fullLayer.Canvas().Fill(full);
    modalLayer.Canvas().Fill(modal);
    smallLayer.left = smallLayer.top = 100;
    smallLayer.visible = c.smallVisible;
    fullLayer.visible = c.fullVisible;
    modalLayer.visible = c.modalFull;
    screen.AddLayer(modalLayer);  // first in the list, yet painted last when pushed
    screen.AddLayer(fullLayer);
    screen.AddLayer(smallLayer);
    if (c.modalFull) screen.PushModal(modalLayer);
    Surface frame(640, 480, Rgb(9, 9, 9));  // stale content must not show
    screen.OnPaint(frame);
    EXPECT_EQ(frame.Get(0, 0), c.atCorner);
    EXPECT_EQ(frame.Get(120, 120), c.atSmall);
  }
}

// A layer hidden under a wipe and shown anew shows its picture again, and
// the screen repaints all of it; the picture outlives any drawing over it.
TEST(LayerShowAnew, ShowsThePictureAgainOverWhatWasDrawn) {
  HeadlessPlatform platform;
  Screen screen(platform);
  Layer layer("view", 640, 480);
  Surface picture(640, 480, Rgb(90, 60, 30));
  picture.Set(5, 5, Rgb(250, 200, 40));
  layer.SetPicture(picture);
  screen.AddLayer(layer);
  layer.visible = true;
  Surface frame(640, 480);
  screen.OnPaint(frame);
  layer.TakeChanges();
  for (int y = 0; y < 480; y += 5) {  // a wipe's rows
    const Rect row{0, y, 640, 1};
    FillRect(layer.CanvasFor(row), row, kBlack);
  }
  ASSERT_EQ(layer.Pixels().Get(5, 5), kBlack);
  layer.visible = false;
  layer.ShowAnew();
  EXPECT_TRUE(layer.visible);
  EXPECT_EQ(layer.TakeChanges(), (Rect{0, 0, 640, 480}));
  screen.OnPaint(frame);
  EXPECT_EQ(frame.Get(0, 0), Rgb(90, 60, 30));
  EXPECT_EQ(frame.Get(5, 5), Rgb(250, 200, 40));
  EXPECT_EQ(frame.Get(639, 475), Rgb(90, 60, 30));
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// A repaint of only what changed leaves the frame as a whole paint would
// and names every place it changed; what it cannot follow (a second layer,
// a control that is not a label, a tool tip) gets a whole paint.
TEST(ScreenRepaint, ChangesWhatChangedAndMatchesAWholePaint) {
  struct Fixture {
    HeadlessPlatform platform;
    Screen screen{platform};
    Layer main{"main", 640, 480}, other{"other", 40, 40};
    Label a, b, c;
    Control plain;
    Fixture() {
      Surface art(640, 480);
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) art.Set(x, y, Rgb(x / 3, y / 2, (x ^ y) & 255));
      main.SetPicture(art);
      main.visible = true;
      a.rect = {10, 10, 100, 20};
      a.SetCaption("Annie");
      a.foreColor = kWhite;
      b.rect = {60, 15, 100, 20};  // over a part of `a`
      b.transparent = false;
      b.backColor = Rgb(20, 20, 90);
      b.SetCaption("Oakley");
      c.rect = {300, 400, 100, 20};
      c.SetCaption("12");
      for (Label* l : {&a, &b, &c}) main.Add(*l);
      screen.AddLayer(main);
      screen.AddLayer(other);
    }
  };
  struct Case {
    const char* name;
    std::function<void(Fixture&)> change;
    bool partial;
  };
  const Case cases[] = {
      {"nothing", [](Fixture&) {}, true},
      {"a part of the canvas", [](Fixture& f) { FillRect(f.main.CanvasFor({200, 100, 50, 50}), {200, 100, 50, 50}, kWhite); }, true},
      {"the canvas under a label that another covers",
       [](Fixture& f) { FillRect(f.main.CanvasFor({12, 12, 10, 10}), {12, 12, 10, 10}, kWhite); }, true},
      {"a caption", [](Fixture& f) { f.a.SetCaption("Annie Oakley"); }, true},
      {"a hidden label", [](Fixture& f) { f.b.visible = false; }, true},
      {"a moved label", [](Fixture& f) { f.c.rect.x += 50; }, true},
      {"a colour", [](Fixture& f) { f.b.backColor = Rgb(90, 20, 20); }, true},
      {"the whole canvas", [](Fixture& f) { f.main.Canvas().Fill(kBlack); }, true},
      {"a second layer", [](Fixture& f) { f.other.visible = true; }, false},
      {"a control that is not a label", [](Fixture& f) { f.main.Add(f.plain); }, false},
      {"a tool tip",
       [](Fixture& f) {
         f.screen.toolTipDelay = 0;
         f.c.toolTip = "Clays hit";
         f.screen.OnMouseMove(0, 0, 310, 405);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    Surface frame(640, 480);
    f.screen.OnPaint(frame);
    c.change(f);
    const Surface before = frame;
    ChangedRects changed;
    EXPECT_EQ(f.screen.OnRepaint(frame, changed), c.partial);
    Surface whole(640, 480);
    f.screen.OnPaint(whole);
    EXPECT_TRUE(frame == whole) << "the repaint differs from a whole paint";
    if (!c.partial) continue;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        if (before.Get(x, y) == frame.Get(x, y)) continue;
        bool named = false;
        for (int i = 0; i < changed.count; ++i) named = named || changed.rects[i].Contains(x, y);
        ASSERT_TRUE(named) << "a change at " << x << "," << y << " is not named";
      }
  }
}

}  // namespace
}  // namespace plat
