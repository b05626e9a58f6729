// Kept rounds on disk: each practice played is written, one file a round,
// to the user's data folder's "rounds/" (~/.local/share/pellory/rounds/),
// and `pellory --replay FILE` reads one back.
#pragma once

#include <string>

#include "play/engine.h"
#include "play/round_file.h"

namespace shell {

// The file name of a round played at `stamp` ("YYYYMMDD-HHMMSS"), without
// the extension: the stamp, the shooter's name (letters and digits alone,
// others "_", at most 24; "player" when none is left), the field and the
// kind, as "20261213-221500-Annie-field3-tournament".
std::string RoundFileStem(const play::RoundStart& start, const std::string& stamp);

// Writes the practice or tournament station `kept` holds, when it was kept
// whole, as <userFolder>rounds/<RoundFileStem>.pelround (a number added
// when that name is taken). The path written, or empty: nothing kept, no
// user folder, or the disk refused (the game goes on either way).
std::string SaveKeptRound(const play::KeptRound& kept, const std::string& userFolder);

// Reads the round file at `path` into `round`; empty when it can be played
// back, otherwise the words that tell the player why not.
std::string LoadRoundFile(const std::string& path, play::Round& round);

}  // namespace shell
