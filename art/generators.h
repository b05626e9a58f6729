// The artwork generator's parts. Each writes its files into the program
// folder `out` (with a trailing '/'); the output is the same bytes on every
// run.
#pragma once

#include <string>

#include "platform/text.h"

namespace art {

struct Context {
  std::string out;           // program folder, with a trailing '/'
  plat::TextRenderer* text;  // painted captions and titles
};

// sprites.bmp: the whole sprite sheet.
void WriteSpriteSheet(const Context& ctx);
// playview.bmp, options.bmp, tourney.bmp, stats.bmp, player.bmp, the check
// box and option button pictures, and the menu pictures 0m.bmp and 1m.bmp.
void WriteScreens(const Context& ctx);
// For seasons 0 and 1: the name files, five 1600 x 800 field pictures and
// five field files each.
void WriteSeasons(const Context& ctx);
// Every sound of the sound table.
void WriteSounds(const Context& ctx);
// pellory.html and fieldsmith.html.
void WriteHelpPages(const Context& ctx);
// pellory.png and fieldsmith.png: the programs' desktop icons, 128 px, and
// the icon theme's sizes under hicolor/.
void WriteIcons(const Context& ctx);

}  // namespace art
