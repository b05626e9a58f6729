// The one word wrap of both programs: the lines of a text drawn into a
// width, broken at blanks. The width is the caller's: `fits(s)` says whether
// the start `s` of a line fits (pixels of a face, characters of a box). It
// must hold for a start whenever it holds for a longer one.
//
// Each line is as long as `fits` allows: it ends at the last place to break
// before which it fits, or at the first place when none does, so a word
// too long for the width keeps a line of its own, whole, and runs past it.
// Lines break only at blanks (' '), never inside a UTF-8 character. Every
// line is a part of the text (a view, valid while the text is).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Where a text breaks, and what a break drops.
struct WrapRule {
  enum class Blanks {
    // At any blank, which is dropped; of a run of blanks at a break the
    // others stay at the end of one line or the start of the next.
    Each,
    // At a run of blanks between two words, dropped whole. Blanks before a
    // line's first word and after its last stay with them, and those after
    // the last never move it to a line of its own.
    BetweenWords,
  };
  Blanks blanks = Blanks::Each;
  // A blank before a digit ('0'..'9') is no place to break while the line
  // has another, so a number stays with the word it counts ("low 22").
  bool keepNumbers = false;
  // "\n" and "\r\n" end lines of the text, each broken on its own, and an
  // empty one is an empty line (an empty text is one). Otherwise they are
  // characters like any other and an empty text has no lines.
  bool lineEnds = false;
};

// A label's caption (the status label's words).
inline constexpr WrapRule kLabelWrap{WrapRule::Blanks::Each, true, false};
// A message box's text, "\r\n" between its lines.
inline constexpr WrapRule kMessageWrap{WrapRule::Blanks::BetweenWords, false, true};

namespace wrap_detail {

// A break: the line is the first `end` bytes, the next starts at `next`.
struct Cut {
  std::size_t end, next;
};

// Where the line starting `rest` (no line end in it) ends; {size, size}:
// all of it.
template <typename Fits>
Cut NextCut(std::string_view rest, const WrapRule& rule, Fits& fits) {
  const bool each = rule.blanks == WrapRule::Blanks::Each;
  const std::size_t measured = each ? rest.size() : rest.find_last_not_of(' ') + 1;  // npos + 1 == 0
  const Cut whole{rest.size(), rest.size()};
  if (fits(rest.substr(0, measured))) return whole;
  // The places to break in order, the first always taken, later ones while
  // the line before them fits.
  for (const bool numbersKept : {rule.keepNumbers, false}) {
    bool found = false;
    Cut cut = whole;
    for (std::size_t i = rest.find(' '); i != std::string_view::npos; i = rest.find(' ', i + 1)) {
      Cut at{i, i + 1};
      if (!each) {
        at.next = rest.find_first_not_of(' ', i);
        if (at.next == std::string_view::npos) break;  // the blanks after the last word
        const bool first = i == 0;                      // the blanks before the first word
        i = at.next - 1;                                // the run is one place
        if (first) continue;
      }
      const bool beforeNumber = at.next < rest.size() && rest[at.next] >= '0' && rest[at.next] <= '9';
      if (numbersKept && beforeNumber) continue;
      if (found && !fits(rest.substr(0, at.end))) break;
      cut = at;
      found = true;
    }
    if (found || !numbersKept) return cut;
  }
  return whole;
}

template <typename Fits, typename Emit>
void BreakLine(std::string_view rest, const WrapRule& rule, Fits& fits, Emit& emit) {
  for (;;) {
    const Cut cut = NextCut(rest, rule, fits);
    emit(rest.substr(0, cut.end));
    rest.remove_prefix(cut.next);
    if (rest.empty()) return;  // a break at the last blank leaves nothing
  }
}

}  // namespace wrap_detail

// Calls `emit(std::string_view line)` for each line of `text`, in order.
// Allocates nothing.
template <typename Fits, typename Emit>
void WrapText(std::string_view text, const WrapRule& rule, Fits fits, Emit emit) {
  if (!rule.lineEnds) {
    if (!text.empty()) wrap_detail::BreakLine(text, rule, fits, emit);
    return;
  }
  for (;;) {
    const std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    if (eol != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    wrap_detail::BreakLine(line, rule, fits, emit);
    if (eol == std::string_view::npos) return;
    text.remove_prefix(eol + 1);
  }
}

// The lines WrapText gives, in order.
template <typename Fits>
std::vector<std::string_view> WrapLines(std::string_view text, const WrapRule& rule, Fits fits) {
  std::vector<std::string_view> lines;
  WrapText(text, rule, fits, [&lines](std::string_view line) { lines.push_back(line); });
  return lines;
}

// About the width of a comfortable line of reading, and narrower than the
// smallest screen a message box is shown on.
constexpr std::size_t kMessageLineChars = 60;

// A message box's text as it shows it: kMessageWrap with lines of at most
// `width` characters (as Utf8Length counts them), each as valid UTF-8
// (ToValidUtf8), for drawing. An empty text is one empty line.
std::vector<std::string> MessageBoxLines(std::string_view text, std::size_t width = kMessageLineChars);

}  // namespace plat
