// RIFF WAVE images at the byte level: the little-endian fields, the walk
// over the chunks of an image as it came (short, damaged or foreign bytes
// included), and the canonical 44-byte header of a PCM wave. What a chunk
// means is left to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

inline std::uint16_t ReadLe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline void WriteLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// One chunk of a RIFF image. `length` is what its header claims, which a
// damaged or streamed file may overstate; `available` is what the image
// really holds of it.
struct RiffChunk {
  const std::uint8_t* id = nullptr;    // four characters
  const std::uint8_t* body = nullptr;  // the chunk's first byte after its header
  std::size_t at = 0;                  // offset of the chunk's header in the image
  std::size_t length = 0;
  std::size_t available = 0;
  bool Is(const char* tag) const;
};

// The chunks of a RIFF WAVE image in order, for as long as the image holds
// a whole chunk header. Chunks are padded to an even length.
class RiffReader {
 public:
  RiffReader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  // Whether the image starts with the "RIFF" .... "WAVE" header.
  bool IsWave() const;
  // The next chunk; false at the end of the image (or when it is no wave).
  bool Next(RiffChunk& chunk);

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t pos_ = 12;
};

// Appends the 44-byte header of a PCM wave whose sample data, `dataBytes`
// long, follows it: RIFF, the 16-byte fmt chunk and the data chunk's header.
void AppendPcmWaveHeader(std::vector<std::uint8_t>& out, int channels, int sampleRate, int bitsPerSample,
                         std::uint32_t dataBytes);

}  // namespace plat
