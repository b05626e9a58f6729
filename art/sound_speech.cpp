// Spoken calls and remarks. espeak-ng speaks each text into a temporary
// wave file (run by absolute path with an argument vector, no shell, fixed
// options, so the same text gives the same samples); the voice is then
// trimmed, brightened, shaped and brought to the game's rate here.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "art/sound_makers.h"

extern char** environ;

namespace art {

namespace {

struct VoiceSetting {
  const char* voice;  // espeak-ng voice and variant
  const char* pitch;  // 0..99
  const char* speed;  // words per minute
  double lowCut;      // Hz, below the voice's own fundamental
  double drive;       // saturation that gives a shout its edge
  double slap;        // level of the echo off the tree line
};

VoiceSetting SettingFor(Speaker who) {
  switch (who) {
    case Speaker::ShooterMale: return {"en-gb-x-rp+m3", "78", "165", 110, 2.4, 0.12};
    case Speaker::ShooterFemale: return {"en-gb-x-rp+f3", "74", "165", 170, 2.4, 0.12};
    case Speaker::Referee: return {"en-gb-x-rp+m1", "38", "150", 85, 1.3, 0.06};
    case Speaker::Cheer: return {"en-gb-x-rp+m1", "60", "158", 85, 1.6, 0.08};
  }
  return {"en-gb-x-rp", "50", "160", 90, 1.0, 0.0};
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "artgen: %s\n", what.c_str());
  std::exit(1);
}

std::string FindEspeak() {
  for (const char* path : {"/usr/bin/espeak-ng", "/usr/local/bin/espeak-ng"}) {
    if (access(path, X_OK) == 0) return path;
  }
  Fail("espeak-ng is not installed (/usr/bin/espeak-ng); it speaks the calls and the referee. "
       "Install it with scripts/setup.sh (package espeak-ng).");
}

// A fresh, empty temporary file for espeak-ng to write; its path.
std::string MakeTempWav() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pellory-voice-XXXXXX.wav").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemps(name.data(), 4);
  if (fd < 0) Fail(std::string("cannot make a temporary file: ") + std::strerror(errno));
  close(fd);
  return name.data();
}

// Runs espeak-ng and returns the bytes of the wave it wrote.
std::vector<std::uint8_t> RunEspeak(const std::string& text, const VoiceSetting& s) {
  const std::string exe = FindEspeak();
  const std::string out = MakeTempWav();
  std::vector<std::string> args = {exe, "-v", s.voice, "-p", s.pitch, "-s", s.speed,
                                   "-a", "60", "-w", out, text};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::filesystem::remove(out);
    Fail("espeak-ng failed to speak \"" + text + "\"");
  }
  std::ifstream f(out, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  f.close();
  std::filesystem::remove(out);
  return bytes;
}

// Adds the voice's echo off the trees, `delay` seconds late, dull and low.
void AddSlap(Wave& w, double level, double delay) {
  if (level <= 0) return;
  Wave echo = w;
  Filter(echo, Biquad::LowPass(2200, 0.7));
  const std::size_t frames = w.Frames();
  w.data.resize(frames + static_cast<std::size_t>(delay * w.rate), 0.0f);
  MixInto(w, echo, delay, level);
}

}  // namespace

Wave Speak(const std::string& text, Speaker who) {
  const VoiceSetting s = SettingFor(who);
  Wave raw;
  if (!DecodeWav(RunEspeak(text, s), raw) || raw.data.empty()) Fail("espeak-ng wrote no usable wave for \"" + text + "\"");
  Wave w = raw.rate * 2 == kSoundRate ? Upsample2x(raw) : raw;
  if (w.rate != kSoundRate) Fail("espeak-ng spoke at an unexpected rate");
  Trim(w, 0.02, 0.008, 0.04);
  Filter(w, Biquad::HighPass(s.lowCut, 0.7));
  Filter(w, Biquad::Peak(2800, 0.9, 5.0));  // presence: consonants crisp over the field
  NormalisePeak(w, 0.0);
  SoftClip(w, s.drive);
  AddSlap(w, s.slap, 0.095);
  FadeEdges(w, 0.003, 0.025);
  return w;
}

}  // namespace art
