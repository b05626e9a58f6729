// The caption band of the play view and the captions that are not words.
#include "play/captions.h"

#include <algorithm>

#include "play/play_state.h"

namespace play {

namespace {

// By ThrowKind, then left and right.
constexpr std::string_view kThrowCaptions[3][2] = {
    {"Clay - from the left", "Clay - from the right"},
    {"Two clays - from the left", "Two clays - from the right"},
    {"Rabbit - from the left", "Rabbit - from the right"},
};

plat::Rect Grown(const plat::Rect& r, int by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

bool Inside(const plat::Rect& r, plat::Point p) { return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h; }

}  // namespace

std::string_view ThrowCaption(ThrowKind kind, float trapX, float viewCentreX) {
  return kThrowCaptions[static_cast<int>(kind)][trapX < viewCentreX ? 0 : 1];
}

double CaptionSeconds(std::string_view words, double soundSeconds) {
  if (!(soundSeconds > 0) || words.empty()) return 0;
  // Characters, not bytes: a UTF-8 continuation byte adds nothing.
  const auto characters = std::count_if(words.begin(), words.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  const double reading = std::max(kCaptionReadingFloor, static_cast<double>(characters) / kCaptionReadingRate);
  return std::max(soundSeconds, reading);
}

plat::Rect CaptionBandAt(int width, int height, bool top) {
  width = std::min(width, kViewWidth - 2 * kCaptionMargin);
  const int x = kViewLeft + (kViewWidth - width) / 2;
  const int y = top ? kViewTop + kCaptionMargin : kViewTop + kViewHeight - kCaptionMargin - height;
  return {x, y, width, height};
}

bool NearAim(const plat::Rect& band, plat::Point aim) { return Inside(Grown(band, kCaptionClearance), aim); }

void CaptionBand::Attach(plat::Layer& picMain) {
  lblCaption_.transparent = false;
  lblCaption_.backColor = kCaptionPlate;
  lblCaption_.foreColor = kCaptionInk;
  lblCaption_.align = plat::Align::Center;
  lblCaption_.SetStyle(kCaptionStyle);
  lblCaption_.visible = false;
  picMain.Add(lblCaption_);
}

void CaptionBand::Show(std::string_view words, int textWidth, int lineHeight, double now, double soundSeconds) {
  const double seconds = CaptionSeconds(words, soundSeconds);
  if (!(seconds > 0)) return;
  lblCaption_.SetCaption(words);
  width_ = textWidth + 2 * kCaptionPadX;
  height_ = lineHeight + 2 * kCaptionPadY;
  lblCaption_.rect = CaptionBandAt(width_, height_, top_);
  lblCaption_.visible = true;
  until_ = now + seconds;
}

void CaptionBand::Follow(double now, plat::Point aim) {
  if (!lblCaption_.visible) return;
  if (now >= until_) {
    lblCaption_.visible = false;
    return;
  }
  // Back to the bottom only once the aim is well clear of it, so an aim
  // resting at the edge of the clearance does not make the band flicker.
  const plat::Rect bottom = CaptionBandAt(width_, height_, false);
  if (!top_ && NearAim(bottom, aim)) top_ = true;
  if (top_ && !Inside(Grown(bottom, 2 * kCaptionClearance), aim)) top_ = false;
  lblCaption_.rect = CaptionBandAt(width_, height_, top_);
}

void CaptionBand::Clear() { lblCaption_.visible = false; }

}  // namespace play
