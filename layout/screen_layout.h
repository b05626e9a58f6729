// Places on the game's screens that the pictures are painted around: the
// menu's click areas and shooter buttons, the play view's labels, the
// options controls, the tournament setup and the score sheet's figures.
// The one table for both the screen painters and the game's controls, so a
// control moved here moves its picture and its click area together.
#pragma once

#include "raster/surface.h"

namespace layout::screen {

using plat::Rect;

// ---------------------------------------------------------------- menu

// The five practice areas, field 1 to field 5.
constexpr Rect kFieldAreas[5] = {
    {446, 210, 99, 135}, {320, 148, 65, 89}, {200, 144, 67, 81}, {108, 172, 77, 105}, {160, 228, 105, 127}};
// Where the menu shows a field's name plate while its area is hovered.
constexpr Rect kPlateSpot{284, 266, 82, 35};

// The six word areas (lblMain(5..10)) and where each takes its highlight
// from the season's strip on the sprite sheet.
struct MenuWord {
  Rect area;
  int stripX;
  const char* word;
};
constexpr MenuWord kMenuWords[6] = {
    {{377, 420, 254, 50}, 458, "Tournament"},  // lblMain(5)
    {{244, 420, 60, 50}, 398, "Exit"},         // lblMain(6)
    {{10, 420, 66, 50}, 332, "Help"},          // lblMain(7)
    {{10, 370, 104, 50}, 228, "Options"},      // lblMain(8)
    {{10, 270, 82, 50}, 0, "Scores"},          // lblMain(9)
    {{10, 320, 146, 50}, 82, "Field Editor"},  // lblMain(10)
};

// Shooter position buttons optName(i) and class labels lblScores(i).
constexpr Rect ShooterButton(int i) { return Rect{22, 30 + 22 * i, 190, 21}; }
constexpr Rect ClassLabel(int i) { return Rect{230, 32 + 22 * i, 60, 13}; }

// ---------------------------------------------------------------- play view

constexpr Rect kView{20, 30, 600, 340};
constexpr Rect kFieldInfo0{124, 6, 123, 15};
constexpr Rect kFieldInfo1{254, 6, 355, 15};
constexpr int kShooterRows[4] = {384, 406, 430, 452};
constexpr int kWhosUpX = 76, kShootingX = 104, kThrownX = 434, kHitX = 504, kStatusX = 528;
// The labels of shooter position i's row (lblShooting, lblClaysThrown,
// lblClaysHit), its green marker lblWhosUp, and the status and mode words.
constexpr Rect ShootingLabel(int i) { return Rect{kShootingX, kShooterRows[i], 300, 16}; }
constexpr Rect ThrownLabel(int i) { return Rect{kThrownX, kShooterRows[i], 50, 16}; }
constexpr Rect HitLabel(int i) { return Rect{kHitX, kShooterRows[i], 21, 16}; }
constexpr Rect WhosUpMarker(int i) { return Rect{kWhosUpX, kShooterRows[i], 12, 12}; }
constexpr Rect kStatusLabel{kStatusX, kShooterRows[1], 100, 46};  // three lines
constexpr Rect kModeLabel{kStatusX, kShooterRows[3], 100, 16};
// The status and mode words begin this far (px) inside their labels: the
// hit labels, right-aligned, end 3 px left of them, and a digit must not
// read as part of a word ("0Gun Shouldered").
constexpr int kStatusIndent = 5;
// The inks of the play view's words, which the frame keeps dark ground for:
// the presentation and traps (lblFieldInfo) and the status and mode words.
constexpr plat::Pixel kInfoInk = plat::Rgb(255, 255, 255);
constexpr plat::Pixel kStatusInk = plat::Rgb(255, 255, 0);

// ---------------------------------------------------------------- options

constexpr int kToggle22 = 22;
struct OptionToggle {
  int x, y;
  const char* caption;
};
constexpr OptionToggle kOptionToggles[] = {
    {50, 60, "Full Screen Mode"},
    {50, 118, "50 Targets"},
    {50, 140, "100 Targets"},
    {50, 214, "Simultaneous"},
    {50, 236, "Trailing"},
    {50, 258, "Report"},
    {50, 280, "Fur and Feather"},
    {50, 302, "Single"},
    {230, 82, "Novice"},
    {230, 104, "Club Shot"},
    {230, 126, "Expert"},
    {230, 314, "Invert Mouse Y"},
    {378, 78, "Show Shot Patterns"},
    {378, 100, "Show Clay Trails"},
    {378, 122, "Point to Traps"},
    {378, 144, "Trap Locators"},
    {378, 166, "Clear Patterns"},
    {378, 220, "\"Pull!\""},
    {378, 242, "\"Mark!\""},
    {378, 264, "\"Hup!\""},
    {378, 312, "Male"},
    {378, 334, "Female"},
    {50, 398, "Show Captions"},
};
// Where each group of option controls starts in kOptionToggles.
constexpr int kFullScreenToggle = 0, kRoundSizeToggles = 1, kPairsToggles = 3, kSkillToggles = 8,
              kInvertYToggle = 11, kAidToggles = 12, kWordToggles = 17, kGenderToggles = 20,
              kCaptionsToggle = 22;
constexpr Rect OptionToggleRect(int k) {
  return Rect{kOptionToggles[k].x, kOptionToggles[k].y, kToggle22, kToggle22};
}
constexpr Rect kChokeScroll{244, 198, 17, 31};
constexpr int kChokeCX = 300, kChokeCY = 208, kChokeMaxR = 20;
constexpr Rect kGunSensScroll{248, 274, 33, 17};
constexpr Rect kGunSensLabel{284, 274, 31, 17};
constexpr Rect kSeasonList{42, 368, 159, 21};
constexpr Rect kPlayerList{226, 368, 193, 21};
// How the picture fills the screen: Sharp, Integer or Actual.
constexpr Rect kScalingList{430, 368, 80, 21};
// lblOptions(0..2): Done, Field Editor, Help.
constexpr Rect kOptionButtons[3] = {{484, 444, 69, 37}, {162, 444, 139, 37}, {406, 444, 65, 37}};
// The button that opens the controls card, on the table left of the others.
constexpr Rect kControlsButton{36, 444, 110, 37};

// ---------------------------------------------------------------- controls card

// The card lies where the options card does, with its title where the
// options title is. Row r (0..14, one play action each) has its caption
// and an entry per slot: key, mouse button, pad button, second pad button.
constexpr Rect kControlsTitle{200, 30, 240, 24};
constexpr int kControlHeadingY = 56;
constexpr int kControlRowTop = 74, kControlRowHeight = 18, kControlRowCount = 15;
constexpr int kControlCaptionX = 40, kControlCaptionW = 206;
struct ControlColumn {
  int x, w;
  const char* heading;
};
constexpr ControlColumn kControlColumns[4] = {{250, 80, "Key"}, {334, 96, "Mouse"}, {434, 88, "Pad"}, {526, 86, "Pad 2"}};
constexpr Rect ControlCaption(int r) {
  return Rect{kControlCaptionX, kControlRowTop + kControlRowHeight * r, kControlCaptionW, kControlRowHeight - 2};
}
constexpr Rect ControlEntry(int r, int c) {
  return Rect{kControlColumns[c].x, kControlRowTop + kControlRowHeight * r, kControlColumns[c].w, kControlRowHeight - 2};
}
// The line under the table: the prompt while an input is awaited, what a
// swap did after it.
constexpr Rect kControlStatus{40, 344, 572, 17};
// The three volume rows: caption, slider (0..100), value.
constexpr int kVolumeTop = 366, kVolumeRowHeight = 20;
constexpr Rect VolumeCaption(int i) { return Rect{40, kVolumeTop + kVolumeRowHeight * i, 90, 17}; }
constexpr Rect VolumeSlider(int i) { return Rect{134, kVolumeTop + kVolumeRowHeight * i, 240, 17}; }
constexpr Rect VolumeValue(int i) { return Rect{380, kVolumeTop + kVolumeRowHeight * i, 50, 17}; }
// The card's buttons on the table: Done where the options screen has its
// own, Reset to Defaults left of it.
constexpr Rect kControlsDone = kOptionButtons[0];
constexpr Rect kControlsReset{270, 444, 190, 37};

// ---------------------------------------------------------------- tournament setup

constexpr int TourneyBoxY(int i) { return 152 + 20 * i; }
constexpr int AllowedBoxY(int i) { return 262 + 20 * i; }
constexpr int kTourneyBoxX = 34, kToggle20 = 20;
constexpr Rect TourneyBox(int i) { return Rect{kTourneyBoxX, TourneyBoxY(i), kToggle20, kToggle20}; }
constexpr Rect AllowedBox(int i) { return Rect{kTourneyBoxX, AllowedBoxY(i), kToggle20, kToggle20}; }
constexpr Rect kTourneyCancel{356, 380, 89, 37};
constexpr Rect kTourneyStart{472, 380, 125, 35};
// Where the bitmap font writes: the two size lines, shooter i's name and
// pair kind i.
constexpr Rect kTourneySizeLines[2] = {{40, 80, 400, 14}, {40, 98, 400, 14}};
constexpr Rect TourneyName(int i) { return Rect{60, 154 + 20 * i, 360, 14}; }
constexpr Rect TourneyKind(int i) { return Rect{60, 262 + 20 * i, 240, 14}; }

// ---------------------------------------------------------------- score sheet

// Where the bitmap font writes: the title, and in row r (70 px apart) the
// name, percentage, thrown, hit and class.
enum StatsItem { kStatsName, kStatsPercent, kStatsThrown, kStatsHit, kStatsClass, kStatsItems };
constexpr Rect kStatsTitle{320, 40, 160, 14};
constexpr Rect StatsFigure(int r, int item) {
  constexpr Rect kRow[kStatsItems] = {
      {166, 63, 356, 14}, {190, 87, 60, 14}, {446, 90, 84, 14}, {446, 113, 84, 14}, {206, 113, 130, 14}};
  return Rect{kRow[item].x, kRow[item].y + 70 * r, kRow[item].w, kRow[item].h};
}
constexpr Rect ResetButton(int r) { return Rect{r % 2 == 0 ? 540 : 538, 62 + 70 * r, 39, 21}; }
constexpr Rect kPrintButton{432, 380, 75, 41};
// Where the bitmap font says "Printing" while a printout is out, left of
// the Print button on bare paper.
constexpr Rect kStatsStatus{300, 394, 120, 14};
constexpr Rect kStatsDone{524, 380, 67, 43};

// ---------------------------------------------------------------- name entry

constexpr Rect kNameBox{10, 24, 245, 21};
constexpr Rect kNameDone{270, 12, 57, 37};

}  // namespace layout::screen
