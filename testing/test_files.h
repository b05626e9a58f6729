// Files for tests of any folder: a tiny silent wave, whole-file reads and
// writes, and throwaway folders under the system's temporary folder.
// Header-only.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace plat::testing {

// A RIFF WAVE file of `seconds` of silence, 8-bit mono at 8000 Hz, so it
// plays for exactly its data bytes / 8000 seconds.
inline std::string WaveBytes(double seconds) {
  const auto data = static_cast<std::uint32_t>(seconds * 8000);
  std::string w;
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&](std::uint16_t v) { w.push_back(static_cast<char>(v)); w.push_back(static_cast<char>(v >> 8)); };
  w += "RIFF";
  u32(36 + data);
  w += "WAVEfmt ";
  u32(16);
  u16(1);     // PCM
  u16(1);     // mono
  u32(8000);  // sample rate
  u32(8000);  // byte rate
  u16(1);     // block align
  u16(8);     // bits
  w += "data";
  u32(data);
  w.append(data, static_cast<char>(128));
  return w;
}

// Replaces the file at `path` with `bytes`.
inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The whole file at `path`; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A new, empty folder under the system's temporary folder, its name
// `prefix` and six random characters; the path ends in '/'. Nobody removes
// it but the caller.
inline std::string MakeTempFolder(const std::string& prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  const char* made = ::mkdtemp(tmpl.data());
  return std::string(made ? made : tmpl.c_str()) + "/";
}

// The running test's own empty folder, removed with everything in it when
// the object goes. Its name starts with `prefix`.
class TestFolder {
 public:
  explicit TestFolder(const std::string& prefix) : dir_(MakeTempFolder(prefix)) {}
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  // With a trailing '/'.
  const std::string& Dir() const { return dir_; }
  std::string Path(const std::string& name) const { return dir_ + name; }
  std::filesystem::path path() const { return std::filesystem::path(dir_).parent_path(); }

 private:
  std::string dir_;
};

}  // namespace plat::testing
