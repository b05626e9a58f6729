// A window client that writes every event it hears as one line
// ("down 2 0 100 50": what, then the handler's arguments in order), for
// comparing what reached a window with what was sent.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat::testing {

class EventRecorder : public WindowClient {
 public:
  std::vector<std::string> log;
  int paints = 0;
  Size lastFrame;
  Pixel background = kBlack;  // what OnPaint fills the frame with
  Surface picture;            // then painted into its top-left corner when set
  std::function<void(int button)> onDown;

  void OnMouseMove(int buttons, int shift, int x, int y) override { Add("move", buttons, shift, x, y); }
  void OnMouseDown(int button, int shift, int x, int y) override {
    Add("down", button, shift, x, y);
    if (onDown) onDown(button);
  }
  void OnMouseUp(int button, int shift, int x, int y) override { Add("up", button, shift, x, y); }
  void OnMouseWheel(int notches, int shift, int x, int y) override { Add("wheel", notches, shift, x, y); }
  void OnKeyDown(int keyCode, int shift) override { Add("keydown", keyCode, shift); }
  void OnKeyUp(int keyCode, int shift) override { Add("keyup", keyCode, shift); }
  void OnKeyPress(int character) override { Add("press", character); }
  void OnCloseRequest() override { log.push_back("close"); }
  void OnPadConnection(bool connected) override { Add("pad", connected); }
  void OnPadStick(float x, float y) override { Add("stick", std::lround(x * 100), std::lround(y * 100)); }
  void OnPadButton(PadButton button, bool down) override { Add("padbutton", static_cast<int>(button), down); }
  void OnPaint(Surface& frame) override {
    ++paints;
    lastFrame = {frame.Width(), frame.Height()};
    frame.Fill(background);
    if (!picture.Empty()) BlitCopy(frame, 0, 0, picture, Rect{0, 0, picture.Width(), picture.Height()});
  }
 private:
  template <typename... Args>
  void Add(const char* what, Args... args) {
    std::string line = what;
    ((line += " " + std::to_string(args)), ...);
    log.push_back(line);
  }
};

}  // namespace plat::testing
