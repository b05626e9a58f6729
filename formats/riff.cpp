/*
 * Builds and walks RIFF WAVE images byte by byte: PutLe and PutId add little-endian fields and
 * four-character tags, and AppendPcmWaveHeader uses them to write a 44-byte header.
 * RiffReader::Next steps from offset 12 from one chunk header to the next, capping each body at
 * the bytes that are really there.
 */
#include "formats/riff.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  // Lowest byte first; for example, 16 in two bytes gives 0x10 0x00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutId(std::vector<std::uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

}  // namespace

// A default chunk has a null id and matches no tag.
bool RiffChunk::Is(const char* tag) const { return id && std::memcmp(id, tag, 4) == 0; }

bool RiffReader::IsWave() const {
  return bytes_ && size_ >= 12 && std::memcmp(bytes_, "RIFF", 4) == 0 && std::memcmp(bytes_ + 8, "WAVE", 4) == 0;
}

bool RiffReader::Next(RiffChunk& chunk) {
  // Next may step one byte past the end, so pos_ > size_ is tested first, which keeps size_ - pos_
  // from wrapping. For example, in a 21-byte image, a chunk at 12 that claims 5 bytes gets
  // available 1 and moves pos_ to 22, so the next call returns false.
  if (!IsWave() || pos_ > size_ || size_ - pos_ < 8) return false;
  const std::size_t body = pos_ + 8;
  chunk.id = bytes_ + pos_;
  chunk.body = bytes_ + body;
  chunk.at = pos_;
  chunk.length = ReadLe32(bytes_ + pos_ + 4);
  chunk.available = std::min(chunk.length, size_ - body);
  // A chunk cut short ends the image, so stepping over what it holds is
  // stepping over what it claims, without the sum overflowing.
  pos_ = body + chunk.available + (chunk.available & 1);
  return true;
}

void AppendPcmWaveHeader(std::vector<std::uint8_t>& out, int channels, int sampleRate, int bitsPerSample,
                         std::uint32_t dataBytes) {
  // For example, 2 channels of 16 bits give 4 bytes a frame; at 44100 Hz that is 176400 bytes a
  // second.
  const auto blockAlign = static_cast<std::uint32_t>(channels * bitsPerSample / 8);
  PutId(out, "RIFF");
  // The RIFF size counts everything after this field: the 44-byte header less its first 8 bytes,
  // plus the data.
  PutLe(out, 36 + dataBytes, 4);
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, static_cast<std::uint32_t>(channels), 2);
  PutLe(out, static_cast<std::uint32_t>(sampleRate), 4);
  PutLe(out, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);  // bytes a second
  PutLe(out, blockAlign, 2);
  PutLe(out, static_cast<std::uint32_t>(bitsPerSample), 2);
  PutId(out, "data");
  PutLe(out, dataBytes, 4);
}

}  // namespace plat
