// The start-up's loading work, the title card's artwork then the rest and
// the menu picture (BM_LoadAssets), against reading the same files' bytes
// (BM_ReadAssetBytes): what decoding and fitting the pictures adds to the
// disk's share. Reads the generated artwork beside the benchmark program.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "field/asset_names.h"
#include "formats/field_file.h"
#include "formats/file_reader.h"
#include "platform/headless.h"
#include "platform/paths.h"
#include "shell/frm_main_test_access.h"

namespace {

// Every picture the start-up loads, as LoadTitleCardArt, LoadArtwork and
// LoadMenuPicture name them for season 0.
std::vector<std::string> StartupPictures() {
  return {fld::kSpriteSheet,    fld::kPlayViewFrame,  fld::kCheck22,        fld::kCheck22On,
          fld::kOption22,       fld::kOption22On,     fld::kCheck20,        fld::kCheck20On,
          fld::kOptionsPicture, fld::kTourneyPicture, fld::kStatsPicture,   fld::kPlayerPicture,
          fld::MenuPictureName(0)};
}

bool ArtworkThere(benchmark::State& state, const std::string& folder) {
  std::string bytes;
  if (plat::ReadWholeFile(folder + fld::kSpriteSheet, bytes, 1 << 24).Ok()) return true;
  state.SkipWithError("no generated artwork beside the benchmark: build the assets target");
  return false;
}

void BM_LoadAssets(benchmark::State& state) {
  const std::string folder = plat::RunningFolders().data;
  if (!ArtworkThere(state, folder)) return;
  plat::HeadlessPlatform platform;
  auto frm = std::make_unique<shell::TestFrmMain>(platform, plat::Folders(folder), "/nonexistent/pellory.ini", 1);
  for (auto _ : state) {
    frm->LoadTitleCardArt();
    frm->LoadArtwork();
    frm->LoadMenuPicture();
  }
  if (!platform.MessageBoxes().empty()) state.SkipWithError("a picture is missing or damaged");
}
BENCHMARK(BM_LoadAssets)->Unit(benchmark::kMillisecond);

void BM_ReadAssetBytes(benchmark::State& state) {
  const std::string folder = plat::RunningFolders().data;
  if (!ArtworkThere(state, folder)) return;
  const std::vector<std::string> names = StartupPictures();
  std::string bytes;
  for (auto _ : state)
    for (const std::string& name : names) {
      bytes.clear();
      benchmark::DoNotOptimize(plat::ReadWholeFile(folder + name, bytes, 1 << 24).Ok());
    }
}
BENCHMARK(BM_ReadAssetBytes)->Unit(benchmark::kMillisecond);

}  // namespace
