// The headless backend: the clock, scripted input and its delivery, message
// box answers, the sound voice, the cursor, display switches and captures.
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "formats/wave.h"
#include "platform/testing/event_recorder.h"
#include "testing/test_files.h"

namespace plat {
namespace {

// Every event as one line; the frame filled with a colour of its own.
struct Recorder : testing::EventRecorder {
  // A colour of its own lets a paint test tell that OnPaint filled the frame, down to its last
  // pixel.
  Recorder() { background = Rgb(10, 20, 30); }
};

// A PCM wave of `seconds` at 8000 bytes a second (8 kHz, 8-bit, mono).
std::vector<std::uint8_t> Wave(double seconds) {
  // The string's characters are copied into bytes, the form SoundBuffer and WaveSeconds take.
  const std::string w = plat::testing::WaveBytes(seconds);
  return {w.begin(), w.end()};
}

struct TempDir : plat::testing::TestFolder {
  TempDir() : TestFolder("headless_test_") {}
  // Writes the file and gives its path.
  std::string File(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string p = Path(name);
    // Views the bytes as characters for WriteFile without building a string.
    plat::testing::WriteFile(p, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return p;
  }
};

// Only the frame time differs from the default options.
HeadlessPlatform::Options FrameTime(double seconds) {
  HeadlessPlatform::Options o;
  o.frameTime = seconds;
  return o;
}

TEST(HeadlessClock, PlayFrameCostsOneFrameTimeAndPauseItsOwnTime) {
  HeadlessPlatform p(FrameTime(0.5));
  EXPECT_EQ(p.Clock(), 0.0);
  p.DoEvents();
  // A lone yield costs one frame time: 0 to 0.5.
  EXPECT_EQ(p.Clock(), 0.5);
  // A play frame: present, then yield.
  p.Present();
  p.DoEvents();
  // The Present took the frame and the yield straight after it took none: 0.5 to 1.0.
  EXPECT_EQ(p.Clock(), 1.0);
  p.Present();
  p.Present();
  // Two Presents in a row cost a frame each: 1.0 to 2.0.
  EXPECT_EQ(p.Clock(), 2.0);
  p.WaitEvents(10);
  EXPECT_EQ(p.Clock(), 2.0);  // directly after a Present
  p.WaitEvents(10);
  // This wait follows a yield, not a Present, so it costs the frame: 2.0 to 2.5.
  EXPECT_EQ(p.Clock(), 2.5);
  p.Pause(1.25);
  p.Pause(-3);
  // The negative pause adds nothing: 2.5 plus 1.25 is 3.75.
  EXPECT_EQ(p.Clock(), 3.75);
  p.Repaint();
  EXPECT_EQ(p.Clock(), 3.75);
  p.SetClock(86399);
  p.DoEvents();
  EXPECT_EQ(p.Clock(), 86399.5);  // no wrap at midnight
  // Every DoEvents and WaitEvents counts, the free ones included: three DoEvents and two
  // WaitEvents.
  EXPECT_EQ(p.Yields(), 5);
}

TEST(HeadlessClock, PresentAfterPauseThenYieldCostsTwoFrames) {
  HeadlessPlatform p(FrameTime(1));
  p.Present();
  p.Pause(0.5);
  p.DoEvents();  // not directly after the Present
  // The Present costs 1, the pause 0.5, and the yield a full 1 because the pause came between
  // them: 2.5.
  EXPECT_EQ(p.Clock(), 2.5);
}

TEST(HeadlessEvents, DeliveredInOrderAtTheNextYieldOnly) {
  HeadlessPlatform p;
  Recorder r;
  p.SetClient(&r);
  p.QueueMouseMove(10, 20);
  p.QueueKeyDown(key::kShift);
  p.QueueClick(kRightButton, 10, 20);
  p.QueueKeyUp(key::kShift);
  p.QueueKeyDown('A', kShiftMask);
  p.QueueText("a\xC3\xA9\r\n\xFF");
  p.QueueCloseRequest();
  // Queueing delivers nothing; events wait for a yield.
  EXPECT_TRUE(r.log.empty());
  p.DoEvents();
  // The click between Shift's down and up carries modifier 1 and becomes a down and an up at one
  // point; text is one press per character: 'a' 97, the two-byte é 233, \r 13, no press for \n,
  // and the lone \xFF byte 255.
  const std::vector<std::string> expected = {
      "move 0 0 10 20", "keydown 16 0", "down 2 1 10 20", "up 2 1 10 20", "keyup 16 0",
      "keydown 65 1",   "press 97",     "press 233",      "press 13",     "press 255",
      "close"};
  EXPECT_EQ(r.log, expected);
  r.log.clear();
  // The first yield emptied the queue, so a second has nothing to deliver.
  p.DoEvents();
  EXPECT_TRUE(r.log.empty());
}

TEST(HeadlessEvents, PressAwayFromThePointerMovesItFirstAndDragsCarryTheButton) {
  HeadlessPlatform p;
  Recorder r;
  p.SetClient(&r);
  p.QueueMouseMove(100, 100);
  p.QueueMouseDown(kLeftButton, 110, 100);
  p.QueueMouseMove(120, 100);
  p.QueueMouseUp(kLeftButton, 120, 100);
  p.DoEvents();
  // The press at 110 is 10 away from the pointer at 100, so a move to 110 comes first; the move
  // while the left button is held carries button state 1.
  const std::vector<std::string> expected = {"move 0 0 100 100", "move 0 0 110 100", "down 1 0 110 100",
                                             "move 1 0 120 100", "up 1 0 120 100"};
  EXPECT_EQ(r.log, expected);
  // The pointer ends at the last queued position.
  EXPECT_EQ(p.GetCursorPos().x, 120);
}

// A handler that yields inside its event (a two-second hold) delivers the
// rest of the queue there, in order, and the outer pump does not repeat it.
TEST(HeadlessEvents, HandlerThatYieldsDeliversTheRestOfTheQueue) {
  HeadlessPlatform p(FrameTime(0.5));
  Recorder r;
  p.SetClient(&r);
  r.onDown = [&](int button) {
    if (button != kRightButton) return;
    // Taken after the outer yield's frame, at 0.5, so four inner yields of 0.5 end the loop at
    // 2.5.
    const double start = p.Clock();
    do p.DoEvents();
    while (p.Clock() - start < 2);
    r.log.push_back("hold over");
  };
  p.QueueMouseDown(kRightButton, 0, 0);
  p.QueueKeyPress('x');
  p.QueueMouseDown(kLeftButton, 0, 0);
  p.SetClock(0);
  p.QueueMouseMove(0, 0);  // the pointer is already there: a plain move
  p.DoEvents();
  ASSERT_GE(r.log.size(), 5u);
  EXPECT_EQ(r.log[1], "down 2 0 0 0");
  EXPECT_EQ(r.log[2], "press 120");
  EXPECT_EQ(r.log[3], "down 1 0 0 0");
  // The move carries button state 3: left (1) and right (2) are both still down, since neither was
  // released.
  EXPECT_EQ(r.log[4], "move 3 0 0 0");
  EXPECT_EQ(r.log.back(), "hold over");
  EXPECT_EQ(p.Clock(), 2.5);  // the outer yield, then four inside the hold
}

TEST(HeadlessEvents, YieldHookRunsFirstAndMayQueueInput) {
  HeadlessPlatform p;
  Recorder r;
  p.SetClient(&r);
  std::vector<long> seen;
  p.SetYieldHook([&] {
    seen.push_back(p.Yields());
    // Yield 3's hook queues the key before delivery, so it arrives at that same yield.
    if (p.Yields() == 3) p.QueueKeyPress('q');  // delivered by this same yield
    if (p.Yields() == 1) p.DoEvents();  // a hook that yields does not run itself again
  });
  p.DoEvents();
  // The first yield and the one nested in its hook delivered nothing.
  EXPECT_TRUE(r.log.empty());
  p.DoEvents();
  EXPECT_EQ(r.log, std::vector<std::string>{"press 113"});
  // Yield 2 is the DoEvents inside the first hook, which did not run the hook; yield 3 ran it.
  EXPECT_EQ(seen, (std::vector<long>{1, 3}));
}

TEST(HeadlessEvents, YieldLimitSendsEscapeAndCloseAndRepeats) {
  HeadlessPlatform p;
  Recorder r;
  p.SetClient(&r);
  p.SetYieldLimit(3);
  p.DoEvents();
  p.DoEvents();
  EXPECT_TRUE(r.log.empty());
  p.DoEvents();
  // Escape, key 27, arrives as keydown, press and keyup, then a close request.
  const std::vector<std::string> expected = {"keydown 27 0", "press 27", "keyup 27 0", "close"};
  EXPECT_EQ(r.log, expected);
  r.log.clear();
  // After firing at yield 3 the limit stays quiet for 44 yields and fires again at yield 48, every
  // 45 yields.
  for (int i = 0; i < 44; ++i) p.DoEvents();
  EXPECT_TRUE(r.log.empty());
  p.DoEvents();
  EXPECT_EQ(r.log, expected);
}

// The pad's readings as the client hears them (the rules of pad_input.h,
// which the SDL backend shares). Buttons: 0 A, 1 B, 5 Start, 6 left
// trigger, 7 right trigger.
TEST(HeadlessPad, ReadingsBecomeSaneStickAndButtonCalls) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(HeadlessPlatform&)> script;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"nothing without a pad",
       [](HeadlessPlatform& p) {
         // With no connect queued, none of these readings reaches the client.
         p.QueuePadAxis(PadAxis::LeftX, 1);
         p.QueuePadPress(PadButton::A);
         p.QueuePadAxis(PadAxis::RightTrigger, 1);
       },
       {}},
      {"stick pairs, repeats dropped",
       [](HeadlessPlatform& p) {
         p.QueuePadConnect();
         p.QueuePadAxis(PadAxis::LeftX, 0.5f);
         // Sticks are heard as an x and y pair in hundredths: 0.5 is 50, -0.25 is -25; the
         // repeated 0.5 changes nothing and is silent.
         p.QueuePadAxis(PadAxis::LeftX, 0.5f);
         p.QueuePadAxis(PadAxis::LeftY, -0.25f);
       },
       {"pad 1", "stick 50 0", "stick 50 -25"}},
      {"odd readings held to range, not-a-number is rest",
       [nan](HeadlessPlatform& p) {
         p.QueuePadConnect();
         // 7.5 is held to 100 and -1e30 to -100; not-a-number on X returns it to 0; on the trigger
         // both not-a-number and -3 read as rest, its state already, so nothing is heard.
         p.QueuePadAxis(PadAxis::LeftX, 7.5f);
         p.QueuePadAxis(PadAxis::LeftY, -1e30f);
         p.QueuePadAxis(PadAxis::LeftX, nan);
         p.QueuePadAxis(PadAxis::RightTrigger, nan);
         p.QueuePadAxis(PadAxis::RightTrigger, -3);
       },
       {"pad 1", "stick 100 0", "stick 100 -100", "stick 0 -100"}},
      {"trigger presses at half, keeps its state above 0.3",
       [](HeadlessPlatform& p) {
         p.QueuePadConnect();
         // 0.49 is below half and silent; 0.5 presses; 0.9, 0.35 (above 0.3) and 0.6 keep it
         // pressed; 0.29 releases; 0.4 is below half and stays released; 0.7 presses again.
         for (float v : {0.49f, 0.5f, 0.9f, 0.35f, 0.6f, 0.29f, 0.4f, 0.7f})
           p.QueuePadAxis(PadAxis::RightTrigger, v);
       },
       {"pad 1", "padbutton 7 1", "padbutton 7 0", "padbutton 7 1"}},
      {"trigger held at connection must rest first",
       [](HeadlessPlatform& p) {
         // The left trigger held at connection makes no press: the first 1 is silent, the 0 is
         // heard as a release, and only the next 1 presses.
         p.QueuePadConnect(0.8f, 0.1f);
         p.QueuePadAxis(PadAxis::LeftTrigger, 1);
         p.QueuePadAxis(PadAxis::LeftTrigger, 0);
         p.QueuePadAxis(PadAxis::LeftTrigger, 1);
       },
       {"pad 1", "padbutton 6 0", "padbutton 6 1"}},
      {"buttons once per change; a second connect is the same pad",
       [](HeadlessPlatform& p) {
         p.QueuePadConnect();
         // The repeated A press is silent; the second connect reports no pad again and clears
         // nothing, so A's release is heard; QueuePadPress gives a press then a release.
         p.QueuePadButton(PadButton::A, true);
         p.QueuePadButton(PadButton::A, true);
         p.QueuePadConnect();
         p.QueuePadButton(PadButton::A, false);
         p.QueuePadPress(PadButton::Start);
       },
       {"pad 1", "padbutton 0 1", "padbutton 0 0", "padbutton 5 1", "padbutton 5 0"}},
      {"gone mid-pull: nothing held afterwards, nothing heard until it is back",
       [](HeadlessPlatform& p) {
         p.QueuePadConnect();
         p.QueuePadAxis(PadAxis::LeftX, -1);
         p.QueuePadAxis(PadAxis::RightTrigger, 1);
         // Heard as pad 0 with no release of the stick or trigger; readings and buttons while gone
         // are dropped, and after reconnecting the same readings are heard afresh.
         p.QueuePadDisconnect();
         p.QueuePadAxis(PadAxis::RightTrigger, 0);
         p.QueuePadButton(PadButton::B, true);
         p.QueuePadConnect();
         p.QueuePadAxis(PadAxis::LeftX, -1);
         p.QueuePadAxis(PadAxis::RightTrigger, 1);
       },
       {"pad 1", "stick -100 0", "padbutton 7 1", "pad 0", "pad 1", "stick -100 0", "padbutton 7 1"}},
  };
  for (const Case& c : cases) {
    // A new platform per case, so no pad or state carries over.
    HeadlessPlatform p;
    Recorder r;
    p.SetClient(&r);
    c.script(p);
    p.DoEvents();
    EXPECT_EQ(r.log, c.heard) << c.what;
  }
}

TEST(HeadlessPad, RumbleIsLoggedOnlyWithAPad) {
  HeadlessPlatform p;
  p.RumblePad(0.5, 0.1);
  p.QueuePadConnect();
  p.DoEvents();
  p.RumblePad(0.7, 0.12);
  p.QueuePadDisconnect();
  p.DoEvents();
  p.RumblePad(0.9, 0.2);
  // Only the rumble between connect and disconnect is kept.
  ASSERT_EQ(p.Rumbles().size(), 1u);
  EXPECT_EQ(p.Rumbles()[0].strength, 0.7);
  EXPECT_EQ(p.Rumbles()[0].seconds, 0.12);
}

TEST(HeadlessPaint, YieldRepaintsAtMostOncePerFrameTimePresentAlways) {
  HeadlessPlatform p(FrameTime(0.1));
  Recorder r;
  p.SetClient(&r);
  ASSERT_TRUE(p.OpenWindow({WindowKind::Editor, "Pellory Field Editor", 200, 100}));
  p.DoEvents();
  // The first yield after opening paints once, at the window's size.
  EXPECT_EQ(r.paints, 1);
  EXPECT_EQ(p.Frame().Width(), 200);
  EXPECT_EQ(p.Frame().Get(199, 99), Rgb(10, 20, 30));
  p.Present();
  p.DoEvents();  // the frame was just painted
  EXPECT_EQ(r.paints, 2);
  p.Repaint();
  p.Repaint();
  // Each Repaint paints at once, with no frame-time limit.
  EXPECT_EQ(r.paints, 4);
  p.DoEvents();
  EXPECT_EQ(r.paints, 5);
  p.Compose();
  // Compose paints as well.
  EXPECT_EQ(r.paints, 6);
  EXPECT_EQ(p.Title(), "Pellory Field Editor");
  p.SetWindowTitle("x");
  EXPECT_EQ(p.Title(), "x");
}

// A client that repaints only the square it moved and says where.
class MovingSquare : public WindowClient {
 public:
  Rect at{10, 10, 4, 4};
  // OnRepaint then returns false, which asks for a whole-frame comparison.
  bool sayWhere = true;  // false: repaints everything, as OnPaint
  void OnPaint(Surface& frame) override {
    frame.Fill(kBlack);
    FillRect(frame, at, kWhite);
    // Remembers the painted square so a later repaint can erase it.
    drawn_ = at;
  }
  bool OnRepaint(Surface& frame, ChangedRects& changed) override {
    if (!sayWhere) {
      OnPaint(frame);
      return false;
    }
    // Unmoved: nothing is added, so nothing is sent.
    if (at == drawn_) return true;
    FillRect(frame, drawn_, kBlack);
    FillRect(frame, at, kWhite);
    changed.Add(drawn_);
    changed.Add(at);
    drawn_ = at;
    return true;
  }

 private:
  Rect drawn_;
};

// What a paint composes lands in Frame(), and what it found changed is
// what went to the screen: the rectangles a repaint names, or the smallest
// one holding every differing pixel of a whole paint.
TEST(HeadlessPaint, APaintSendsWhatChanged) {
  for (const bool sayWhere : {true, false}) {
    HeadlessPlatform p;
    ASSERT_TRUE(p.OpenWindow({WindowKind::Editor, "Pellory Field Editor", 100, 50}));
    MovingSquare square;
    square.sayWhere = sayWhere;
    p.SetClient(&square);
    p.Repaint();
    ASSERT_EQ(p.LastSent().count, 1);
    EXPECT_EQ(p.LastSent().rects[0], (Rect{0, 0, 100, 50})) << "a first paint sends everything";
    EXPECT_EQ(p.PicturesShown(), 1);
    square.at = {40, 20, 4, 4};
    p.Repaint();
    EXPECT_EQ(p.Frame().Get(10, 10), kBlack);
    EXPECT_EQ(p.Frame().Get(43, 23), kWhite);
    std::vector<Rect> sent(p.LastSent().rects, p.LastSent().rects + p.LastSent().count);
    const std::vector<Rect> expected =
        sayWhere ? std::vector<Rect>{{10, 10, 4, 4}, {40, 20, 4, 4}} : std::vector<Rect>{{10, 10, 34, 14}};
    EXPECT_EQ(sent, expected) << sayWhere;
    EXPECT_EQ(p.PicturesShown(), 2);
    p.Repaint();
    EXPECT_EQ(p.LastSent().count, 0) << "nothing changed, nothing sent";
    EXPECT_EQ(p.PicturesShown(), 2);
  }
}

TEST(HeadlessPaint, GameWindowPaintsThePictureWhateverTheDisplay) {
  HeadlessPlatform p;
  ASSERT_TRUE(p.OpenWindow({WindowKind::Game, "Pellory", 0, 0}));
  // The game window is 640 by 480 although 0 by 0 was asked.
  EXPECT_EQ(p.WindowSize().width, 640);
  EXPECT_EQ(p.WindowSize().height, 480);
  EXPECT_EQ(p.ScreenSize().width, 1024);
  DisplayMode mode;
  int count = 0;
  while (p.EnumDisplayMode(count, mode)) ++count;
  EXPECT_EQ(count, 3);
  EXPECT_EQ(mode.width, 1024);  // the record keeps the last mode
  // Full Screen Mode keeps the display's size, whatever is asked for.
  for (const DisplayMode& asked :
       {DisplayMode{640, 480, 0, 0}, DisplayMode{333, 222, 0, 0}, DisplayMode{1024, 768, 0, 0}}) {
    EXPECT_TRUE(p.ChangeDisplayMode(asked)) << asked.width;
    EXPECT_EQ(p.ScreenSize().width, 1024);
    EXPECT_EQ(p.ScreenSize().height, 768);
    EXPECT_EQ(p.WindowSize().width, 640);
  }
  // Each request is recorded, even one that changes nothing.
  EXPECT_EQ(p.DisplaySwitches().size(), 3u);

  HeadlessPlatform::Options o;
  o.displaySwitchFails = true;
  HeadlessPlatform failing(o);
  EXPECT_FALSE(failing.ChangeDisplayMode({640, 480, 0, 0}));
  EXPECT_EQ(failing.ScreenSize().width, 1024);
  // A failed switch is still recorded and leaves the screen as it was.
  EXPECT_EQ(failing.DisplaySwitches().size(), 1u);
}

TEST(HeadlessMessageBox, AnswersFromTheQueueElseTheDefaultButton) {
  HeadlessPlatform p;
  MessageBox yesNo{"Line one\r\nLine two", "Pellory", MsgButtons::YesNo, MsgIcon::Error, 1};
  MessageBox ok{"Done", "Pellory", MsgButtons::Ok, MsgIcon::Warning, 0};
  MessageBox three{"Save?", "Pellory Field Editor", MsgButtons::YesNoCancel, MsgIcon::Question, 0};
  p.QueueAnswer(MsgAnswer::Yes);
  p.QueueAnswer(MsgAnswer::Cancel);  // an Ok box takes it and answers Ok
  p.QueueAnswer(MsgAnswer::Cancel);  // not a button of Yes/No: the default
  p.QueueAnswer(MsgAnswer::Cancel);
  EXPECT_EQ(p.ShowMessageBox(yesNo), MsgAnswer::Yes);
  EXPECT_EQ(p.ShowMessageBox(ok), MsgAnswer::Ok);
  // Default button 1 of a Yes/No box is No.
  EXPECT_EQ(p.ShowMessageBox(yesNo), MsgAnswer::No);
  // The three-button box takes the last queued Cancel.
  EXPECT_EQ(p.ShowMessageBox(three), MsgAnswer::Cancel);
  // With the queue empty, default button 0 gives Yes.
  EXPECT_EQ(p.ShowMessageBox(three), MsgAnswer::Yes);
  three.defaultButton = 9;  // out of range: the last button
  EXPECT_EQ(p.ShowMessageBox(three), MsgAnswer::Cancel);
  // Each box is logged with its answer, six in all.
  ASSERT_EQ(p.MessageBoxes().size(), 6u);
  EXPECT_EQ(p.MessageBoxes()[0].box.text, "Line one\r\nLine two");
  EXPECT_EQ(p.MessageBoxes()[0].box.icon, MsgIcon::Error);
  EXPECT_EQ(p.MessageBoxes()[2].answer, MsgAnswer::No);
  p.ClearLogs();
  EXPECT_TRUE(p.MessageBoxes().empty());
}

// The counter's rule is in backend_contract_test.cpp; here, its record.
TEST(HeadlessCursor, CounterAndBusyCursorAreRecorded) {
  HeadlessPlatform p;
  p.ShowCursorRequest(false);
  p.ShowCursorRequest(false);
  // Each hide request lowers the counter by one, from 0.
  EXPECT_EQ(p.Cursor().counter, -2);
  p.SetBusyCursor(true);
  EXPECT_TRUE(p.Cursor().busy);
}

TEST(HeadlessCursor, ConfinementClampsScriptedPointerAndWarps) {
  HeadlessPlatform p;
  Recorder r;
  p.SetClient(&r);
  p.QueueMouseMove(5, 5);
  p.DoEvents();
  const Rect view{212, 174, 600, 340};  // right and bottom edges excluded
  p.ConfineCursor(&view);
  EXPECT_TRUE(p.Cursor().confined);
  EXPECT_EQ(p.GetCursorPos().x, 212);  // confining pulls the pointer inside
  EXPECT_EQ(p.GetCursorPos().y, 174);
  r.log.clear();
  p.QueueMouseMove(2000, -50);
  p.QueueClick(kLeftButton, 900, 600);
  p.DoEvents();
  // The rectangle's largest inside point is (811, 513): 2000 and -50 become 811 and 174, and the
  // click at (900, 600) becomes (811, 513), reached first by a move.
  const std::vector<std::string> expected = {"move 0 0 212 174", "move 0 0 811 174", "move 0 0 811 513",
                                             "down 1 0 811 513", "up 1 0 811 513"};  // the confining warp first
  EXPECT_EQ(r.log, expected);
  r.log.clear();
  p.SetCursorPos(0, 400);
  // SetCursorPos is held inside too: x 0 becomes 212 while y 400 is already inside.
  EXPECT_EQ(p.GetCursorPos().x, 212);
  p.DoEvents();  // a warp arrives as a move, as a real warp does
  EXPECT_EQ(r.log, std::vector<std::string>{"move 0 0 212 400"});
  ASSERT_EQ(p.Cursor().warps.size(), 2u);
  EXPECT_EQ(p.Cursor().warps[0].x, 212);
  // The warp keeps the asked x of 0, not the held 212.
  EXPECT_EQ(p.Cursor().warps[1].x, 0);
  p.ConfineCursor(nullptr);
  EXPECT_FALSE(p.Cursor().confined);
  p.QueueMouseMove(2000, -50);
  p.DoEvents();
  // Unconfined, the pointer goes where it is sent, off-screen included.
  EXPECT_EQ(p.GetCursorPos().x, 2000);
}

class HeadlessSound : public ::testing::Test {
 protected:
  HeadlessPlatform p{FrameTime(0.1)};
  TempDir dir;
  SoundBuffer Buffer(const std::string& name, double seconds) {
    // Prepare must succeed so PlayMemory uses the cached length.
    SoundBuffer b{name, Wave(seconds), nullptr};
    EXPECT_TRUE(p.Sound().Prepare(b));
    return b;
  }
  std::string Log() const {
    std::string s;
    // Indexed by the What value, so this order must follow SoundRecord::What's.
    const char* names[] = {"Started", "Dropped", "CutOff", "Missing", "DefaultBeep"};
    for (const auto& r : p.Sounds()) {
      char at[32];
      // Times to two decimals, so small drift in the summed frame times does not change the text.
      std::snprintf(at, sizeof at, "%.2f", r.at);
      s += std::string(names[static_cast<int>(r.what)]) + " " + r.name + " " + at + "; ";
    }
    return s;
  }
};

TEST_F(HeadlessSound, InterruptCutsOffAndDropGivesWayOnOneVoice) {
  const SoundBuffer shot = Buffer("s000.wav", 0.5);
  const SoundBuffer thrown = Buffer("t000.wav", 0.3);
  p.Sound().PlayMemory(shot, IfPlaying::Interrupt);
  EXPECT_TRUE(p.Sound().IsPlaying());
  p.DoEvents();
  // The shot started at 0 plays until 0.5, so at 0.1 the Drop gives way.
  p.Sound().PlayMemory(thrown, IfPlaying::Drop);  // the shot still plays
  for (int i = 0; i < 4; ++i) p.DoEvents();
  EXPECT_FALSE(p.Sound().IsPlaying());  // 0.5 s have passed
  // The clock is 0.5, the shot is over, and the thrown sound starts, lasting until 0.8.
  p.Sound().PlayMemory(thrown, IfPlaying::Drop);
  p.DoEvents();
  p.Sound().PlayMemory(shot, IfPlaying::Interrupt);
  // The Interrupt at 0.6 cut the thrown sound off; Stop now cuts the shot off at the same time, as
  // the clock has not moved.
  p.Sound().Stop();
  EXPECT_FALSE(p.Sound().IsPlaying());
  EXPECT_EQ(Log(),
            "Started s000.wav 0.00; Dropped t000.wav 0.10; Started t000.wav 0.50; "
            "CutOff t000.wav 0.60; Started s000.wav 0.60; CutOff s000.wav 0.60; ");
}

TEST_F(HeadlessSound, EmptyOrBrokenMemoryImageIsSilentWithoutDefault) {
  SoundBuffer empty{"c012.wav", {}, nullptr};
  EXPECT_FALSE(p.Sound().Prepare(empty));
  SoundBuffer broken{"l1.wav", {'R', 'I', 'F', 'F', 0, 0}, nullptr};
  EXPECT_FALSE(p.Sound().Prepare(broken));
  p.Sound().PlayMemory(empty, IfPlaying::Interrupt);
  p.Sound().PlayMemory(broken, IfPlaying::Interrupt);
  EXPECT_FALSE(p.Sound().IsPlaying());
  // Both are logged Missing and neither gets the beep.
  EXPECT_EQ(Log(), "Missing c012.wav 0.00; Missing l1.wav 0.00; ");
}

TEST_F(HeadlessSound, FilesPlayByNameFallBackToTheBeepAndCanBeWaitedFor) {
  const std::string reload = dir.File("r1.wav", Wave(1.5));
  dir.File("junk.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
  p.Sound().PlayFile(reload, IfPlaying::Interrupt, true, false);
  // Dropped before the file is looked for, so no Missing is logged for it.
  p.Sound().PlayFile(dir.Path("gone.wav"), IfPlaying::Drop, true, false);
  p.Sound().PlayFile(dir.Path("gone.wav"), IfPlaying::Interrupt, false, false);  // nothing to play
  EXPECT_TRUE(p.Sound().IsPlaying());
  // junk.wav is not a wave: Missing, then the beep cuts r1 off and, waited for, moves the clock
  // 0.2.
  p.Sound().PlayFile(dir.Path("junk.wav"), IfPlaying::Interrupt, true, true);
  EXPECT_NEAR(p.Clock(), 0.2, 1e-9);  // the beep, waited for
  EXPECT_FALSE(p.Sound().IsPlaying());
  p.Sound().PlayFile(reload, IfPlaying::Interrupt, false, true);
  // 1.5 s waited from 0.2.
  EXPECT_NEAR(p.Clock(), 1.7, 1e-9);
  EXPECT_EQ(Log(),
            "Started r1.wav 0.00; Dropped gone.wav 0.00; Missing gone.wav 0.00; Missing junk.wav 0.00; "
            "CutOff r1.wav 0.00; DefaultBeep junk.wav 0.00; Started r1.wav 0.20; ");
}

// A waited-for sound holds the program for its length, at most
// kMaxWaitSeconds, and plays on after that; a header with an absurd rate is
// a damaged sound, so the beep stands in for it.
TEST_F(HeadlessSound, WaitedSoundHoldsAtMostTheCapAndAbsurdRatesAreDamaged) {
  const std::string longSound = dir.File("long.wav", Wave(10));
  p.Sound().PlayFile(longSound, IfPlaying::Interrupt, true, true);
  // A 10 s sound waited for stops the clock at the cap and is still playing there.
  EXPECT_NEAR(p.Clock(), kMaxWaitSeconds, 1e-9);
  EXPECT_TRUE(p.Sound().IsPlaying());
  p.Sound().Stop();
  std::vector<std::uint8_t> slow = Wave(0.1);  // 800 bytes: 800 s at 1 Hz
  // Offsets 24 and 28 of the 44-byte header hold the sample rate and byte rate; both become 1.
  slow[24] = slow[28] = 1;
  slow[25] = slow[29] = 0;
  double seconds = 0;
  EXPECT_FALSE(WaveSeconds(slow, seconds));
  const std::string click = dir.File("k001.wav", slow);
  const double before = p.Clock();
  p.Sound().PlayFile(click, IfPlaying::Interrupt, true, true);
  EXPECT_NEAR(p.Clock() - before, 0.2, 1e-3);  // the beep's length
}

TEST(WaveHeader, LengthComesFromDataBytesOverByteRate) {
  double seconds = 0;
  EXPECT_TRUE(WaveSeconds(Wave(0.25), seconds));
  EXPECT_DOUBLE_EQ(seconds, 0.25);
  std::vector<std::uint8_t> cut = Wave(1);
  cut.resize(44 + 4000);  // a truncated file plays what it holds
  EXPECT_TRUE(WaveSeconds(cut, seconds));
  EXPECT_DOUBLE_EQ(seconds, 0.5);
  std::vector<std::uint8_t> noRate = Wave(1);
  // A byte rate of zero makes the header fail.
  noRate[28] = noRate[29] = noRate[30] = noRate[31] = 0;
  EXPECT_FALSE(WaveSeconds(noRate, seconds));
  // Forty-four zero bytes lack the RIFF tag.
  EXPECT_FALSE(WaveSeconds(std::vector<std::uint8_t>(44, 0), seconds));
  EXPECT_TRUE(WaveSeconds(MakeBeepWave(), seconds));
  // The beep: 8820 data bytes at 44100 a second is 0.2 s.
  EXPECT_NEAR(seconds, 0.2, 1e-3);
}

TEST(HeadlessCaptures, PrinterAndProgramsAreLoggedAndCanFail) {
  HeadlessPlatform p;
  EXPECT_TRUE(p.PrintText("Practice\r\nHits 3\r\n"));
  p.SetPrinterAvailable(false);
  EXPECT_FALSE(p.PrintText("lost"));
  // The failed print is not kept.
  EXPECT_EQ(p.PrintJobs(), std::vector<std::string>{"Practice\r\nHits 3\r\n"});
  EXPECT_TRUE(p.StartProgram("/opt/pellory/fieldsmith", {}));
  EXPECT_TRUE(p.OpenDocument("/opt/pellory/pellory.html"));
  p.SetProgramsStartable(false);
  EXPECT_FALSE(p.StartProgram("/opt/pellory/fieldsmith", {"--help"}));
  EXPECT_FALSE(p.OpenDocument("/opt/pellory/pellory.html"));
  // Failed starts and opens leave no record.
  EXPECT_EQ(p.StartedPrograms().size(), 1u);
  EXPECT_EQ(p.OpenedDocuments().size(), 1u);
  EXPECT_DOUBLE_EQ(p.LogicalDpi(), 96);
}

}  // namespace
}  // namespace plat
