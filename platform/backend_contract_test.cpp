// One set of assertions run against both backends, so that the headless
// backend the tests drive cannot drift from the SDL one players get: the
// events a window hears, how the picture is painted and when it is shown,
// the cursor's display counter, confinement, and the rules of the one sound
// voice. SDL runs on its dummy drivers.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/headless.h"
#include "formats/wave.h"
#include "platform/platform.h"
#include "platform/sdl_access.h"
#include "platform/testing/event_recorder.h"

namespace plat {
namespace {

// Raw input as each backend receives it, at picture px.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual Platform& P() = 0;
  virtual void Move(int x, int y, int buttons) = 0;
  virtual void Button(bool down, int button, int x, int y) = 0;
  // The pointer is at (x, y) already: the SDL event carries no place.
  virtual void Wheel(int notches, bool flipped, int x, int y) = 0;
  virtual void Letter(bool down, char upper, int shift) = 0;  // 'A'..'Z'
  virtual void Text(const char* bytes) = 0;                   // at most 31 bytes, no NUL
  virtual void Close() = 0;
  virtual void Expose() = 0;  // the window uncovered
  // Paints that put the picture on the screen so far.
  virtual long PicturesShown() = 0;
  // The volume a group's sounds are mixed at now, 0..128.
  virtual int MixedVolume(SoundGroup group) = 0;
};

class Headless : public Backend {
 public:
  Headless() { p_.OpenWindow({WindowKind::Game, "Pellory", 0, 0}); }
  Platform& P() override { return p_; }
  void Move(int x, int y, int buttons) override { p_.QueueMouseMove(x, y, buttons); }
  void Button(bool down, int button, int x, int y) override {
    down ? p_.QueueMouseDown(button, x, y) : p_.QueueMouseUp(button, x, y);
  }
  void Wheel(int notches, bool flipped, int x, int y) override {
    p_.QueueMouseWheel(flipped ? -notches : notches, x, y);
  }
  void Letter(bool down, char upper, int shift) override {
    down ? p_.QueueKeyDown(upper, shift) : p_.QueueKeyUp(upper, shift);
  }
  void Text(const char* bytes) override { p_.QueueText(bytes); }
  void Close() override { p_.QueueCloseRequest(); }
  void Expose() override { p_.QueueExpose(); }
  long PicturesShown() override { return p_.PicturesShown(); }
  int MixedVolume(SoundGroup group) override { return p_.Sound().Volume(group); }

 private:
  HeadlessPlatform p_;
};

// The game window with the picture at its actual size, centred.
class Sdl : public Backend {
 public:
  Sdl() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    p_ = CreateSdlPlatform();
    p_->OpenWindow({WindowKind::Game, "Pellory", 0, 0});
    p_->SetScaling(Scaling::Actual);
    window_ = SdlWindowOf(*p_);
    const Size s = p_->ScreenSize();
    view_ = FitPicture(s.width, s.height, 640, 480, Scaling::Actual);
  }
  Platform& P() override { return *p_; }
  void Move(int x, int y, int buttons) override {
    SDL_Event e = Event(SDL_MOUSEMOTION);
    const Point at = PictureToScreen(view_, {x, y});
    e.motion.x = at.x;
    e.motion.y = at.y;
    e.motion.state = (buttons & kLeftButton ? SDL_BUTTON_LMASK : 0) | (buttons & kRightButton ? SDL_BUTTON_RMASK : 0) |
                     (buttons & kMiddleButton ? SDL_BUTTON_MMASK : 0);
    Push(e);
  }
  void Button(bool down, int button, int x, int y) override {
    SDL_Event e = Event(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    const Point at = PictureToScreen(view_, {x, y});
    e.button.button = button == kLeftButton ? SDL_BUTTON_LEFT : button == kRightButton ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = at.x;
    e.button.y = at.y;
    Push(e);
  }
  void Wheel(int notches, bool flipped, int /*x*/, int /*y*/) override {
    SDL_Event e = Event(SDL_MOUSEWHEEL);
    e.wheel.y = notches;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    Push(e);
  }
  void Letter(bool down, char upper, int shift) override {
    SDL_Event e = Event(down ? SDL_KEYDOWN : SDL_KEYUP);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    const int k = upper - 'A';
    e.key.keysym = SDL_Keysym{static_cast<SDL_Scancode>(SDL_SCANCODE_A + k), SDLK_a + k,
                              static_cast<Uint16>(shift & kShiftMask ? KMOD_LSHIFT : 0), 0};
    Push(e);
  }
  void Text(const char* bytes) override {
    SDL_Event e = Event(SDL_TEXTINPUT);
    std::strcpy(e.text.text, bytes);
    Push(e);
  }
  void Close() override {
    SDL_Event e = Event(SDL_WINDOWEVENT);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(e);
  }
  void Expose() override {
    SDL_Event e = Event(SDL_WINDOWEVENT);
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    Push(e);
  }
  long PicturesShown() override { return SdlPresentsShown(*p_); }
  // What the mixer itself holds for the channel tagged with the group
  // (idle: the test asks between sounds); -1 when no channel has the tag.
  int MixedVolume(SoundGroup group) override {
    const int channel = Mix_GroupAvailable(static_cast<int>(group));
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
  }

 private:
  SDL_Event Event(Uint32 type) const {
    SDL_Event e{};
    e.type = type;
    e.window.windowID = SDL_GetWindowID(window_);  // the same place in every event kind
    return e;
  }
  static void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  std::unique_ptr<Platform> p_;
  SDL_Window* window_ = nullptr;
  PictureView view_;
};

// A client that, once it painted the frame, repaints only the rectangles
// it changed since and says where, as the game's screen does; it checks
// that every repaint finds the frame as its last paint or repaint left it.
class RepaintingClient : public WindowClient {
 public:
  static constexpr Rect kWhole{0, 0, 640, 480};
  Surface picture{640, 480, 0x203040};
  int paints = 0;
  int repaints = 0;
  int repaintsOnAStrangeFrame = 0;
  ChangedRects said;  // what the last repaint said it changed

  void Change(const Rect& r, Pixel colour) {
    FillRect(picture, r, colour);
    marked_.Add(r);
  }
  void OnPaint(Surface& frame) override {
    ++paints;
    BlitCopy(frame, 0, 0, picture, kWhole);
    left_ = frame;
    marked_.count = 0;
  }
  bool OnRepaint(Surface& frame, ChangedRects& changed) override {
    ++repaints;
    if (!(frame == left_)) ++repaintsOnAStrangeFrame;
    for (int i = 0; i < marked_.count; ++i) {
      const Rect& r = marked_.rects[i];
      BlitCopy(frame, r.x, r.y, picture, r);
      changed.Add(r);
    }
    said = changed;
    marked_.count = 0;
    left_ = frame;
    return true;
  }

 private:
  ChangedRects marked_;
  Surface left_;  // the frame as this client left it
};

using MakeBackend = std::unique_ptr<Backend> (*)();

class BothBackends : public ::testing::TestWithParam<MakeBackend> {
 protected:
  void SetUp() override {
    backend = GetParam()();
    backend->P().SetClient(&client);
    backend->P().DoEvents();  // whatever opening the window sent
    client.log.clear();
  }
  Platform& P() { return backend->P(); }
  std::unique_ptr<Backend> backend;
  testing::EventRecorder client;
};

TEST_P(BothBackends, EventsReachTheClientInOrderAtTheNextYield) {
  Backend& b = *backend;
  b.Move(100, 50, 0);
  b.Button(true, kRightButton, 100, 50);
  b.Move(120, 60, kRightButton);
  b.Button(false, kRightButton, 120, 60);
  b.Button(true, kMiddleButton, 120, 60);
  b.Button(false, kMiddleButton, 120, 60);
  b.Wheel(2, false, 120, 60);
  b.Wheel(1, true, 120, 60);  // a "natural" scrolling setting turns the reading round
  b.Letter(true, 'Q', kShiftMask);
  b.Letter(false, 'Q', kShiftMask);
  b.Close();
  EXPECT_TRUE(client.log.empty());
  P().DoEvents();
  const std::vector<std::string> expected = {"move 0 0 100 50", "down 2 0 100 50", "move 2 0 120 60", "up 2 0 120 60",
                                             "down 4 0 120 60", "up 4 0 120 60",   "wheel 2 0 120 60", "wheel -1 0 120 60", "keydown 81 1",    "keyup 81 1",
                                             "close"};
  EXPECT_EQ(client.log, expected);
  client.log.clear();
  P().DoEvents();
  EXPECT_TRUE(client.log.empty());
}

// Typed bytes become the same characters whoever typed them: one key press
// per character as the one decoder reads it, a stray byte as Latin-1, each
// line break one Enter.
TEST_P(BothBackends, TypedBytesBecomeTheSameCharacters) {
  struct Case {
    const char* bytes;
    std::vector<int> characters;
  };
  const Case cases[] = {
      {"Q\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {'Q', 0xE9, 0x20AC, 0x1F600}},
      {"\xC3" "A", {0xC3, 'A'}},                       // broken sequence
      {"a\xE2\x82", {'a', 0xE2, 0x82}},                // truncated
      {"\x80\xFF", {0x80, 0xFF}},                      // stray bytes
      {"\xC0\xAF\xED\xA0\x80", {0xC0, 0xAF, 0xED, 0xA0, 0x80}},  // overlong, surrogate
      {"\xF4\x90\x80\x80", {0xF4, 0x90, 0x80, 0x80}},  // beyond U+10FFFF
      {"x\r\ny\rz\n", {'x', 13, 'y', 13, 'z', 13}},
  };
  for (const Case& c : cases) {
    client.log.clear();
    backend->Text(c.bytes);
    P().DoEvents();
    std::vector<std::string> expected;
    for (int ch : c.characters) expected.push_back("press " + std::to_string(ch));
    EXPECT_EQ(client.log, expected) << c.bytes;
  }
}

TEST_P(BothBackends, CursorDisplayCounterGoesBothWays) {
  EXPECT_EQ(P().ShowCursorRequest(false), -1);
  EXPECT_EQ(P().ShowCursorRequest(false), -2);
  EXPECT_EQ(P().ShowCursorRequest(true), -1);
  EXPECT_EQ(P().ShowCursorRequest(true), 0);
  EXPECT_EQ(P().ShowCursorRequest(true), 1);
  EXPECT_EQ(P().ShowCursorRequest(false), 0);
}

// Confining warps a pointer outside the rectangle into it (the warp is
// heard as a move); right and bottom edges of the rectangle are outside it.
TEST_P(BothBackends, ConfinementHoldsThePointerInsideUntilReleased) {
  backend->Move(5, 5, 0);
  P().DoEvents();
  client.log.clear();
  const Rect view{20, 30, 600, 340};
  P().ConfineCursor(&view);
  EXPECT_EQ(P().GetCursorPos().x, 20);
  EXPECT_EQ(P().GetCursorPos().y, 30);
  backend->Move(2000, -50, 0);
  backend->Move(900, 600, 0);
  backend->Button(true, kLeftButton, 900, 600);
  backend->Button(false, kLeftButton, 900, 600);
  P().DoEvents();
  const std::vector<std::string> expected = {"move 0 0 20 30", "move 0 0 619 30", "move 0 0 619 369",
                                             "down 1 0 619 369", "up 1 0 619 369"};
  EXPECT_EQ(client.log, expected);
  P().SetCursorPos(0, 300);
  EXPECT_EQ(P().GetCursorPos().x, 20);
  EXPECT_EQ(P().GetCursorPos().y, 300);
  P().ConfineCursor(nullptr);
  client.log.clear();
  backend->Move(5, 5, 0);
  P().DoEvents();
  ASSERT_FALSE(client.log.empty());
  EXPECT_EQ(client.log.back(), "move 0 0 5 5");
  EXPECT_EQ(P().GetCursorPos().x, 5);
}

// One voice: a sound interrupts or gives way to the one playing; a silent
// (empty) image leaves it alone; a missing file plays the default beep only
// when allowed, and a waited-for sound holds the program for its length.
TEST_P(BothBackends, OneVoiceForEverySound) {
  Audio& audio = P().Sound();
  SoundBuffer beep{"beep", MakeBeepWave(), nullptr};
  SoundBuffer other{"other", MakeBeepWave(), nullptr};
  SoundBuffer empty{"empty", {}, nullptr};
  if (!audio.Prepare(beep)) GTEST_SKIP() << "no audio device";
  ASSERT_TRUE(audio.Prepare(other));
  EXPECT_FALSE(audio.Prepare(empty));
  EXPECT_FALSE(audio.IsPlaying());
  audio.PlayMemory(beep, IfPlaying::Interrupt);
  EXPECT_TRUE(audio.IsPlaying());
  audio.PlayMemory(empty, IfPlaying::Interrupt);
  EXPECT_TRUE(audio.IsPlaying());
  audio.PlayMemory(other, IfPlaying::Drop);
  EXPECT_TRUE(audio.IsPlaying());
  audio.PlayMemory(other, IfPlaying::Interrupt);
  EXPECT_TRUE(audio.IsPlaying());
  audio.Stop();
  EXPECT_FALSE(audio.IsPlaying());
  const double t0 = P().Clock();
  audio.PlayFile("/nonexistent/r9.wav", IfPlaying::Interrupt, true, true);
  EXPECT_GE(P().Clock() - t0, 0.15);
  EXPECT_FALSE(audio.IsPlaying());
  audio.PlayFile("/nonexistent/r9.wav", IfPlaying::Interrupt, false, false);
  EXPECT_FALSE(audio.IsPlaying());
  // The buffer may be replaced while it plays: the voice keeps its own copy.
  audio.PlayMemory(beep, IfPlaying::Interrupt);
  beep = SoundBuffer{};
  EXPECT_TRUE(audio.IsPlaying());
  audio.Stop();
}

// Each group's volume is set apart, 0..100 as the mixer's 0..128, and a
// muted sound still holds the one voice for its length, so the Drop rule
// and the game's timing do not depend on the volumes.
TEST_P(BothBackends, VolumeGroupsSetApartOnTheOneVoice) {
  Audio& audio = P().Sound();
  SoundBuffer call{"call", MakeBeepWave(), nullptr, SoundGroup::Voices};
  SoundBuffer shot{"shot", MakeBeepWave(), nullptr, SoundGroup::Effects};
  if (!audio.Prepare(call)) GTEST_SKIP() << "no audio device";
  ASSERT_TRUE(audio.Prepare(shot));
  const SoundGroup groups[] = {SoundGroup::Effects, SoundGroup::Voices, SoundGroup::Ambience};
  for (SoundGroup g : groups) EXPECT_EQ(backend->MixedVolume(g), 128);
  const struct {
    SoundGroup group;
    int percent, mixer;
  } cases[] = {{SoundGroup::Voices, 50, 64},   {SoundGroup::Effects, 0, 0},   {SoundGroup::Ambience, 1, 1},
               {SoundGroup::Ambience, 99, 127}, {SoundGroup::Voices, 250, 128}, {SoundGroup::Effects, -3, 0}};
  int expected[3] = {128, 128, 128};
  for (const auto& c : cases) {
    audio.SetVolume(c.group, c.percent);
    expected[static_cast<int>(c.group)] = c.mixer;
    for (SoundGroup g : groups) {
      EXPECT_EQ(audio.Volume(g), expected[static_cast<int>(g)]) << c.percent;
      EXPECT_EQ(backend->MixedVolume(g), expected[static_cast<int>(g)]) << c.percent;
    }
  }
  // Effects are muted now: the shot is silent but still the voice's.
  audio.PlayMemory(shot, IfPlaying::Interrupt);
  EXPECT_TRUE(audio.IsPlaying());
  audio.PlayFile("/nonexistent/a1.wav", IfPlaying::Drop, true, false, SoundGroup::Ambience);
  EXPECT_TRUE(audio.IsPlaying());
  // A sound of another group interrupts across the groups' channels.
  audio.PlayMemory(call, IfPlaying::Interrupt);
  EXPECT_TRUE(audio.IsPlaying());
  audio.Stop();
  EXPECT_FALSE(audio.IsPlaying());
  for (SoundGroup g : groups) audio.SetVolume(g, 100);
}

// The first paint of a client is whole; after it the client repaints only
// what it changed, into the frame as it left it, and a picture that changed
// is shown once more, however small the change.
TEST_P(BothBackends, ARepaintAfterAChangeDeliversJustTheChange) {
  RepaintingClient painter;
  P().SetClient(&painter);
  P().Repaint();
  EXPECT_EQ(painter.paints, 1);
  EXPECT_EQ(painter.repaints, 0);
  const long shown = backend->PicturesShown();
  EXPECT_GT(shown, 0) << "a first picture is shown";
  const Rect changes[] = {{10, 20, 30, 40}, {600, 0, 40, 480}, {0, 479, 1, 1}};
  long expectShown = shown;
  int expectRepaints = 0;
  for (const Rect& r : changes) {
    painter.Change(r, 0xC0FFEE);
    P().Repaint();
    EXPECT_EQ(painter.paints, 1) << "no whole paint for a change";
    EXPECT_EQ(painter.repaints, ++expectRepaints);
    ASSERT_EQ(painter.said.count, 1);
    EXPECT_EQ(painter.said.rects[0], r);
    EXPECT_EQ(backend->PicturesShown(), ++expectShown) << "a changed picture is shown";
  }
  EXPECT_EQ(painter.repaintsOnAStrangeFrame, 0) << "every repaint found the frame as the client left it";
  // A new client paints all of its picture first.
  RepaintingClient other;
  P().SetClient(&other);
  P().Repaint();
  EXPECT_EQ(other.paints, 1);
  EXPECT_EQ(other.repaints, 0);
  P().SetClient(&client);
}

// The loop composes every frame, but a picture the window already shows is
// not shown again: not after a repaint that changed nothing, nor after a
// whole paint of the same pixels.
TEST_P(BothBackends, AnUnchangedPictureIsNotShownAgain) {
  RepaintingClient painter;
  P().SetClient(&painter);
  P().Repaint();
  const long shown = backend->PicturesShown();
  for (int i = 0; i < 3; ++i) P().Repaint();
  EXPECT_EQ(painter.repaints, 3) << "the picture is composed at every repaint";
  EXPECT_EQ(backend->PicturesShown(), shown);

  P().SetClient(&client);  // paints the same black picture whole every time
  P().Repaint();
  const long shownWhole = backend->PicturesShown();
  EXPECT_EQ(shownWhole, shown + 1) << "another client's picture";
  const int paints = client.paints;
  for (int i = 0; i < 3; ++i) P().Repaint();
  EXPECT_EQ(client.paints, paints + 3);
  EXPECT_EQ(backend->PicturesShown(), shownWhole);
  client.background = 0x102030;
  P().Repaint();
  EXPECT_EQ(backend->PicturesShown(), shownWhole + 1) << "the whole paint differs";
}

// An uncovered window has lost what it showed: the yield that hears it
// paints and shows the picture again, unchanged as it is.
TEST_P(BothBackends, ExposeShowsThePictureAgain) {
  RepaintingClient painter;
  P().SetClient(&painter);
  P().Repaint();
  P().Repaint();
  const long shown = backend->PicturesShown();
  const int repaints = painter.repaints;
  backend->Expose();
  P().DoEvents();
  EXPECT_EQ(backend->PicturesShown(), shown + 1);
  EXPECT_EQ(painter.repaints, repaints + 1) << "the picture is composed as usual, not painted whole";
  EXPECT_EQ(painter.paints, 1);
  P().Repaint();
  EXPECT_EQ(backend->PicturesShown(), shown + 1) << "and once is enough";
  P().SetClient(&client);
}

std::unique_ptr<Backend> MakeHeadless() { return std::make_unique<Headless>(); }
std::unique_ptr<Backend> MakeSdl() { return std::make_unique<Sdl>(); }

// A box nobody answers (none scripted; nobody to see the window) gives its
// default button at once, kept among the box's buttons, and no box of the
// installed maker's is made for it.
TEST_P(BothBackends, ABoxNobodyAnswersGivesItsDefault) {
  Platform& p = backend->P();
  int made = 0;
  p.SetModalBoxMaker([&made](const MessageBox&, TextRenderer&, Size) -> std::unique_ptr<ModalBox> {
    ++made;
    return nullptr;
  });
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(p.ShowMessageBox({"There is no season 9.", "Pellory", MsgButtons::YesNoCancel, MsgIcon::Warning, 1}),
            MsgAnswer::No);
  EXPECT_EQ(p.ShowMessageBox({"Saved.", "Pellory", MsgButtons::Ok, MsgIcon::None, 2}), MsgAnswer::Ok);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(made, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, BothBackends, ::testing::Values(&MakeHeadless, &MakeSdl),
                         [](const ::testing::TestParamInfo<MakeBackend>& info) {
                           return std::string(info.param == &MakeHeadless ? "Headless" : "Sdl");
                         });

}  // namespace
}  // namespace plat
