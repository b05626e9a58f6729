// The settings store on an arbitrary file: read, write one key, read back.
// The written value reads back as written (on one line, trimmed, at most
// 127 characters) and the other keys read as before.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/ini_store.h"

namespace {

std::string Expected(std::string_view value) {
  std::string v(value);
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  const std::size_t b = v.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  v = v.substr(b, v.find_last_not_of(" \t") - b + 1);
  return v.substr(0, 127);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Memory-backed when there is such a folder: every write syncs the file.
  std::error_code ec;
  const std::filesystem::path folder =
      std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
  const std::string path = (folder / ("pellory_ini_fuzz_" + std::to_string(::getpid()) + ".ini")).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));

  // The value is the input's tail; its first byte picks the section.
  const std::string_view value = bytes.substr(size - std::min<std::size_t>(size, 40));
  const char* sections[] = {"Player0", "Settings", "New Section"};
  const char* section = sections[size ? data[0] % 3 : 0];
  struct Probe {
    const char* section;
    const char* key;
    std::string before;
  } probes[] = {{"Settings", "Season", ""}, {"Player0", "Gun", ""}, {"Player1", "Name", ""}, {"player0", "NAME", ""}};

  plat::IniStore ini(path);
  for (Probe& p : probes) p.before = ini.ReadString(p.section, p.key, "<absent>");
  const long gun = ini.ReadInt("Player0", "Gun", -12345);
  if (gun < INT32_MIN || gun > INT32_MAX) std::abort();
  if (!ini.Write(section, "Name", value)) std::abort();
  if (ini.ReadString(section, "name", "<absent>") != Expected(value)) std::abort();
  for (const Probe& p : probes) {
    const bool written = std::string_view(section) == "Player0" && std::string_view(p.key) != "Gun" &&
                         std::string_view(p.section) != "Settings" && std::string_view(p.section) != "Player1";
    if (!written && ini.ReadString(p.section, p.key, "<absent>") != p.before) std::abort();
  }
  std::filesystem::remove(path);
  return 0;
}
