// The sizes of the game's fixed pictures, px: what the art generator paints
// and what the game insists on when it loads them.
#pragma once

namespace layout {

constexpr int kSheetWidth = 712, kSheetHeight = 1100;              // sprites.bmp, `picArt`
constexpr int kScreenWidth = 640, kScreenHeight = 480;             // every full screen and the play view's frame
constexpr int kSheetScreenWidth = 611, kSheetScreenHeight = 419;   // tourney.bmp and stats.bmp

}  // namespace layout
