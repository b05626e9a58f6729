#include "field/season_list.h"

#include <filesystem>
#include <fstream>

#include "field/field_file.h"

namespace fld {

namespace {

// A season name is one short line; a longer first line is cut here.
constexpr std::size_t kMaxNameBytes = 1024;

enum class NameFile { Missing, Empty, Named };

NameFile ReadSeasonName(const std::string& path, std::string& name) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return NameFile::Missing;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return NameFile::Missing;
  if (size == 0) return NameFile::Empty;
  std::ifstream in(path, std::ios::binary);
  if (!in) return NameFile::Missing;
  name.clear();
  char c = 0;
  while (name.size() < kMaxNameBytes && in.get(c) && c != '\r' && c != '\n') name.push_back(c);
  return in.bad() ? NameFile::Missing : NameFile::Named;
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
