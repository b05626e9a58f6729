// Captions of the play view: what the sounds of play tell the player,
// written in a band over the view for as long as the sound plays, and at
// least as long as the words take to read, for a player who cannot hear
// them. A new caption takes the band's place at once. The band sits at the view's bottom edge and
// moves to its top edge while the aim point is near the bottom, so it never
// covers where the shooter aims.
#pragma once

#include <string_view>

#include "raster/surface.h"
#include "platform/text.h"
#include "gui/ui.h"

namespace play {

// The caption's type: 13 px bold, whose capitals stand about 9 px tall in the
// 640 x 480 picture (15 px on a 1280 x 800 screen).
inline constexpr plat::TextStyle kCaptionStyle{plat::FontFace::SansBold, 13};
inline constexpr plat::Pixel kCaptionInk = plat::Rgb(255, 255, 255);
inline constexpr plat::Pixel kCaptionPlate = plat::Rgb(0, 0, 0);
inline constexpr int kCaptionPadX = 8, kCaptionPadY = 3;  // px of plate around the words
inline constexpr int kCaptionMargin = 6;                  // px between the band and the view's edge
// How close (px) the aim point may come to the band before it moves to the
// other edge: the largest choke circle's radius and a little air.
inline constexpr int kCaptionClearance = 24;

// Captions of the sounds that are not words.
inline constexpr std::string_view kLandCaption = "Clay landed";
inline constexpr std::string_view kEmptyGunCaption = "Click - gun empty";

// How long a caption shows: its sound's length, but never less than the
// time its words take to read: kCaptionReadingFloor, or longer words at
// kCaptionReadingRate characters a second.
inline constexpr double kCaptionReadingFloor = 1.5;  // s
inline constexpr double kCaptionReadingRate = 15;    // characters a second
// Seconds of a caption of `words` for a sound `soundSeconds` long; 0 for a
// sound without length (no caption) or no words.
double CaptionSeconds(std::string_view words, double soundSeconds);

// What a target leaving its trap is.
enum class ThrowKind { Clay, Pair, Rabbit };
// The throw's caption: the target and the side of the view it comes from,
// "Clay - from the left" for a trap at world x `trapX` left of the view's
// centre at world x `viewCentreX`, "... from the right" otherwise.
std::string_view ThrowCaption(ThrowKind kind, float trapX, float viewCentreX);

// Where a band `width` x `height` goes on the play view (picMain pixels),
// centred across the view: at its bottom edge, or at its top edge when
// `top`.
plat::Rect CaptionBandAt(int width, int height, bool top);
// Whether the aim point (picMain pixels) comes within kCaptionClearance of
// `band`.
bool NearAim(const plat::Rect& band, plat::Point aim);

// The band: one label on picMain, drawn over everything else there.
class CaptionBand {
 public:
  // Puts the band's label on `picMain`, above its other labels (call after
  // adding them). Hidden until a caption is shown.
  void Attach(plat::Layer& picMain);
  // Shows `words` (measured `textWidth` px wide in kCaptionStyle) from clock
  // `now`, in place of any caption showing, for CaptionSeconds(words,
  // soundSeconds). Nothing shows for a sound without length
  // (`soundSeconds` <= 0).
  void Show(std::string_view words, int textWidth, int lineHeight, double now, double soundSeconds);
  // Each frame before it is presented: hides the caption once its time is
  // up, and keeps it off the aim point (picMain pixels). No allocation.
  void Follow(double now, plat::Point aim);
  // Hides any caption at once.
  void Clear();

  const plat::Label& Label() const { return lblCaption_; }
  bool Showing() const { return lblCaption_.visible; }
  bool AtTop() const { return top_; }

 private:
  plat::Label lblCaption_;
  double until_ = 0;  // clock at which the caption goes
  int width_ = 0, height_ = 0;
  bool top_ = false;
};

}  // namespace play
