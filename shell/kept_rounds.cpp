/*
 * Writes a kept round to a file under the user folder's "rounds/" directory and reads one back.
 * SaveKeptRound builds the name from a local-time stamp and RoundFileStem, picks a name not yet
 * taken, composes the bytes with play::ComposeRound and writes them in one step. LoadRoundFile
 * reads with a size limit, hands the bytes to play::ParseRound and turns its status into words for
 * the player, empty meaning the round can be played back.
 */
#include "shell/kept_rounds.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "formats/file_reader.h"
#include "formats/ini_store.h"

namespace shell {

namespace {

// A kept round is a few tens of KB; a file far past the longest one is not.
constexpr std::size_t kMaxRoundFileBytes = 64u << 20;

// Formats local time as "YYYYMMDD-HHMMSS", 15 characters, which fits the 32-byte buffer with its
// terminator.
std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::string RoundFileStem(const play::RoundStart& start, const std::string& stamp) {
  // The name is the player's own text: only what is safe in any file name.
  constexpr std::size_t kMaxNameChars = 24;
  std::string name;
  // Letters and digits are kept, and each run of other characters becomes a single '_', never a
  // leading one; once 24 characters are collected the rest are dropped. For example, the trimmed
  // name "Annie  O'Neil" becomes "Annie_O_Neil".
  for (const char c : start.shooter.TrimmedName()) {
    if (name.size() >= kMaxNameChars) break;
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain) name += c;
    else if (!name.empty() && name.back() != '_') name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  // Reached when the name held no letter or digit at all, such as one made only of punctuation.
  if (name.empty()) name = "player";
  // Any kind other than kTournament is named practice.
  const bool station = start.kind == play::RoundKind::kTournament;
  return stamp + "-" + name + "-field" + std::to_string(start.fieldNumber) + (station ? "-tournament" : "-practice");
}

std::string SaveKeptRound(const play::KeptRound& kept, const std::string& userFolder) {
  // An unfinished tape, a tape with no frames or an empty folder writes nothing. The folder is
  // joined as text, so it must already end with a separator.
  if (!kept.tape.complete || kept.tape.frames.empty() || userFolder.empty()) return {};
  const std::string folder = userFolder + "rounds/";
  std::error_code error;
  // The error_code overloads report failure without throwing, so a refused folder returns empty
  // and the game goes on.
  std::filesystem::create_directories(folder, error);
  if (error) return {};
  const std::string stem = folder + RoundFileStem(kept.start, Stamp());
  std::string path = stem + ".pelround";
  // A taken name gets "-2", then "-3", and so on, trying up to "-99".
  for (int n = 2; std::filesystem::exists(path, error) && n < 100; ++n) path = stem + "-" + std::to_string(n) + ".pelround";
  const std::string bytes = play::ComposeRound(play::Round{kept.start, kept.tape.frames, kept.tape.times});
  return plat::AtomicWriteFile(path, bytes) ? path : std::string();
}

std::string LoadRoundFile(const std::string& path, play::Round& round) {
  std::string bytes;
  // Any read failure, including the kMaxRoundFileBytes limit, gives the unreadable-file message
  // before parsing is tried.
  if (!plat::ReadWholeFile(path, bytes, kMaxRoundFileBytes).Ok()) return "The round file \"" + path + "\" can not be read.";
  // Each status has its own message. kDamaged, and any value not listed, falls through to the
  // damaged-file message after the switch.
  switch (play::ParseRound(bytes, round)) {
    case play::RoundStatus::kOk: return {};
    case play::RoundStatus::kOtherVersion:
      return "This round was saved by another version of Pellory and can not be played back.";
    case play::RoundStatus::kNotARound: return "\"" + path + "\" is not a round saved by Pellory.";
    case play::RoundStatus::kDamaged: break;
  }
  return "This round file is damaged and can not be played back.";
}

}  // namespace shell
