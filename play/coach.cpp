#include "play/coach.h"

#include <algorithm>
#include <cmath>

#include "play/play_math.h"

namespace play {

namespace {

// Whole widths, halves rounded up; saturating, as the physics may run away.
int Widths(float distance, float width) { return Floor(std::fabs(distance) / width + 0.5f); }

void AppendPart(std::string& out, const char* word, int count) {
  if (count == 0) return;
  if (!out.empty()) out += ", ";
  out += word;
  out += ' ';
  out += std::to_string(count);
}

}  // namespace

float MissInWidths(const ShotNote& note) {
  const float w = note.width > 0 ? note.width : 1.0f;
  return std::max(std::fabs(note.dx), std::fabs(note.dy)) / w;
}

std::string CoachWords(const ShotNote& note) {
  const float w = note.width > 0 ? note.width : 1.0f;
  if (std::fabs(note.dx) < w && std::fabs(note.dy) < w) return "Right on it: pattern too tight?";
  const char* across = nullptr;
  if (note.vx == 0) {
    across = note.dx < 0 ? "left" : "right";
  } else {
    across = (note.dx > 0) == (note.vx > 0) ? "in front" : "behind";
  }
  std::string out;
  AppendPart(out, across, Widths(note.dx, w));
  AppendPart(out, note.dy < 0 ? "over" : "low", Widths(note.dy, w));
  out[0] = static_cast<char>(out[0] - 'a' + 'A');  // a sentence: one of the parts is at least 1
  return out;
}

}  // namespace play
