// The seasons of artwork: season s has a name file "<s>s.txt" whose first
// line is its display name.
#pragma once

#include <string>
#include <vector>

#include "platform/paths.h"

namespace fld {

constexpr int kMaxSeason = 10;

struct SeasonList {
  std::vector<std::string> names;
  int selected = -1;  // -1: no selection
};

// Lists seasons 0..10 from the name files, each looked up in the user's
// folder and then the data folder: an empty file is skipped, a missing one
// ends the list. Selects entry `current` when there is one.
SeasonList LoadSeasonList(const plat::Folders& folders, int current);

}  // namespace fld
