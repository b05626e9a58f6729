// Bringing in a photograph: decoding a 6000 x 4000 JPEG alone (the
// baseline) against choosing it (decode and preview copy) and fitting it to
// the 1600 x 800 field with area averaging.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/new_grounds.h"
#include "platform/picture_decode.h"
#include "testing/test_files.h"

namespace {

// A 6000 x 4000 photograph-like JPEG in a folder of the benchmark's own.
struct Photo {
  plat::testing::TestFolder dir{"pellory-bench-"};
  std::string path = dir.Path("photo.jpg");
  Photo() {
    plat::Surface s(6000, 4000);
    for (int y = 0; y < 4000; ++y) {
      plat::Pixel* row = s.Row(y);
      for (int x = 0; x < 6000; ++x) row[x] = plat::Rgb(x / 24, y / 16, (x * 7 + y * 3) / 40);
    }
    plat::SaveJpeg(path, s, 90);
  }
};

void BM_DecodePhotoBaseline(benchmark::State& state) {
  const Photo photo;
  const std::string& path = photo.path;
  for (auto _ : state) {
    plat::Surface s;
    benchmark::DoNotOptimize(plat::DecodePicture(path, s));
  }
}
BENCHMARK(BM_DecodePhotoBaseline)->Unit(benchmark::kMillisecond);

void BM_ChooseAndFitPhoto(benchmark::State& state) {
  const Photo photo;
  const std::string& path = photo.path;
  for (auto _ : state) {
    editor::ChosenPicture pic;
    benchmark::DoNotOptimize(editor::ChoosePicture(path, pic));
    const plat::Surface field = editor::FittedField(pic);
    benchmark::DoNotOptimize(field.Width());
  }
}
BENCHMARK(BM_ChooseAndFitPhoto)->Unit(benchmark::kMillisecond);

// The fit alone, from a decoded picture: what a crop change costs on Make.
void BM_FitDecodedPhoto(benchmark::State& state) {
  const Photo photo;
  editor::ChosenPicture pic;
  editor::ChoosePicture(photo.path, pic);
  for (auto _ : state) {
    const plat::Surface field = editor::FittedField(pic);
    benchmark::DoNotOptimize(field.Width());
  }
}
BENCHMARK(BM_FitDecodedPhoto)->Unit(benchmark::kMillisecond);

}  // namespace
