// What the window keeps to show the "New Season..." and "Replace Field
// Picture..." window: the preview textures and the file chooser's listing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "raster/surface.h"

namespace editor {

// The thumbnails of the five pictures, form px (2:1).
constexpr int kThumbWidth = 112;
constexpr int kThumbHeight = 56;

// One entry of the chooser's folder listing: a folder (shown with a
// trailing '/') or a picture file (.png, .jpg, .jpeg, .bmp in any case).
struct ListedEntry {
  std::string name;
  bool folder = false;
};

// The entries of `folder` the chooser offers: "..", then folders, then
// picture files, each group by name; hidden entries are left out, and the
// list stops at `limit` entries. Empty when the folder cannot be read.
std::vector<ListedEntry> ListPictureFolder(const std::string& folder, std::size_t limit = 2000);
// The folder a typed path lists: the path itself when it is a folder, else
// the folder holding it; always with a trailing '/'.
std::string FolderOfPath(const std::string& path);

struct GroundsView {
  bool wasOpen = false;
  unsigned shownVersion = ~0u;
  std::array<void*, 5> thumbTextures{};
  void* cropTexture = nullptr;
  std::array<plat::Surface, 5> thumbs;
  plat::Surface crop;
  std::string listedFolder;
  std::vector<ListedEntry> listing;
  std::array<char, 1024> path{};
  std::array<char, 256> name{};
};

}  // namespace editor
