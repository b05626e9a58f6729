#include "field/season_list.h"

#include <algorithm>

#include "formats/field_file.h"
#include "formats/file_reader.h"

namespace fld {

namespace {

// A season name is one short line; a longer first line is cut here.
constexpr std::size_t kMaxNameBytes = 1024;
// A name file larger than this is not one and ends the list as a gap does.
constexpr std::size_t kMaxFileBytes = 1u << 20;

enum class NameFile { Missing, Empty, Named };

NameFile ReadSeasonName(const std::string& path, std::string& name) {
  std::string bytes;
  if (!plat::ReadWholeFile(path, bytes, kMaxFileBytes).Ok()) return NameFile::Missing;
  if (bytes.empty()) return NameFile::Empty;
  name = bytes.substr(0, std::min(bytes.find_first_of("\r\n"), kMaxNameBytes));
  return NameFile::Named;
}

}  // namespace

SeasonList LoadSeasonList(const plat::Folders& folders, int current) {
  SeasonList list;
  for (int s = 0; s <= kMaxSeason; ++s) {
    std::string name;
    const NameFile f = ReadSeasonName(folders.Find(SeasonNameFile(s)), name);
    if (f == NameFile::Missing) break;  // a gap ends the list
    if (f == NameFile::Named) list.names.push_back(std::move(name));
  }
  if (current >= 0 && current < static_cast<int>(list.names.size())) list.selected = current;
  return list;
}

}  // namespace fld
