// The SDL backend under SDL's dummy video and audio drivers: a game window
// opens, keys are translated, the painted frame reaches the window, the
// cursor, clock and display services answer. What both backends must do
// alike is in backend_contract_test.cpp. A message box is shown in the
// game's picture where the test says someone can see the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/sdl_access.h"
#include "platform/testing/event_recorder.h"
#include "testing/failing_disk.h"
#include "testing/test_files.h"
#include "gui/message_box_view.h"
#include "gui/ui.h"

namespace plat {
namespace {

// Where the picture sits at its actual size on the dummy driver's 1024 x 768
// display.
constexpr int kLeft = 192, kTop = 144;

using Recorder = testing::EventRecorder;

class SdlBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform = CreateSdlPlatform();
    ASSERT_TRUE(platform->OpenWindow({WindowKind::Game, "Pellory", 0, 0}));
    platform->SetClient(&client);
    window = SdlWindowOf(*platform);
    ASSERT_NE(window, nullptr);
  }

  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void PushKey(Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym = SDL_Keysym{sc, sym, mod, 0};
    Push(e);
  }
  void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  void PushMotion(int x, int y, Uint32 state = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    Push(e);
  }
  // Moves and clicks SDL generates by itself (the warp, focus) are not part
  // of what a test pushed: keep the rest.
  std::vector<std::string> Log() const {
    return client.log;
  }

  Recorder client;
  std::unique_ptr<Platform> platform;
  SDL_Window* window = nullptr;
};

TEST_F(SdlBackend, GameWindowCoversTheScreenAndPaintsThePictureThroughTheClient) {
  const Size screen = platform->ScreenSize();
  EXPECT_EQ(screen.width, 1024);  // the dummy driver's display
  EXPECT_EQ(platform->WindowSize().width, 640);
  EXPECT_EQ(platform->WindowSize().height, 480);
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_NE(SdlRendererOf(*platform), nullptr);
  platform->DoEvents();
  platform->Present();
  EXPECT_GE(client.paints, 1);
  EXPECT_EQ(client.lastFrame.width, 640);
  EXPECT_EQ(client.lastFrame.height, 480);
  const int before = client.paints;
  platform->DoEvents();  // painted a moment ago: no refresh has passed
  EXPECT_EQ(client.paints, before);
  platform->Pause(0.05);
  platform->DoEvents();
  EXPECT_EQ(client.paints, before + 1);
}

// What reaches the window is what the client painted, also when only a part
// of the frame changed since the last upload (here shown at its actual size,
// centred on the 1024 x 768 display).
TEST_F(SdlBackend, ChangedPartOfTheFrameReachesTheWindow) {
  platform->SetScaling(Scaling::Actual);
  SDL_Renderer* renderer = SdlRendererOf(*platform);
  const Size s = platform->ScreenSize();
  client.picture.Reset(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) client.picture.Set(x, y, Rgb(x * 4, y * 5, 128));
  auto readBack = [&](int x, int y) {
    Uint32 p = 0;
    SDL_Rect r{x + kLeft, y + kTop, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGB888, &p, 4), 0);
    return p & 0xFFFFFF;
  };
  platform->Present();
  EXPECT_EQ(readBack(10, 20), Rgb(40, 100, 128));
  EXPECT_EQ(readBack(63, 47), Rgb(252, 235, 128));
  EXPECT_EQ(readBack(s.width - 1 - kLeft, s.height - 1 - kTop), kBlack);
  EXPECT_EQ(readBack(-1, -1), kBlack);
  FillRect(client.picture, Rect{30, 10, 5, 3}, Rgb(255, 0, 0));
  platform->Repaint();
  EXPECT_EQ(readBack(30, 10), Rgb(255, 0, 0));
  EXPECT_EQ(readBack(34, 12), Rgb(255, 0, 0));
  EXPECT_EQ(readBack(35, 12), Rgb(140, 60, 128));
  EXPECT_EQ(readBack(10, 20), Rgb(40, 100, 128));
}

// A Screen repaints only what changed while one layer of labels fills the
// picture; what reaches the window is what a whole paint would show, and a
// whole paint after such repaints still brings everything up to date.
TEST_F(SdlBackend, RepaintsOfWhatChangedReachTheWindow) {
  platform->SetScaling(Scaling::Actual);
  SDL_Renderer* renderer = SdlRendererOf(*platform);
  auto readBack = [&](int x, int y) {
    Uint32 p = 0;
    SDL_Rect r{x + kLeft, y + kTop, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGB888, &p, 4), 0);
    return p & 0xFFFFFF;
  };
  const Pixel green = Rgb(0, 120, 0), red = Rgb(200, 0, 0), blue = Rgb(0, 0, 200);
  Screen screen(*platform);
  Layer main("main", 640, 480), box("box", 20, 20);
  main.Canvas().Fill(green);
  box.Canvas().Fill(blue);
  main.visible = true;
  box.left = box.top = 400;
  Label label;
  label.rect = {100, 100, 60, 20};
  label.transparent = false;
  label.backColor = blue;
  main.Add(label);
  screen.AddLayer(main);
  screen.AddLayer(box);
  platform->SetClient(&screen);
  platform->Present();
  EXPECT_EQ(readBack(10, 10), green);
  EXPECT_EQ(readBack(110, 110), blue);

  FillRect(main.CanvasFor({20, 30, 50, 40}), {20, 30, 50, 40}, red);
  label.backColor = red;
  platform->Repaint();
  EXPECT_EQ(readBack(30, 40), red);
  EXPECT_EQ(readBack(110, 110), red);
  EXPECT_EQ(readBack(19, 29), green);

  label.visible = false;
  platform->Repaint();
  EXPECT_EQ(readBack(110, 110), green) << "the canvas comes back where a hidden label was";

  // Back to green and a second layer shown: a whole paint, which must not
  // take the picture sent in parts for what the window holds.
  main.Canvas().Fill(green);
  box.visible = true;
  platform->Repaint();
  EXPECT_EQ(readBack(30, 40), green);
  EXPECT_EQ(readBack(405, 405), blue);
  platform->SetClient(&client);
}

// A play loop at rest composes the same picture frame after frame: the
// window is not drawn or presented again until something differs or it is
// exposed, and the loop keeps its pace all the same.
TEST_F(SdlBackend, AnUnchangedPictureIsNotPresentedAgain) {
  const Pixel green = Rgb(0, 120, 0), red = Rgb(200, 0, 0);
  Screen screen(*platform);
  Layer main("main", 640, 480);
  main.Canvas().Fill(green);
  main.visible = true;
  screen.AddLayer(main);
  platform->SetClient(&screen);
  platform->Present();
  platform->DoEvents();  // the window's own events at opening (shown, exposed)
  platform->Present();
  const long first = SdlPresentsShown(*platform);
  EXPECT_GT(first, 0);

  const double start = platform->Clock();
  constexpr int kFrames = 30;
  for (int i = 0; i < kFrames; ++i) {
    // What a play frame does at rest: the same view drawn again.
    FillRect(main.CanvasFor({20, 30, 600, 340}), {20, 30, 600, 340}, green);
    platform->DoEvents();
    platform->Present();
  }
  EXPECT_EQ(SdlPresentsShown(*platform), first) << "nothing changed, nothing presented";
  EXPECT_GE(platform->Clock() - start, (kFrames - 1) / 60.0) << "the frames keep their pace";

  FillRect(main.CanvasFor({20, 30, 5, 5}), {20, 30, 5, 5}, red);
  platform->Present();
  EXPECT_EQ(SdlPresentsShown(*platform), first + 1);
  platform->Present();
  EXPECT_EQ(SdlPresentsShown(*platform), first + 1);

  SDL_Event expose{};
  expose.type = SDL_WINDOWEVENT;
  expose.window.event = SDL_WINDOWEVENT_EXPOSED;
  expose.window.windowID = SDL_GetWindowID(window);
  Push(expose);
  platform->DoEvents();
  EXPECT_EQ(SdlPresentsShown(*platform), first + 2) << "an exposed window is painted again";
  platform->SetClient(&client);
}

TEST_F(SdlBackend, KeysBecomeClassicCodesAndTypedCharacters) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q, KMOD_LSHIFT);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = SDL_GetWindowID(window);
  std::strcpy(text.text.text, "Q\xC3\xA9");
  Push(text);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LCTRL);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_COMMA, SDLK_COMMA);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F1, SDLK_F1);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_5, SDLK_5);
  platform->DoEvents();
  const std::vector<std::string> expected = {
      "keydown 27 0", "press 27", "keyup 27 0", "keydown 81 1", "press 81", "press 233", "keydown 13 0",
      "press 13",     "keydown 8 2", "press 8", "keydown 188 0", "keydown 112 0", "keydown 37 0", "keydown 53 0"};
  EXPECT_EQ(Log(), expected);
}

// A key held down: SDL's repeated key-downs, and the text each types, read
// as repeats while they are delivered; a new press after the key-up does
// not.
TEST_F(SdlBackend, TheKeyboardsRepeatsAreToldFromPresses) {
  struct RepeatLog : WindowClient {
    Platform* platform = nullptr;
    std::vector<std::string> log;
    void OnKeyDown(int code, int) override { log.push_back("down " + std::to_string(code) + Flag()); }
    void OnKeyUp(int code, int) override { log.push_back("up " + std::to_string(code) + Flag()); }
    void OnKeyPress(int c) override { log.push_back("press " + std::to_string(c) + Flag()); }
    std::string Flag() const { return platform->KeyRepeat() ? " repeat" : ""; }
  } keys;
  keys.platform = platform.get();
  platform->SetClient(&keys);
  const auto keyDown = [&](Uint8 repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym = SDL_Keysym{SDL_SCANCODE_F, SDLK_f, 0, 0};
    Push(e);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(window);
    std::strcpy(text.text.text, "f");
    Push(text);
  };
  keyDown(0);
  keyDown(1);
  keyDown(1);
  PushKey(SDL_KEYUP, SDL_SCANCODE_F, SDLK_f);
  keyDown(0);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_UP, SDLK_UP);
  platform->DoEvents();
  const std::vector<std::string> expected = {
      "down 70",        "press 102",        "down 70 repeat", "press 102 repeat", "down 70 repeat",
      "press 102 repeat", "up 70",          "down 70",        "press 102",        "down 38"};
  EXPECT_EQ(keys.log, expected);
  platform->SetClient(&client);
}

TEST_F(SdlBackend, MouseButtonsCloseBoxAndTheRawEventHook) {
  platform->SetScaling(Scaling::Actual);
  PushMotion(kLeft + 100, kTop + 50, SDL_BUTTON_RMASK);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, kLeft + 100, kTop + 50);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, kLeft + 101, kTop + 51);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, kLeft + 101, kTop + 51);  // not a button of ours
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = SDL_GetWindowID(window);
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  platform->DoEvents();
  const std::vector<std::string> expected = {"move 2 0 100 50", "down 2 0 100 50", "up 4 0 101 51", "close"};
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(platform->GetCursorPos().x, 101);

  // The host sees raw events first and may keep them from the client.
  int seen = 0;
  ASSERT_TRUE(SetSdlHooks(*platform, SdlHooks{[&](const SDL_Event& e) {
                                                ++seen;
                                                return e.type == SDL_KEYDOWN;
                                              },
                                              nullptr, nullptr}));
  client.log.clear();
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);
  PushKey(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a);
  platform->DoEvents();
  EXPECT_GE(seen, 2);
  EXPECT_EQ(Log(), std::vector<std::string>{"keyup 65 0"});

  HeadlessPlatform headless;
  EXPECT_FALSE(SetSdlHooks(headless, {}));
  EXPECT_EQ(SdlWindowOf(headless), nullptr);
}

// The counter and the pointer's clamping are in backend_contract_test.cpp;
// here, what SDL itself is told: the cursor shown or not, and the window's
// mouse rectangle at each scaling.
TEST_F(SdlBackend, CursorShownByTheCounterAndConfinedOnTheScreen) {
  EXPECT_EQ(platform->ShowCursorRequest(false), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  platform->ShowCursorRequest(false);
  EXPECT_EQ(platform->ShowCursorRequest(true), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(platform->ShowCursorRequest(true), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

  platform->SetScaling(Scaling::Actual);
  const Rect view{20, 30, 600, 340};  // picture pixels
  platform->ConfineCursor(&view);
  ASSERT_NE(SDL_GetWindowMouseRect(window), nullptr);
  SDL_Rect r = *SDL_GetWindowMouseRect(window);
  EXPECT_EQ(r.x, kLeft + 20);
  EXPECT_EQ(r.y, kTop + 30);
  EXPECT_EQ(r.w, 600);
  // At the default scaling (1.6 on this display) the same picture rectangle
  // is confined, larger.
  platform->SetScaling(Scaling::Sharp);
  r = *SDL_GetWindowMouseRect(window);
  EXPECT_EQ(r.x, 32);
  EXPECT_EQ(r.y, 48);
  EXPECT_EQ(r.w, 960);
  EXPECT_EQ(r.h, 544);
  platform->ConfineCursor(nullptr);
  EXPECT_EQ(SDL_GetWindowMouseRect(window), nullptr);
  platform->SetBusyCursor(true);
  platform->SetBusyCursor(false);
}

TEST_F(SdlBackend, ClockPauseAndDisplayModes) {
  const double t0 = platform->Clock();
  platform->Pause(0.03);
  const double t1 = platform->Clock();
  EXPECT_GE(t1 - t0, 0.03);
  EXPECT_LT(t1 - t0, 1.0);
  EXPECT_GT(platform->LogicalDpi(), 0);
  // With no vsync (the dummy driver) Present still keeps to the display's
  // rate instead of spinning: six presents span at least five refreshes.
  platform->Present();
  const double p0 = platform->Clock();
  for (int i = 0; i < 5; ++i) platform->Present();
  EXPECT_GE(platform->Clock() - p0, 5 * 0.75 / 60);
  DisplayMode mode;
  ASSERT_TRUE(platform->EnumDisplayMode(0, mode));
  EXPECT_GT(mode.width, 0);
  int count = 1;
  while (platform->EnumDisplayMode(count, mode)) ++count;
  EXPECT_FALSE(platform->EnumDisplayMode(count, mode));
  const Size start = platform->ScreenSize();
  // Full Screen Mode, from the resizable window Alt+Enter gives too, is the
  // desktop-sized borderless full screen whatever size is asked for (640 x
  // 480 is not among the dummy display's modes); the display keeps its mode.
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_TRUE);
  for (const DisplayMode& asked : {DisplayMode{640, 480, 0, 0}, DisplayMode{start.width + 7, start.height + 3, 0, 0},
                                   DisplayMode{start.width, start.height, 0, 0}}) {
    EXPECT_TRUE(platform->ChangeDisplayMode(asked)) << asked.width;
    const Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN_DESKTOP, static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP)) << asked.width;
    EXPECT_NE(flags & SDL_WINDOW_BORDERLESS, 0u);
    EXPECT_EQ(platform->ScreenSize().width, start.width);
    EXPECT_EQ(platform->ScreenSize().height, start.height);
    SDL_DisplayMode now;
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &now), 0);
    EXPECT_EQ(now.w, start.width);
  }
}

void PushClick(SDL_Window* window, Point at) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = at.x;
    e.button.y = at.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
}

Pixel ReadBack(SDL_Renderer* renderer, Point at) {
  Uint32 p = 0;
  const SDL_Rect r{at.x, at.y, 1, 1};
  EXPECT_EQ(SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGB888, &p, 4), 0);
  return p & 0xFFFFFF;
}

// A menu-like picture: 80 x 80 blocks of distinct colours.
Pixel BlockColour(int x, int y) { return Rgb(30 * (x / 80), 40 * (y / 80), 200); }

// A 3840 x 2160 game window: the picture stays 640 x 480, is shown scaled
// into the sharp view, and clicks at scaled points reach the control under
// them, also after Alt+Enter and a resize to a portrait 800 x 1280.
TEST(SdlLargeWindow, PictureScaledIntoTheViewAndClicksLandOnTheirControls) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<Platform> platform = CreateSdlPlatform();
  ASSERT_TRUE(platform->OpenWindow({WindowKind::Game, "Pellory", 3840, 2160}));
  SDL_Window* window = SdlWindowOf(*platform);
  SDL_Renderer* renderer = SdlRendererOf(*platform);
  Screen screen(*platform);
  platform->SetClient(&screen);
  std::vector<int> keys;
  screen.onKeyDown = [&](int k, int) { keys.push_back(k); };
  Layer menu("picSelect", 640, 480);
  Surface picture(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) picture.Set(x, y, BlockColour(x, y));
  menu.SetPicture(picture);
  Label exit, tournament;
  exit.rect = {250, 430, 60, 30};
  tournament.rect = {320, 430, 60, 30};
  int exits = 0, tournaments = 0;
  exit.onClick = [&] { ++exits; };
  tournament.onClick = [&] { ++tournaments; };
  menu.Add(exit);
  menu.Add(tournament);
  screen.AddLayer(menu);
  screen.Center(menu);
  menu.visible = true;
  platform->Present();

  SDL_Texture* texture = SdlPictureTextureOf(*platform);
  ASSERT_NE(texture, nullptr);
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  EXPECT_EQ(tw, 640);
  EXPECT_EQ(th, 480);
  const PictureView v = FitPicture(3840, 2160, 640, 480, Scaling::Sharp);
  ASSERT_EQ(v.dest.x, 480);
  for (int y = 40; y < 480; y += 80)
    for (int x = 40; x < 640; x += 80) EXPECT_EQ(ReadBack(renderer, PictureToScreen(v, {x, y})), BlockColour(x, y));
  const int row = PictureToScreen(v, {0, 200}).y;  // the middle of a row of blocks
  EXPECT_EQ(ReadBack(renderer, {v.dest.x, row}), BlockColour(0, 200));
  EXPECT_EQ(ReadBack(renderer, {v.dest.x + v.dest.w - 1, row}), BlockColour(639, 200));
  EXPECT_EQ(ReadBack(renderer, {v.dest.x - 1, row}), kBlack);
  EXPECT_EQ(ReadBack(renderer, {v.dest.x + v.dest.w, row}), kBlack);

  PushClick(window, PictureToScreen(v, {280, 445}));
  PushClick(window, {280, 445});  // where the picture would be unscaled: the dark border
  platform->DoEvents();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(tournaments, 0);

  // Alt+Enter to full screen and back: the game never hears the key.
  for (int i = 0; i < 2; ++i) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = SDL_PRESSED;
    e.key.keysym = SDL_Keysym{SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 0};
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    platform->DoEvents();
    EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0, i == 0) << i;
  }
  EXPECT_TRUE(keys.empty());
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
  int minW = 0, minH = 0;
  SDL_GetWindowMinimumSize(window, &minW, &minH);
  EXPECT_EQ(minW, 640);
  EXPECT_EQ(minH, 480);

  SDL_SetWindowMinimumSize(window, 1, 1);
  SDL_SetWindowSize(window, 800, 1280);
  platform->DoEvents();
  const PictureView portrait = FitPicture(800, 1280, 640, 480, Scaling::Sharp);
  PushClick(window, PictureToScreen(portrait, {350, 440}));
  platform->DoEvents();
  EXPECT_EQ(tournaments, 1);
  EXPECT_EQ(SdlPictureTextureOf(*platform), texture);
  platform->Present();
  EXPECT_EQ(ReadBack(renderer, PictureToScreen(portrait, {40, 40})), BlockColour(40, 40));
}

// A pause or a waited-for sound runs no events, but a close request ends
// it at once and stays queued for the next DoEvents. The pause runs in a
// child killed after 20 s, so one that ignores the request fails instead of
// hanging; the sound (whose wait is capped anyway) here.
TEST_F(SdlBackend, ACloseRequestEndsEveryWaitAndStaysQueued) {
  testing::TestFolder folder("pellory-wait-");
  const std::string longSound = folder.Path("long.wav");
  testing::WriteFile(longSound, testing::WaveBytes(60));
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = SDL_GetWindowID(window);
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  const safety::Outcome o = safety::InWatchedChild(20, false, [&] {
    platform->Pause(600);
    platform->DoEvents();
    return Log() == std::vector<std::string>{"close"} ? std::string() : "the close request was lost";
  });
  ASSERT_TRUE(o.ran) << o.report;
  EXPECT_EQ(o.report, "");
  platform->Sound().PlayFile(longSound, IfPlaying::Interrupt, false, true);
  platform->DoEvents();
  EXPECT_EQ(Log(), std::vector<std::string>{"close"});
  platform->Sound().Stop();
}

TEST(SdlEditorWindow, OrdinaryWindowOfTheClientSizeAndNoModeSwitch) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<Platform> platform = CreateSdlPlatform();
  ASSERT_TRUE(platform->OpenWindow({WindowKind::Editor, "Pellory Field Editor", 800, 560}));
  EXPECT_EQ(platform->WindowSize().width, 800);
  EXPECT_EQ(platform->WindowSize().height, 560);
  SDL_Window* window = SdlWindowOf(*platform);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS), 0u);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Pellory Field Editor");
  platform->SetWindowTitle("Pellory Field Editor - 0f1.fld");
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Pellory Field Editor - 0f1.fld");
  EXPECT_FALSE(platform->ChangeDisplayMode({640, 480, 0, 0}));
  // A host that draws the window itself replaces the platform's painting.
  Recorder client;
  platform->SetClient(&client);
  int rendered = 0;
  bool lastWait = false;
  ASSERT_TRUE(SetSdlHooks(*platform, SdlHooks{nullptr, [&](bool wait) {
                                                ++rendered;
                                                lastWait = wait;
                                              },
                                              nullptr}));
  platform->Present();
  EXPECT_EQ(rendered, 1);
  EXPECT_TRUE(lastWait);
  platform->Repaint();
  EXPECT_EQ(rendered, 2);
  EXPECT_FALSE(lastWait);
  EXPECT_EQ(client.paints, 0);
}

// Where nobody can see the window a box answers its default at once and
// its words go to the standard error instead of being lost.
TEST_F(SdlBackend, ABoxNobodyCanSeeGivesItsDefaultAndIsWrittenOut) {
  ::testing::internal::CaptureStderr();
  const MsgAnswer answer = platform->ShowMessageBox(
      MessageBox{"There is no season 9.", "Pellory", MsgButtons::YesNoCancel, MsgIcon::Warning, 1});
  const std::string written = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, MsgAnswer::No);
  EXPECT_NE(written.find("Pellory: There is no season 9."), std::string::npos) << written;
}

// A stand-in for the game's box: it notes what the backend gives it,
// answers Yes to Enter and its last button, No, to a close.
struct BoxProbe {
  std::string text;
  Size picture;
  int paints = 0;
  Pixel under = 0;  // the picture's middle as the box was last painted over it
  std::vector<std::string> calls;
};

class StandInBox : public ModalBox {
 public:
  explicit StandInBox(BoxProbe& probe) : probe_(probe) {}
  void Paint(Surface& frame) override {
    ++probe_.paints;
    probe_.under = frame.Get(320, 240);
  }
  void MouseMove(Point) override {}
  void MouseDown(int button, Point p) override { Note("down", button, p); }
  void MouseUp(int button, Point p) override { Note("up", button, p); }
  void KeyDown(int keyCode) override {
    probe_.calls.push_back("key " + std::to_string(keyCode));
    if (keyCode == key::kReturn) answer_ = MsgAnswer::Yes;
  }
  void PadButtonDown(PadButton) override {}
  void CloseRequested() override {
    probe_.calls.push_back("close");
    answer_ = MsgAnswer::No;
  }
  std::optional<MsgAnswer> Answer() const override { return answer_; }

 private:
  void Note(const char* what, int button, Point p) {
    probe_.calls.push_back(std::string(what) + " " + std::to_string(button) + " " + std::to_string(p.x) + " " +
                           std::to_string(p.y));
  }
  BoxProbe& probe_;
  std::optional<MsgAnswer> answer_;
};

const MessageBox kSaveBox{"Save changes to Meadow?", "Pellory", MsgButtons::YesNo, MsgIcon::Question, 1};

class SdlBox : public SdlBackend {
 protected:
  void SetUp() override {
    SdlBackend::SetUp();
    ASSERT_TRUE(SdlShowBoxesAsSeen(*platform));
    platform->SetScaling(Scaling::Actual);  // the picture at (kLeft, kTop)
    client.background = Rgb(10, 200, 30);
  }
  void InstallStandIn() {
    platform->SetModalBoxMaker([this](const MessageBox& box, TextRenderer&, Size picture) {
      probe.text = box.text;
      probe.picture = picture;
      return std::make_unique<StandInBox>(probe);
    });
  }
  bool ClientHeard(const std::string& line) const {
    const std::vector<std::string> log = Log();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  BoxProbe probe;
};

// The game window's box is the installed maker's: drawn over the client's
// picture, it hears the mouse at picture pixels and the keys, the client
// none of them, and its answer is the box's.
TEST_F(SdlBox, TheGameWindowsBoxIsTheInstalledOnesOverThePicture) {
  InstallStandIn();
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kLeft + 100, kTop + 50);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kLeft + 100, kTop + 50);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
  EXPECT_EQ(platform->ShowMessageBox(kSaveBox), MsgAnswer::Yes);
  EXPECT_EQ(probe.text, kSaveBox.text);
  EXPECT_EQ(probe.picture.width, 640);
  EXPECT_EQ(probe.picture.height, 480);
  EXPECT_GE(probe.paints, 1);
  EXPECT_EQ(probe.under, client.background);
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"down 1 100 50", "up 1 100 50", "key 13"}));
  platform->DoEvents();
  EXPECT_FALSE(ClientHeard("keydown 13 0"));
  EXPECT_FALSE(ClientHeard("down 1 0 100 50"));
}

// Closing the window answers the box, and the program still hears the close
// once the box has gone.
TEST_F(SdlBox, ClosingTheWindowAnswersTheBoxAndReachesTheProgram) {
  InstallStandIn();
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = SDL_GetWindowID(window);
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  EXPECT_EQ(platform->ShowMessageBox(kSaveBox), MsgAnswer::No);
  EXPECT_EQ(probe.calls, std::vector<std::string>{"close"});
  platform->DoEvents();
  EXPECT_TRUE(ClientHeard("close"));
}

// Without a maker the box is the desktop's own, which the dummy driver's
// window cannot show: its default answer, and nothing of the input taken.
// (No X display either, where SDL would try one for a desktop box.)
TEST_F(SdlBox, WithoutAMakerTheBoxIsTheDesktopsOwn) {
  const char* display = std::getenv("DISPLAY");
  const std::string kept = display ? display : "";
  unsetenv("DISPLAY");
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(platform->ShowMessageBox(kSaveBox), MsgAnswer::No);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the box was taken for one nobody can see";
  if (display) setenv("DISPLAY", kept.c_str(), 1);
  platform->DoEvents();
  EXPECT_TRUE(ClientHeard("keydown 13 0"));
}

// The game's own box (gui's MessageBoxView) through the window: N answers
// No, Enter the focused default.
TEST_F(SdlBox, TheGamesOwnBoxAnswersThroughTheWindow) {
  platform->SetModalBoxMaker(MakeMessageBoxView);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_N, SDLK_n);
  EXPECT_EQ(platform->ShowMessageBox({"Quit the game?", "Pellory", MsgButtons::YesNo, MsgIcon::Question, 0}),
            MsgAnswer::No);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
  EXPECT_EQ(platform->ShowMessageBox({"Quit the game?", "Pellory", MsgButtons::YesNoCancel, MsgIcon::None, 2}),
            MsgAnswer::Cancel);
}

TEST_F(SdlBackend, TextRendererDraws) {
  Surface s(80, 20);
  platform->Text().Draw(s, 2, 2, "pellory", TextStyle{}, kWhite);
  int lit = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) lit += s.Get(x, y) != kBlack;
  EXPECT_GT(lit, 20);
}

// A pad plugged in while the game runs (SDL's virtual joystick standing in
// for one): its connection, stick, buttons and triggers reach the client as
// pad calls, a trigger as a button past half its pull; a second pad is not
// heard while the first is in use, and takes over when the first goes.
TEST_F(SdlBackend, GameControllerEventsBecomePadCalls) {
  // The dummy driver's window never has the keyboard focus, and SDL keeps a
  // pad's input from a program without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  platform->DoEvents();
  if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real pad is plugged in: it would be the one in use";
  // A virtual pad's triggers are full-range axes: share 0..1 of the pull.
  auto pull = [](SDL_Joystick* pad, SDL_GameControllerAxis trigger, double share) {
    SDL_JoystickSetVirtualAxis(pad, trigger, static_cast<Sint16>(std::lround(share * 65535 - 32768)));
  };
  auto attach = [&pull] {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    SDL_Joystick* pad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (pad) pull(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    if (pad) pull(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    return pad;
  };
  SDL_Joystick* pad = attach();
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  platform->DoEvents();
  ASSERT_EQ(Log(), (std::vector<std::string>{"pad 1"}));
  client.log.clear();
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 20000);  // not the aiming stick
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_PRESSED);  // not used
  pull(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8);
  platform->DoEvents();
  std::vector<std::string> got = Log();
  // SDL orders one update's events by axis and button number.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"padbutton 0 1", "padbutton 7 1", "padbutton 8 1", "stick 100 -100",
                                           "stick 100 0"}));
  client.log.clear();
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  platform->DoEvents();
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
  platform->DoEvents();
  pull(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4);  // eased off, still held
  pull(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
  platform->DoEvents();
  pull(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  platform->DoEvents();
  EXPECT_EQ(Log(), (std::vector<std::string>{"padbutton 0 0", "padbutton 5 1", "padbutton 6 1", "padbutton 7 0"}));

  // A second pad waits while the first is in use, and takes over when it goes.
  client.log.clear();
  SDL_Joystick* other = attach();
  ASSERT_NE(other, nullptr) << SDL_GetError();
  platform->DoEvents();
  SDL_JoystickSetVirtualButton(other, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  platform->DoEvents();
  EXPECT_EQ(Log(), (std::vector<std::string>{}));
  platform->RumblePad(0.7, 0.1);  // the virtual pad has no motors: nothing happens, no harm
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(0);
  platform->DoEvents();
  // The first pad is let go of (its stick and buttons at rest) before it goes.
  got = Log();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(got.end() - 2, got.end()), (std::vector<std::string>{"pad 0", "pad 1"}));
  EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const std::string& l) { return l.ends_with(" 1"); }), 1);
  client.log.clear();
  SDL_JoystickSetVirtualButton(other, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
  platform->DoEvents();
  EXPECT_EQ(Log(), (std::vector<std::string>{"padbutton 2 1"}));
  SDL_JoystickClose(other);
  SDL_JoystickDetachVirtual(0);
  platform->DoEvents();
  EXPECT_EQ(Log().back(), "pad 0");
}

}  // namespace
}  // namespace plat
