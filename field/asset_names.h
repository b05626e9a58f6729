// Names of the files the programs find in their program folder besides the
// season files (whose names field_file.h builds): the program's own artwork,
// the sounds and the help pages.
#pragma once

namespace fld {

// Pictures (Windows bitmaps); their sizes are in layout/picture_sizes.h.
inline constexpr const char* kSpriteSheet = "sprites.bmp";       // 712 x 1100, `picArt`
inline constexpr const char* kPlayViewFrame = "playview.bmp";    // 640 x 480, `picMain`
inline constexpr const char* kOptionsPicture = "options.bmp";    // 640 x 480, `picOptions`
inline constexpr const char* kTourneyPicture = "tourney.bmp";    // 611 x 419, `picTourney`
inline constexpr const char* kStatsPicture = "stats.bmp";        // 611 x 419, `picStats`
inline constexpr const char* kPlayerPicture = "player.bmp";      // 340 x 60, `frmPlayer`
inline constexpr const char* kCheck22 = "check22.bmp";           // options check box, plain
inline constexpr const char* kCheck22On = "check22_on.bmp";      //   and ticked
inline constexpr const char* kOption22 = "option22.bmp";         // options option button, plain
inline constexpr const char* kOption22On = "option22_on.bmp";    //   and selected
inline constexpr const char* kCheck20 = "check20.bmp";           // tournament check box, plain
inline constexpr const char* kCheck20On = "check20_on.bmp";      //   and ticked

// Apparent width and height (px) of the clay painted in each of the six
// pictures of a spin block (size row / 6), nearest first; the rabbit disc is
// kRabbitWidth across.
inline constexpr float kClaySize[6][2] = {{16, 6}, {14, 5}, {12, 4.6f}, {10, 4}, {8, 3}, {6, 2.2f}};
inline constexpr float kRabbitWidth = 10;

// Sounds (RIFF WAVE).
inline constexpr const char* kShotWav = "s000.wav";
inline constexpr const char* kClickWav = "k001.wav";
inline constexpr const char* kThrowWav = "t000.wav";
inline constexpr const char* kLandWav = "l1.wav";
inline constexpr const char* kBumpWav = "b001.wav";
inline constexpr const char* kIntroCallWav = "c001.wav";
inline constexpr const char* kHoverWav = "over.wav";
inline constexpr const char* kReloadWav = "r000.wav";
// Built names: "c0" + gender + word + ".wav", "a" + k + ".wav" (k 1..2),
// "r00" + k (1..4), "br00" + k (1..4), "tr00" + k (1..3).

// Help pages (HTML) and the fonts the programs draw text with.
inline constexpr const char* kGameHelp = "pellory.html";
inline constexpr const char* kEditorHelp = "fieldsmith.html";
inline constexpr const char* kEditorProgram = "fieldsmith";
inline constexpr const char* kGameProgram = "pellory";

}  // namespace fld
