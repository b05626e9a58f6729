// The binding table: the classic defaults, a change and the swap that
// resolves a clash, the keys as typed, and the [Controls] section read and
// written, hostile contents included.
#include "play/controls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "testing/test_files.h"
#include "play/settings_keys.h"

namespace play {
namespace {

using Kind = Bindings::Change::Kind;
using plat::PadButton;

// Only the left and right buttons have a classic action; kMiddle is free, which later tests use as
// an unused mouse input.
constexpr SlotCode kLeft = plat::kLeftButton, kRight = plat::kRightButton, kMiddle = plat::kMiddleButton;
// A named key's code is kNamedKey plus the platform's key code, the same sum KeyOfKeyCode gives
// for F5 below.
constexpr SlotCode kF5 = kNamedKey + plat::key::kF5;

// Each pad action holds two buttons, one per pad column, while Back, the middle button and
// Escape's pad are checked as the exceptions or fixed points of the table.
TEST(Bindings, ClassicDefaultsAndEveryInputOnOneSlot) {
  const Bindings b;
  EXPECT_EQ(b.ActionOfMouse(kLeft), Action::Fire);
  EXPECT_EQ(b.ActionOfMouse(kRight), Action::Call);
  EXPECT_EQ(b.ActionOfMouse(kMiddle), std::nullopt);
  EXPECT_EQ(b.ActionOfPad(PadButton::RightTrigger), Action::Fire);
  EXPECT_EQ(b.ActionOfPad(PadButton::A), Action::Fire);
  EXPECT_EQ(b.ActionOfPad(PadButton::LeftTrigger), Action::Call);
  EXPECT_EQ(b.ActionOfPad(PadButton::X), Action::Call);
  EXPECT_EQ(b.ActionOfPad(PadButton::Start), Action::Escape);
  EXPECT_EQ(b.ActionOfPad(PadButton::B), Action::Escape);
  EXPECT_EQ(b.ActionOfPad(PadButton::Y), Action::WatchAgain);
  EXPECT_EQ(b.ActionOfPad(PadButton::Back), std::nullopt);
  EXPECT_EQ(b.ActionOfKey(kEscapeKey), Action::Escape);
  // Letters are bound as upper-case characters; Trap2 and Trap3 lie between the Trap1 and Trap4
  // entries listed here and are checked in the hostile-file test instead.
  const struct {
    char key;
    Action action;
  } keys[] = {{',', Action::SensUp}, {'.', Action::SensDown}, {'1', Action::Trap1}, {'4', Action::Trap4},
              {'`', Action::RandomTraps}, {'C', Action::ClearDrawing}, {'F', Action::FrameRate},
              {'S', Action::Freeze}, {'Y', Action::InvertY}, {'R', Action::WatchAgain}};
  for (const auto& k : keys) EXPECT_EQ(b.ActionOfKey(k.key), k.action) << k.key;
  // No input is on two slots of the classic table.
  std::set<std::pair<int, SlotCode>> seen;
  // Every action and every column are walked, so an input bound twice anywhere in the classic
  // table fails here.
  for (const ActionInfo& a : kActions)
    for (int c = 0; c < kColumnCount; ++c) {
      const SlotCode code = b.Get(a.action, static_cast<Column>(c));
      // Unbound slots may repeat freely; only real inputs must be unique.
      if (code == kUnbound) continue;
      // Column 3 is counted as column 2, so one pad code in both of those columns fails; the swap
      // cases below show the two pad columns share their buttons the same way.
      EXPECT_TRUE(seen.insert({c == 3 ? 2 : c, code}).second) << a.settingName << " column " << c;
    }
}

// Each case starts from the defaults.
TEST(Bindings, SetAndSwapTable) {
  // The `other` fields are read only for a Swapped case. Traced example, "key of another action":
  // Freeze holds S and ClearDrawing holds C, so setting Freeze to C hands ClearDrawing the S that
  // Freeze let go. For "mouse to an action without one", Freeze had no button, so Fire gives up
  // Left and is left unbound.
  const struct {
    const char* name;
    Action action;
    Column column;
    SlotCode code;
    Kind kind;
    Action other;
    Column otherColumn;
    SlotCode otherNow;  // what the other slot holds afterwards
  } cases[] = {
      {"free key", Action::Freeze, Column::Key, 'X', Kind::Set, {}, {}, kUnbound},
      {"same key again", Action::Freeze, Column::Key, 'S', Kind::Unchanged, {}, {}, kUnbound},
      {"key of another action", Action::Freeze, Column::Key, 'C', Kind::Swapped, Action::ClearDrawing, Column::Key, 'S'},
      {"named key", Action::InvertY, Column::Key, kF5, Kind::Set, {}, {}, kUnbound},
      {"mouse buttons swap", Action::Call, Column::Mouse, kLeft, Kind::Swapped, Action::Fire, Column::Mouse, kRight},
      {"mouse to an action without one", Action::Freeze, Column::Mouse, kLeft, Kind::Swapped, Action::Fire,
       Column::Mouse, kUnbound},
      {"pad: the other pad column too", Action::Fire, Column::Pad, PadCode(PadButton::X), Kind::Swapped,
       Action::Call, Column::Pad2, PadCode(PadButton::RightTrigger)},
      {"pad within one action", Action::Fire, Column::Pad, PadCode(PadButton::A), Kind::Swapped, Action::Fire,
       Column::Pad2, PadCode(PadButton::RightTrigger)},
      {"cleared", Action::Fire, Column::Pad2, kUnbound, Kind::Set, {}, {}, kUnbound},
      {"Watch Again's R", Action::Fire, Column::Key, 'R', Kind::Swapped, Action::WatchAgain, Column::Key, kUnbound},
      {"Watch Again takes a key", Action::WatchAgain, Column::Key, 'C', Kind::Swapped, Action::ClearDrawing,
       Column::Key, 'R'},
      {"Watch Again's pad Y", Action::Call, Column::Pad2, PadCode(PadButton::Y), Kind::Swapped, Action::WatchAgain,
       Column::Pad, PadCode(PadButton::X)},
      {"Escape's key is fixed", Action::Escape, Column::Key, 'Q', Kind::Refused, {}, {}, kUnbound},
      {"the Escape key stays Escape's", Action::Fire, Column::Key, kEscapeKey, Kind::Refused, {}, {}, kUnbound},
      {"a pad button in the key column", Action::Fire, Column::Key, 300, Kind::Refused, {}, {}, kUnbound},
      {"no such mouse button", Action::Fire, Column::Mouse, 3, Kind::Refused, {}, {}, kUnbound},
      {"no such pad button", Action::Fire, Column::Pad, plat::kPadButtonCount + 1, Kind::Refused, {}, {}, kUnbound},
      {"a shifted character is not a key", Action::Fire, Column::Key, '<', Kind::Refused, {}, {}, kUnbound},
  };
  for (const auto& c : cases) {
    // A fresh table per case keeps one case's swap from changing the next case's starting point.
    Bindings b;
    // The old slot is kept so that a refused Set can be checked as having left it as it was.
    const SlotCode before = b.Get(c.action, c.column);
    const Bindings::Change change = b.Set(c.action, c.column, c.code);
    EXPECT_EQ(change.kind, c.kind) << c.name;
    // A Set, Swapped or Unchanged result leaves the requested code in the slot; only Refused keeps
    // `before`.
    EXPECT_EQ(b.Get(c.action, c.column), c.kind == Kind::Refused ? before : c.code) << c.name;
    // Both the returned Change and the table itself must agree on where the displaced input went.
    if (c.kind == Kind::Swapped) {
      EXPECT_EQ(change.other, c.other) << c.name;
      EXPECT_EQ(change.otherColumn, c.otherColumn) << c.name;
      EXPECT_EQ(change.otherNow, c.otherNow) << c.name;
      EXPECT_EQ(b.Get(c.other, c.otherColumn), c.otherNow) << c.name;
    }
    // A refusal must leave the whole table at the defaults, not only the slot asked for.
    if (c.kind == Kind::Refused) {
      EXPECT_EQ(b, Bindings()) << c.name;
    } else if (c.code != kUnbound && c.column == Column::Key) {
      EXPECT_EQ(b.ActionOfKey(c.code), c.action) << c.name;  // the input sets off this action now
    } else if (c.code != kUnbound && c.column == Column::Mouse) {
      EXPECT_EQ(b.ActionOfMouse(c.code), c.action) << c.name;
    }
  }
}

// The middle button is free, so Fire's mouse slot simply takes it, while Freeze taking Y swaps
// with InvertY; both changes must be undone by the reset.
TEST(Bindings, ResetGivesTheClassicTableBack) {
  Bindings b;
  b.Set(Action::Fire, Column::Mouse, kMiddle);
  b.Set(Action::Freeze, Column::Key, 'Y');
  // Asserted first, so the reset check below cannot pass merely because the Sets changed nothing.
  ASSERT_NE(b, Bindings());
  b.ResetToDefaults();
  EXPECT_EQ(b, Bindings());
}

// Typed characters map to the key that makes them: lower case goes to upper case and the shifted
// marks '<', '>', '~' and '?' go to their unshifted keys. Control characters, bytes past 127 and
// -1 give 0, meaning no key.
TEST(Bindings, KeysAsTheyArrive) {
  const struct {
    int character;
    KeyId key;
  } typed[] = {{'c', 'C'}, {'C', 'C'}, {'<', ','}, {'>', '.'}, {'~', '`'}, {'?', '/'}, {' ', ' '},
               {'1', '1'}, {'!', '!'}, {27, 0},     {13, 0},     {8, 0},     {0xE9, 0}, {-1, 0}};
  // The Escape character 27 is not a key here; Escape arrives through KeyOfKeyCode as kEscapeKey.
  for (const auto& t : typed) EXPECT_EQ(KeyOfCharacter(t.character), t.key) << t.character;
  // Only some key codes become keys: Escape, Return, the arrows and F5 do, while letters, Tab, F1
  // and Shift give 0.
  const struct {
    int keyCode;
    KeyId key;
  } down[] = {{plat::key::kEscape, kEscapeKey},
              {plat::key::kReturn, kNamedKey + plat::key::kReturn},
              {plat::key::kLeft, kNamedKey + plat::key::kLeft},
              {plat::key::kF5, kF5},
              {'A', 0},  // letters arrive as characters
              {188, 0},  // so does the comma key
              {plat::key::kTab, 0},
              {plat::key::kF1, 0},
              {plat::key::kShift, 0}};
  for (const auto& d : down) EXPECT_EQ(KeyOfKeyCode(d.keyCode), d.key) << d.keyCode;
}

// Each action has an entry of its own in a frame's input, the gun's the
// presses the mouse buttons make, and nothing else reads as an action.
TEST(Bindings, EveryActionIsOneEntryOfTheFrameInput) {
  std::set<int> entries;
  for (const ActionInfo& a : kActions) {
    // Each action has one press byte below the kFromPad bit. The bit marks a press that came from
    // the pad and must not change which action the byte reads as.
    const std::uint8_t press = PressOf(a.action);
    EXPECT_LT(press, kFromPad) << a.settingName;
    entries.insert(press);
    EXPECT_EQ(ActionOfPress(press), a.action) << a.settingName;
    EXPECT_EQ(ActionOfPress(static_cast<std::uint8_t>(press | kFromPad)), a.action) << a.settingName;
  }
  // The set's size equals the count of actions only if no two actions share a press byte.
  EXPECT_EQ(entries.size(), static_cast<std::size_t>(kActionCount));
  // The gun's actions keep the press codes the frame input already names for them.
  EXPECT_EQ(PressOf(Action::Fire), kFirePress);
  EXPECT_EQ(PressOf(Action::Call), kCallPress);
  EXPECT_EQ(PressOf(Action::Escape), kEscapePress);
  // Bytes around and past the action range, plain characters and 255 must all read as no action.
  const int others[] = {0,  3,   26,  28, kActionPress, kActionPress + 1, kActionPress + 2, kActionPress + kActionCount,
                        'S', 127, 255};
  for (const int other : others)
    EXPECT_EQ(ActionOfPress(static_cast<std::uint8_t>(other)), std::nullopt) << other;
}

// Every input there is, written and read back, is itself; the captions are
// the card's.
TEST(Bindings, EveryInputRoundTripsAsText) {
  // Every code below 0x200 that FitsColumn accepts for a column is tried, and the check at the end
  // makes sure each column accepts more than two.
  for (int c = 0; c < kColumnCount; ++c) {
    const auto column = static_cast<Column>(c);
    int fitting = 0;
    for (SlotCode code = 0; code < 0x200; ++code) {
      if (!FitsColumn(column, code)) continue;
      ++fitting;
      const std::string text = InputSettingText(column, code);
      // None of these characters may appear in a written input, since a space, '=', ';', a bracket
      // or a line break would break the INI line.
      EXPECT_EQ(text.find_first_of(" =;[]\r\n"), std::string::npos) << text;
      // Parsing the written text must give the same code back, so a stored table survives a save
      // and load slot for slot.
      EXPECT_EQ(ParseInputSetting(column, text), code) << "column " << c << " text " << text;
      EXPECT_FALSE(InputCaption(column, code).empty());
    }
    EXPECT_GT(fitting, 2) << c;
  }
  // A key caption shows its mark and then its word, while a letter shows alone.
  EXPECT_EQ(InputCaption(Column::Key, ','), ", Comma");
  EXPECT_EQ(InputCaption(Column::Key, 'C'), "C");
  EXPECT_EQ(InputCaption(Column::Key, ' '), "Space");
  EXPECT_EQ(InputCaption(Column::Mouse, kRight), "Right Button");
  EXPECT_EQ(InputCaption(Column::Pad, PadCode(PadButton::LeftTrigger)), "Left Trigger");
  EXPECT_EQ(InputCaption(Column::Pad2, kUnbound), "\xE2\x80\x94");
  // A setting's key is the action's setting name followed by the column's suffix.
  EXPECT_EQ(ControlKey(Action::Fire, Column::Pad2), "FirePad2");
  EXPECT_EQ(ControlKey(Action::WatchAgain, Column::Key), "WatchAgainKey");
}

// How a sentence names an input (the reload's prompt): a mark by its word.
TEST(Bindings, InputNamesForRunningText) {
  // Unlike the captions, a mark is named only by its word, and a pad button gets "Pad " in front.
  // An unbound slot or a code with no input gives an empty name.
  const struct {
    Column column;
    SlotCode code;
    const char* name;
  } cases[] = {
      {Column::Key, 'R', "R"},
      {Column::Key, ',', "Comma"},
      {Column::Key, ' ', "Space"},
      {Column::Key, kNamedKey + plat::key::kPageDown, "Page Down"},
      {Column::Key, kF5, "F5"},
      {Column::Mouse, kMiddle, "Middle Button"},
      {Column::Pad, PadCode(PadButton::Y), "Pad Y"},
      {Column::Pad2, PadCode(PadButton::LeftTrigger), "Pad Left Trigger"},
      {Column::Key, kUnbound, ""},
      {Column::Mouse, 7, ""},  // no such button
  };
  for (const auto& c : cases) EXPECT_EQ(InputName(c.column, c.code), c.name) << c.name;
}

// Each test gets its own INI file in a test folder, and Write replaces that file's whole text.
class StoredBindings : public ::testing::Test {
 protected:
  void Write(const std::string& text) { plat::testing::WriteFile(path_, text); }
  plat::testing::TestFolder folder_{"controls"};
  std::string path_ = folder_.Path("pellory.ini");
};

// The file holds other sections but no [Controls] section and no volumes.
TEST_F(StoredBindings, AFileWithoutTheSectionReadsTheClassicTableAndStaysAsItWas) {
  const std::string old = "[Settings]\r\nSeason=1\r\n[Player0]\r\nName=Annie\r\nGun=12\r\n";
  Write(old);
  plat::IniStore ini(path_);
  EXPECT_EQ(ReadBindings(ini), Bindings());
  // Each volume missing from the file reads as 100.
  for (const VolumeSetting& v : kVolumeSettings) EXPECT_EQ(ReadVolume(ini, v.key), 100) << v.caption;
  // Comparing the bytes proves that opening and reading the store wrote nothing back.
  EXPECT_EQ(plat::testing::ReadFile(path_), old);
}

TEST_F(StoredBindings, WrittenTableReadsBackAndLeavesTheRestOfTheFile) {
  Write("[Settings]\r\nSeason=1\r\n");
  // Call taking Left swaps Fire onto Right, and the last Set clears a slot, so the file must carry
  // swapped, named, spaced and unbound inputs.
  Bindings b;
  b.Set(Action::Call, Column::Mouse, kLeft);         // a swap with Fire
  b.Set(Action::Freeze, Column::Key, kF5);
  b.Set(Action::Fire, Column::Pad, PadCode(PadButton::Y));
  b.Set(Action::SensUp, Column::Key, ' ');
  b.Set(Action::Escape, Column::Pad2, kUnbound);
  {
    plat::IniStore ini(path_);
    WriteBindings(ini, b);
  }
  plat::IniStore ini(path_);
  EXPECT_EQ(ReadBindings(ini), b);
  EXPECT_EQ(ini.ReadInt("Settings", "Season", 0), 1);
  EXPECT_EQ(ini.ReadString(kControlsSection, "CallMouse", ""), "Left");
  EXPECT_EQ(ini.ReadString(kControlsSection, "FireMouse", ""), "Right");
  EXPECT_EQ(ini.ReadString(kControlsSection, "SensitivityUpKey", ""), "Space");
  // Escape's key slot is fixed and gets no entry of its own.
  EXPECT_FALSE(ini.HasKey(kControlsSection, "EscapeKey"));
}

// A section written before Watch Again was an action: every slot of the
// other actions, none of its. Watch Again keeps R and Y unless the file gave
// one away, and then takes what the swap leaves it, as the card would.
TEST_F(StoredBindings, AnOlderSectionWithoutWatchAgain) {
  // Builds a [Controls] section from the classic table that skips every Watch Again slot and every
  // fixed slot. InvertY's key is replaced by `invertKey`.
  const auto olderSection = [](const std::string& invertKey) {
    std::string text = "[Controls]\r\n";
    const Bindings classic;
    for (const ActionInfo& a : kActions)
      for (int c = 0; c < kColumnCount; ++c) {
        const auto column = static_cast<Column>(c);
        if (a.action == Action::WatchAgain || SlotFixed(a.action, column)) continue;
        std::string value = InputSettingText(column, classic.Get(a.action, column));
        if (a.action == Action::InvertY && column == Column::Key) value = invertKey;
        text += ControlKey(a.action, column) + "=" + value + "\r\n";
      }
    return text;
  };
  // With InvertY on its own Y, nothing clashes, and the section reads exactly as the defaults.
  Write(olderSection("Y"));
  {
    plat::IniStore ini(path_);
    EXPECT_EQ(ReadBindings(ini), Bindings());
  }
  // InvertY claims R from Watch Again, and the swap gives Watch Again the Y that InvertY left,
  // while Watch Again's pad Y stays untouched.
  Write(olderSection("R"));  // Invert on R: Watch Again takes Invert's Y
  plat::IniStore ini(path_);
  const Bindings b = ReadBindings(ini);
  EXPECT_EQ(b.ActionOfKey('R'), Action::InvertY);
  EXPECT_EQ(b.ActionOfKey('Y'), Action::WatchAgain);
  EXPECT_EQ(b.ActionOfPad(PadButton::Y), Action::WatchAgain);
}

// Whatever the section holds, each entry either names an input of its kind
// or its slot keeps its default; the table stays one input per slot.
TEST_F(StoredBindings, HostileEntriesFallBackPerEntry) {
  Write("[Controls]\r\n"
        "FreezeKey=X\r\n"                  // good: kept
        "ClearDrawingKey=Banana\r\n"       // garbage: default C
        "InvertYKey=\r\n"                  // empty: default Y
        "FireMouse=Middle\r\n"             // same as CallMouse, which comes first in the table: passed over
        "CallMouse=Middle\r\n"             // good
        "FramerateKey=Char999\r\n"         // not a key: default F
        "Trap1Key=Escape\r\n"              // the Escape key is Escape's alone
        "EscapeKey=Q\r\n"                  // Escape's key is fixed
        "FirePad=Start\r\n"                // good: Escape gets RightTrigger in exchange
        "FirePad2=LeftTrigger\r\n"         // good: Call gets A
        "JumpKey=J\r\n"                    // no such action
        "Trap2Key=" + std::string(400, 'Z') + "\r\n"  // far too long
        "Trap3Key=\x01\xff\r\n"            // bytes
        "Trap4Mouse=Right\r\n");           // good: Call had let Right go
  // Traced entries: Call takes Middle, so Fire keeps Left and Right is freed for Trap4. Fire's two
  // pad entries push Start's old holder, Escape, onto RightTrigger and push LeftTrigger's old
  // holder, Call, onto A.
  plat::IniStore ini(path_);
  const Bindings b = ReadBindings(ini);
  EXPECT_EQ(b.ActionOfKey('X'), Action::Freeze);
  // S is free now, because Freeze moved to X and no entry took S.
  EXPECT_EQ(b.ActionOfKey('S'), std::nullopt);
  EXPECT_EQ(b.ActionOfKey('C'), Action::ClearDrawing);
  EXPECT_EQ(b.ActionOfKey('Y'), Action::InvertY);
  EXPECT_EQ(b.ActionOfKey('F'), Action::FrameRate);
  EXPECT_EQ(b.ActionOfKey('1'), Action::Trap1);
  // Trap2's overlong value and Trap3's raw bytes both fall back to the default keys.
  EXPECT_EQ(b.ActionOfKey('2'), Action::Trap2);
  EXPECT_EQ(b.ActionOfKey('3'), Action::Trap3);
  EXPECT_EQ(b.ActionOfKey(kEscapeKey), Action::Escape);
  // Q is not bound, because the EscapeKey entry was refused rather than moved elsewhere.
  EXPECT_EQ(b.ActionOfKey('Q'), std::nullopt);
  EXPECT_EQ(b.ActionOfMouse(kMiddle), Action::Call);
  EXPECT_EQ(b.ActionOfMouse(kLeft), Action::Fire);
  EXPECT_EQ(b.ActionOfMouse(kRight), Action::Trap4);
  EXPECT_EQ(b.ActionOfPad(PadButton::Start), Action::Fire);
  EXPECT_EQ(b.ActionOfPad(PadButton::RightTrigger), Action::Escape);
  EXPECT_EQ(b.ActionOfPad(PadButton::LeftTrigger), Action::Fire);
  EXPECT_EQ(b.ActionOfPad(PadButton::A), Action::Call);
  // One input, one slot.
  for (int c = 0; c < kColumnCount; ++c) {
    std::set<SlotCode> seen;
    for (const ActionInfo& a : kActions) {
      const SlotCode code = b.Get(a.action, static_cast<Column>(c));
      if (code == kUnbound) continue;
      EXPECT_TRUE(seen.insert(code).second) << a.settingName << " " << c;
    }
  }
}

TEST_F(StoredBindings, VolumesReadOnlyWholeNumbersInRange) {
  const struct {
    const char* value;
    int volume;
  } cases[] = {{"0", 0},      {"55", 55},   {" 70 ", 70}, {"100", 100}, {"101", 100}, {"-1", 100},
               {"+5", 100},   {"5x", 100},  {"x5", 100},  {"", 100},    {"12.5", 100}, {"99999999999999", 100}};
  // Only plain digits within 0..100 are taken, with surrounding spaces allowed. A sign, a
  // fraction, trailing or leading letters, an empty value and an overflowing number all read as
  // 100; 101 reads as 100 too, so here a value out of range cannot be told from a malformed one.
  for (const auto& c : cases) {
    Write(std::string("[Settings]\r\nVoicesVolume=") + c.value + "\r\n");
    plat::IniStore ini(path_);
    EXPECT_EQ(ReadVolume(ini, kVoicesVolumeKey), c.volume) << '"' << c.value << '"';
    // The effects volume is absent from each file and keeps reading as 100.
    EXPECT_EQ(ReadVolume(ini, kEffectsVolumeKey), 100);
  }
}

}  // namespace
}  // namespace play
