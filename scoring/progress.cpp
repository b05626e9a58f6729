/*
 * Reads the shooter's record file and turns one player's lines into per-round tallies, then sums
 * the chosen rounds for the Progress card. ReadHistory opens only an ordinary file and passes it
 * in 1 MiB reads to a HistoryScanner. The scanner joins lines cut across reads, drops overlong
 * ones and hands each whole line to Line. Line parses the line and groups consecutive lines with
 * the same round number and field into one RoundTally. Each tally's misses are a [missBegin,
 * missEnd) range in the shared misses vector; Summarise slices those ranges for the rounds a
 * ProgressFilter keeps, and MissWords puts the kept misses into words.
 */
#include "scoring/progress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/paths.h"
#include "scoring/history_writer.h"

namespace scoring {

namespace {

// A line may straddle two reads of this size; Feed joins its parts through carry_.
constexpr std::size_t kReadPiece = 1 << 20;  // bytes per read

// The share of misses (0..1) that settles a side, and the mean distances
// (widths) that make "a little" and a plain word.
constexpr float kMostly = 0.6f, kBothSides = 0.3f;
constexpr float kSideWidths = 0.5f, kLittle = 0.5f, kPlain = 1.5f;

// Adds a parsed line to the newest tally, which Line has just made current. Every target counts as
// thrown. Only a target that was shot at and missed adds a miss point. Setting missEnd after each
// line keeps the round's range ending at the shared vector's current end.
void AddEntry(const HistoryEntry& e, PlayerHistory& out) {
  RoundTally& r = out.rounds.back();
  for (int i = 0; i < e.targetCount; ++i) {
    const play::TargetRecord& t = e.targets[static_cast<std::size_t>(i)];
    const Rate one{1, t.hit ? 1 : 0};
    r.rate.Add(one);
    r.byKind[static_cast<std::size_t>(e.kind)].Add(one);
    if (t.shot && !t.hit) out.misses.push_back({t.along, t.across});
  }
  r.missEnd = static_cast<std::uint32_t>(out.misses.size());
}

// Another player's line is passed over unread once its time and name show
// whose it is: the card reads one player's lines and counts their damage.
bool OtherPlayers(std::string_view line, std::string_view player) {
  // A cheap check on fixed columns: a '-' at 4, a ' ' at 10 and a ',' at 19, then an unquoted name
  // from column 20. Any other shape, or a quoted name, returns false, so the line is parsed in
  // full.
  if (line.size() < 21 || line[19] != ',' || line[4] != '-' || line[10] != ' ' || line[20] == '"') return false;
  const std::size_t end = line.find(',', 20);
  // A line with no comma after the name is also parsed in full and counted if damaged.
  return end != std::string_view::npos && line.substr(20, end - 20) != player;
}

}  // namespace

HistoryScanner::HistoryScanner(std::string_view player, PlayerHistory& out) : player_(player), out_(out) {
  // Feed never lets carry_ grow past kMaxHistoryLine + 1 bytes, so this capacity is enough for
  // joining.
  carry_.reserve(kMaxHistoryLine + 1);
}

void HistoryScanner::Line(std::string_view line) {
  if (OtherPlayers(line, player_)) return;
  const LineRead read = ParseHistoryLine(line, entry_);
  // Damage is counted whoever's line it is, since a damaged line cannot be shown to belong to
  // another player.
  if (read == LineRead::Damaged) ++out_.skipped;
  if (read != LineRead::Entry || entry_.player != player_) return;
  ++out_.entries;
  // A round's lines follow one another; another number begins another round.
  if (out_.rounds.empty() || entry_.round != lastRound_ || entry_.field != out_.rounds.back().field) {
    RoundTally r;
    r.season = entry_.season;
    r.field = entry_.field;
    r.mode = entry_.mode;
    r.number = entry_.round;
    // An empty miss range at the current end; AddEntry moves missEnd forward.
    r.missBegin = r.missEnd = static_cast<std::uint32_t>(out_.misses.size());
    out_.rounds.push_back(r);
    lastRound_ = entry_.round;
  }
  AddEntry(entry_, out_);
}

void HistoryScanner::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    if (end == std::string_view::npos) {  // the line goes on in the next piece
      // A piece without '\n' is kept only while the whole line stays within kMaxHistoryLine + 1
      // bytes. Past that, the line is marked overlong and its bytes are dropped, and so are later
      // pieces up to its '\n'.
      if (!overlong_ && carry_.size() + piece.size() <= kMaxHistoryLine + 1) {
        carry_.append(piece);
      } else {
        overlong_ = true;
        carry_.clear();
      }
      return;
    }
    // At the '\n', a line that overflowed, now or in earlier pieces, counts as skipped. A line
    // lying within one piece is parsed in place; otherwise its carried start and this piece are
    // joined first.
    if (overlong_ || carry_.size() + piece.size() > kMaxHistoryLine + 1) {
      ++out_.skipped;
    } else if (carry_.empty()) {
      Line(piece);
    } else {
      carry_.append(piece);
      Line(carry_);
    }
    // Both are reset so the next line starts fresh.
    carry_.clear();
    overlong_ = false;
    bytes.remove_prefix(end + 1);
  }
}

void HistoryScanner::Finish() {
  // An unterminated tail that was already overlong counts as skipped, like any overlong line.
  if (overlong_) {
    ++out_.skipped;
  } else if (!carry_.empty()) {
    Line(carry_);  // a cut last line reads as damaged unless it is whole
  }
  carry_.clear();
  overlong_ = false;
}

ReadStatus ReadHistory(const std::string& path, std::string_view player, PlayerHistory& out, std::string& message) {
  out = PlayerHistory{};
  message.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  // A missing file is not an error. The message stays empty, and there is no descriptor to close.
  if (fd < 0 && errno == ENOENT) return ReadStatus::Missing;
  const auto fail = [&](int error) {
    // Permission errors get reading words here, because WriteFailureReason's text for them speaks
    // of writing. Every other error reuses that function's wording.
    message = "Your shooting record could not be read: " +
              (error == EACCES || error == EPERM ? "you may not read " + plat::DisplayPath(path) + "."
                                                 : WriteFailureReason(error, path));
    if (fd >= 0) ::close(fd);
    return ReadStatus::Unreadable;
  };
  if (fd < 0) return fail(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(errno);
  // A folder maps to EISDIR and any other non-regular file to EINVAL, so the reason reads "is a
  // folder." or "is not an ordinary file.". O_NONBLOCK on the open keeps a FIFO from blocking
  // before this check.
  if (S_ISDIR(st.st_mode)) return fail(EISDIR);
  if (!S_ISREG(st.st_mode)) return fail(EINVAL);
  HistoryScanner scanner(player, out);
  std::vector<char> piece(kReadPiece);
  for (;;) {
    // EINTR is retried. Any other error returns Unreadable, and fail closes the descriptor. A
    // return of 0 is the end of the file.
    const ssize_t n = ::read(fd, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    if (n == 0) break;
    scanner.Feed(std::string_view(piece.data(), static_cast<std::size_t>(n)));
  }
  scanner.Finish();
  ::close(fd);
  return ReadStatus::Ok;
}

void Summarise(const PlayerHistory& history, const ProgressFilter& filter, ProgressSummary& out) {
  out.roundRates.clear();
  out.fiveAverage.clear();
  out.misses.clear();
  out.total = {};
  out.byKind = {};
  out.byField = {};
  const auto& rounds = history.rounds;
  const auto keepLast = [&](std::size_t count) {
    // The number of oldest rounds to pass over so that the last lastRounds remain. For example, 12
    // rounds with lastRounds 10 skip 2, 7 rounds skip 0, and lastRounds 0 skips none.
    return filter.lastRounds > 0 ? count - std::min<std::size_t>(count, static_cast<std::size_t>(filter.lastRounds))
                                 : 0;
  };
  // The bars per field: the last N rounds of each field.
  for (int field = 1; field <= 5; ++field) {
    // Each field is counted and trimmed on its own, so its bar holds its own last N rounds
    // whatever filter.field is.
    std::size_t count = 0;
    for (const RoundTally& r : rounds) count += r.field == field ? 1 : 0;
    std::size_t skip = keepLast(count);
    for (const RoundTally& r : rounds) {
      if (r.field != field) continue;
      if (skip > 0) {
        --skip;
        continue;
      }
      out.byField[static_cast<std::size_t>(field)].Add(r.rate);
    }
  }
  std::size_t count = 0;
  for (const RoundTally& r : rounds) count += filter.field == 0 || r.field == filter.field ? 1 : 0;
  std::size_t skip = keepLast(count);
  for (const RoundTally& r : rounds) {
    if (filter.field != 0 && r.field != filter.field) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    // A round with nothing thrown still takes a place in the last-N window but adds nothing, so
    // "last 10" may show fewer bars.
    if (r.rate.thrown == 0) continue;
    out.roundRates.push_back(r.rate.Value());
    // A running mean of up to the five latest kept rates. At the third round it averages three:
    // 0.6, 0.8 and 1.0 give 0.8.
    const std::size_t n = out.roundRates.size(), from = n - std::min<std::size_t>(n, 5);
    float sum = 0;
    for (std::size_t i = from; i < n; ++i) sum += out.roundRates[i];
    out.fiveAverage.push_back(sum / static_cast<float>(n - from));
    out.total.Add(r.rate);
    for (std::size_t k = 1; k < 6; ++k) out.byKind[k].Add(r.byKind[k]);
    // The round's misses are its slice of the shared vector, kept in order and bounded by the
    // missEnd that AddEntry set.
    out.misses.insert(out.misses.end(), history.misses.begin() + r.missBegin, history.misses.begin() + r.missEnd);
  }
  MissPoint sum;
  for (const MissPoint& m : out.misses) {
    sum.along += m.along;
    sum.across += m.across;
  }
  // At least 1, so no misses give a mean of (0, 0) instead of a division by zero.
  const float n = static_cast<float>(std::max<std::size_t>(1, out.misses.size()));
  out.meanMiss = {sum.along / n, sum.across / n};
  out.words = MissWords(out.misses);
}

// Where the misses went: along the flight by the share on each side (a
// coach reads the pattern of misses, not one stray shot), up and down by
// the mean distance.
std::string MissWords(const std::vector<MissPoint>& misses) {
  if (misses.empty()) return "No misses to read";
  std::size_t behind = 0, front = 0;
  float across = 0;
  for (const MissPoint& m : misses) {
    // A miss exactly ±0.5 widths away counts to a side. Misses between stay unsided but still
    // lower both shares.
    behind += m.along <= -kSideWidths ? 1 : 0;
    front += m.along >= kSideWidths ? 1 : 0;
    across += m.across;
  }
  const float n = static_cast<float>(misses.size());
  const float behindShare = static_cast<float>(behind) / n, frontShare = static_cast<float>(front) / n;
  across /= n;
  std::string out;
  // For example, with 10 misses, 6 behind gives a share of 0.6 and "mostly behind". 4 behind and 3
  // in front gives "behind and in front". 5 behind and 2 in front names no side.
  if (behindShare >= kMostly) {
    out = "mostly behind";
  } else if (frontShare >= kMostly) {
    out = "mostly in front";
  } else if (behindShare >= kBothSides && frontShare >= kBothSides) {
    out = "behind and in front";
  }
  const char* height = nullptr;
  // A mean across of -0.7 gives "a little low"; -1.5 or lower gives "low".
  if (across <= -kPlain) {
    height = "low";
  } else if (across <= -kLittle) {
    height = "a little low";
  } else if (across >= kPlain) {
    height = "high";
  } else if (across >= kLittle) {
    height = "a little high";
  }
  if (height != nullptr) {
    if (!out.empty()) out += ", ";
    out += height;
  }
  if (out.empty()) return "Right on it: pattern too tight?";
  // Every phrase above begins with a lower-case ASCII letter, so this shift capitalises it.
  out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

}  // namespace scoring
