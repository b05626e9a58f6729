#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>

#include "formats/wave.h"
#include "formats/riff.h"
#include "platform/sdl_wait.h"

namespace plat {

namespace {

constexpr int kChannel = 0;

// What Prepare leaves in SoundBuffer::decoded; the tag tells it apart from
// another backend's decoded data.
struct SdlChunk {
  std::uint32_t tag = 0x53434855;  // "SCHU"
  Mix_Chunk* chunk = nullptr;
  ~SdlChunk() {
    // Mix_FreeChunk also halts any channel still playing it.
    if (chunk) Mix_FreeChunk(chunk);
  }
};

Mix_Chunk* ChunkOf(const std::shared_ptr<void>& p) {
  auto* c = static_cast<SdlChunk*>(p.get());
  return c && c->tag == SdlChunk{}.tag ? c->chunk : nullptr;
}

// Only RIFF WAVE images go to the mixer: it would try any other bytes on
// every decoder it has, and some of those leak on damaged input. A chunk
// that claims more bytes than the image holds is cut to what it holds in
// `fitted` (left empty when nothing needs cutting), so a few stray bytes
// never make the mixer reserve gigabytes for a chunk that is not there.
bool FitWaveImage(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint8_t>& fitted) {
  fitted.clear();
  double seconds = 0;
  if (!WaveSeconds(bytes, size, seconds)) return false;  // no data, or an absurd rate
  RiffReader riff(bytes, size);
  if (!riff.IsWave()) return false;
  for (RiffChunk chunk; riff.Next(chunk);) {
    if (chunk.length > chunk.available) {
      fitted.assign(bytes, bytes + size);
      WriteLe32(fitted.data() + 4, static_cast<std::uint32_t>(size - 8));
      WriteLe32(fitted.data() + chunk.at + 4, static_cast<std::uint32_t>(chunk.available));
      return true;
    }
  }
  if (ReadLe32(bytes + 4) > size - 8) {
    fitted.assign(bytes, bytes + size);
    WriteLe32(fitted.data() + 4, static_cast<std::uint32_t>(size - 8));
  }
  return true;
}

}  // namespace

SdlAudio::SdlAudio() : beepWave_(MakeBeepWave()) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // 512-frame buffers: the shot is heard within about 12 ms of the click.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(1);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) != 0)
    bytesPerSecond_ = static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  open_ = true;
  beep_ = Decode(beepWave_.data(), beepWave_.size());
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(kChannel);
  current_.reset();
  beep_.reset();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<void> SdlAudio::Decode(const std::uint8_t* bytes, std::size_t size) {
  std::vector<std::uint8_t> fitted;
  if (!open_ || size > INT_MAX || !FitWaveImage(bytes, size, fitted)) return nullptr;
  if (!fitted.empty()) bytes = fitted.data();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) return nullptr;
  auto owner = std::make_shared<SdlChunk>();
  owner->chunk = chunk;
  return owner;
}

bool SdlAudio::Prepare(SoundBuffer& buffer) {
  buffer.decoded = Decode(buffer.bytes.data(), buffer.bytes.size());
  return buffer.decoded != nullptr;
}

void SdlAudio::PlayMemory(const SoundBuffer& buffer, IfPlaying rule) {
  if (rule == IfPlaying::Drop && IsPlaying()) return;
  if (ChunkOf(buffer.decoded)) {
    Play(buffer.decoded, false);
    return;
  }
  // Not prepared (or prepared by another backend): decode for this play.
  // An empty or broken image stays silent.
  if (auto chunk = Decode(buffer.bytes.data(), buffer.bytes.size())) Play(std::move(chunk), false);
}

void SdlAudio::PlayFile(const std::string& path, IfPlaying rule, bool allowDefault, bool wait) {
  if (rule == IfPlaying::Drop && IsPlaying()) return;
  std::vector<std::uint8_t> bytes;
  const bool read = ReadWaveFile(path, bytes);
  if (!open_) {
    // No device: nothing is heard, but a waited-for sound still takes its time.
    double seconds = 0;
    if (wait && ((read && WaveSeconds(bytes, seconds)) || (allowDefault && WaveSeconds(beepWave_, seconds))))
      WaitSilently(seconds);
    return;
  }
  std::shared_ptr<void> chunk = read ? Decode(bytes.data(), bytes.size()) : nullptr;
  if (!chunk && allowDefault) chunk = beep_;
  if (chunk) Play(std::move(chunk), wait);
}

void SdlAudio::Play(std::shared_ptr<void> chunk, bool wait) {
  Mix_Chunk* c = ChunkOf(chunk);
  if (!c) return;
  // Starting on the one channel replaces whatever it was playing; the old
  // chunk is released only after that.
  if (Mix_PlayChannel(kChannel, c, 0) < 0) return;
  current_ = std::move(chunk);
  if (!wait) return;
  // The chunk's length plus a margin bounds the wait if the device stalls;
  // a long sound plays on after kMaxWaitSeconds without holding the program.
  const double seconds = static_cast<double>(c->alen) / bytesPerSecond_;
  WaitUnlessClosed(std::min(seconds + 0.5, kMaxWaitSeconds), [] { return Mix_Playing(kChannel) == 0; });
}

void SdlAudio::WaitSilently(double seconds) { WaitUnlessClosed(std::min(seconds, kMaxWaitSeconds)); }

bool SdlAudio::IsPlaying() { return open_ && Mix_Playing(kChannel) != 0; }

void SdlAudio::Stop() {
  if (open_) Mix_HaltChannel(kChannel);
}

}  // namespace plat
