// artgen OUT_FOLDER: writes every picture, sound and data file that ships
// beside the programs into OUT_FOLDER.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/generators.h"
#include "platform/text.h"

// Exits with 2 on bad usage and 1 when no font is found, before anything is written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen OUT_FOLDER\n");
    return 2;
  }
  std::string out = argv[1];
  // Generators append bare file names to ctx's folder, so the path must end in a slash.
  if (out.empty() || out.back() != '/') out.push_back('/');
  // The throwing overload: a folder that cannot be created ends the run with an exception.
  std::filesystem::create_directories(out);

  plat::TextRenderer text;
  if (!text.Ok()) {
    std::fprintf(stderr, "artgen: no DejaVu font found: fontconfig knows no \"DejaVu Sans\" "
                         "(install fonts-dejavu-core and fonts-dejavu-extra, or run make setup)\n");
    return 1;
  }
  const art::Context ctx{out, &text};
  // Only the generator calls below are timed; font setup is excluded.
  const auto start = std::chrono::steady_clock::now();
  art::WriteSpriteSheet(ctx);
  art::WriteScreens(ctx);
  art::WriteSeasons(ctx);
  art::WriteSounds(ctx);
  art::WriteHelpPages(ctx);
  art::WriteIcons(ctx);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("artgen: wrote the assets into %s in %.1f s\n", out.c_str(), seconds);
  return 0;
}
