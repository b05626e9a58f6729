// Test fixture: an installed game's folders under a throwaway root, as the
// package lays them out: the programs, a read-only data folder and the
// user's own folder, whose path holds blanks, quotes, a dollar and a
// non-ASCII letter. Only the root exists at first; tests make the folders
// they put files in.
#pragma once

#include "platform/paths.h"
#include "testing/test_files.h"

namespace plat::testing {

struct InstalledFolders {
  TestFolder root{"pellory_installed_"};
  const Folders folders{root.Path("games/"), root.Path("share/games/pellory/"),
                        root.Path("home/My \"Data\" $HOME \xc3\xa9/pellory/")};
};

}  // namespace plat::testing
