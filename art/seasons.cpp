// The two seasons of shooting grounds: for each, its name file, five field
// pictures and five field files. The pictures are painted two at a time,
// one per core; each is a pure function of its plan, so the bytes are the
// same on every run whatever the order they finish in.
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "art/generators.h"
#include "art/season_fields.h"
#include "formats/field_file.h"
#include "formats/image_io.h"

namespace art {

namespace {

constexpr int kPictures = season::kSeasons * fld::kFieldsPerSeason;

void PaintAndSave(const Context& ctx, int index) {
  const int s = index / fld::kFieldsPerSeason, n = index % fld::kFieldsPerSeason + 1;
  plat::Surface picture;
  season::PaintField(season::Plan(s, n), picture);
  const std::string path = ctx.out + fld::FieldPictureName(s, n);
  if (!plat::SaveBmp(path, picture)) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
}

void WriteNameFile(const Context& ctx, int s) {
  const std::string path = ctx.out + fld::SeasonNameFile(s);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << season::SeasonName(s) << "\r\n";
  if (!f) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
}

}  // namespace

void WriteSeasons(const Context& ctx) {
  for (int s = 0; s < season::kSeasons; ++s) {
    WriteNameFile(ctx, s);
    for (int n = 1; n <= fld::kFieldsPerSeason; ++n) {
      const std::string path = ctx.out + fld::FieldFileName(s, n);
      if (!fld::WriteFieldFile(path, season::FieldFileData(season::Plan(s, n)))) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
      }
    }
  }
  // Odd pictures on a second thread, even ones here.
  std::thread helper([&ctx] {
    for (int i = 1; i < kPictures; i += 2) PaintAndSave(ctx, i);
  });
  for (int i = 0; i < kPictures; i += 2) PaintAndSave(ctx, i);
  helper.join();
}

}  // namespace art
