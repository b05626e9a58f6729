// The binding table: defaults, look-ups, the swap, and its text forms.
#include "play/controls.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "play/settings_keys.h"

namespace play {

namespace {

using plat::PadButton;
// The mouse codes of Call's and Fire's classic bindings: right to call and mount, left to fire.
constexpr SlotCode kLeft = plat::kLeftButton, kRight = plat::kRightButton;

}  // namespace

// Captions name what the action does; the defaults are the classic controls.
const std::array<ActionInfo, kActionCount> kActions = {{
    {Action::Call, "Call", "Call / Mount Gun", {0, kRight, PadCode(PadButton::LeftTrigger), PadCode(PadButton::X)}},
    {Action::Fire, "Fire", "Fire", {0, kLeft, PadCode(PadButton::RightTrigger), PadCode(PadButton::A)}},
    {Action::Escape, "Escape", "Escape", {kEscapeKey, 0, PadCode(PadButton::Start), PadCode(PadButton::B)}},
    {Action::SensUp, "SensitivityUp", "Gun Sensitivity Up (Slower)", {',', 0, 0, 0}},
    {Action::SensDown, "SensitivityDown", "Gun Sensitivity Down (Faster)", {'.', 0, 0, 0}},
    {Action::Trap1, "Trap1", "Practice Trap 1", {'1', 0, 0, 0}},
    {Action::Trap2, "Trap2", "Practice Trap 2", {'2', 0, 0, 0}},
    {Action::Trap3, "Trap3", "Practice Trap 3", {'3', 0, 0, 0}},
    {Action::Trap4, "Trap4", "Practice Trap 4", {'4', 0, 0, 0}},
    {Action::RandomTraps, "RandomTraps", "Practice Random Traps", {'`', 0, 0, 0}},
    {Action::ClearDrawing, "ClearDrawing", "Clear Patterns and Trails", {'C', 0, 0, 0}},
    {Action::FrameRate, "FrameRate", "Show Frame Rate", {'F', 0, 0, 0}},
    {Action::Freeze, "Freeze", "Freeze Targets", {'S', 0, 0, 0}},
    {Action::InvertY, "InvertY", "Invert Y-Axis of Mouse", {'Y', 0, 0, 0}},
    {Action::WatchAgain, "WatchAgain", "Watch It Again After a Miss", {'R', 0, PadCode(PadButton::Y), 0}},
}};

// Indexes the table by the enum's value, so kActions must list the actions in Action's order; it
// does, Call at 0 through WatchAgain at 14.
const ActionInfo& InfoOf(Action action) { return kActions[static_cast<std::size_t>(action)]; }

// The other actions take kActionPress plus their place, at most kActionCount - 1, so this keeps
// each of those codes below kFromPad, the flag ActionOfPress strips.
static_assert(kActionPress + kActionCount <= kFromPad, "every action fits below the pad's flag");

std::uint8_t PressOf(Action action) {
  switch (action) {
    case Action::Call: return kCallPress;
    case Action::Fire: return kFirePress;
    case Action::Escape: return kEscapePress;
    // E.g. SensUp, place 3, gives kActionPress + 3; Call, Fire and Escape never use this form.
    default: return static_cast<std::uint8_t>(kActionPress + static_cast<int>(action));
  }
}

std::optional<Action> ActionOfPress(std::uint8_t press) {
  // The pad's flag is dropped first, so a press from the pad maps to the same action as one from
  // the keyboard or mouse.
  press = static_cast<std::uint8_t>(press & ~kFromPad);
  if (press == kCallPress) return Action::Call;
  if (press == kFirePress) return Action::Fire;
  if (press == kEscapePress) return Action::Escape;
  // A press below kActionPress gives a negative place, which the check below rejects along with
  // places 0..2.
  const int place = press - kActionPress;
  // Call, Fire and Escape have their own codes above.
  if (place <= static_cast<int>(Action::Escape) || place >= kActionCount) return std::nullopt;
  return static_cast<Action>(place);
}

namespace {

// The shifted characters of the common layout and the key they are on.
constexpr std::pair<char, char> kShifted[] = {{'<', ','}, {'>', '.'}, {'~', '`'}, {'?', '/'}, {':', ';'}, {'"', '\''},
                                              {'{', '['}, {'}', ']'}, {'|', '\\'}, {'+', '='}, {'_', '-'}};

// Keys that type nothing and may be bound, by key code, with their names
// (settings file, card).
struct NamedKey {
  // The platform's key code; its KeyId is kNamedKey plus this.
  int keyCode;
  // The entry's text in the settings file; caption is the card's text.
  const char* setting;
  const char* caption;
};
// Only the keys listed here can be bound in the Key column: KeyOfKeyCode gives 0 for the rest, and
// FitsColumn refuses them.
constexpr NamedKey kNamedKeys[] = {
    {plat::key::kEscape, "Escape", "Escape"},     {plat::key::kReturn, "Enter", "Enter"},
    {plat::key::kBack, "Backspace", "Backspace"}, {plat::key::kLeft, "Left", "Left"},
    {plat::key::kRight, "Right", "Right"},        {plat::key::kUp, "Up", "Up"},
    {plat::key::kDown, "Down", "Down"},           {plat::key::kHome, "Home", "Home"},
    {plat::key::kEnd, "End", "End"},              {plat::key::kPageUp, "PageUp", "Page Up"},
    {plat::key::kPageDown, "PageDown", "Page Down"}, {45, "Insert", "Insert"},
    {plat::key::kDelete, "Delete", "Delete"},     {113, "F2", "F2"},
    {114, "F3", "F3"},                            {115, "F4", "F4"},
    {plat::key::kF5, "F5", "F5"},                 {117, "F6", "F6"},
    {118, "F7", "F7"},                            {119, "F8", "F8"},
    {120, "F9", "F9"},                            {121, "F10", "F10"},
    {122, "F11", "F11"},                          {123, "F12", "F12"},
};

// Character keys whose settings text is a word (the file's own syntax and
// blanks must not reach a value), and their captions: a lone mark is too
// small to read on the card.
struct WordKey {
  char character;
  const char* setting;
  const char* caption;
};
// Looked up before the single-character and "CharN" forms, so these characters are stored and
// named by their words.
constexpr WordKey kWordKeys[] = {
    {' ', "Space", "Space"},           {',', "Comma", ", Comma"},        {'.', "Period", ". Period"},
    {'`', "Grave", "` Grave"},         {'/', "Slash", "/ Slash"},        {';', "Semicolon", "; Semicolon"},
    {'\'', "Apostrophe", "' Apostrophe"}, {'[', "LeftBracket", "[ Bracket"}, {']', "RightBracket", "] Bracket"},
    {'\\', "Backslash", "\\ Backslash"}, {'=', "Equals", "= Equals"},     {'-', "Minus", "- Minus"},
    {'#', "Hash", "# Hash"}};

struct PadName {
  PadButton button;
  const char* setting;
  const char* caption;
};
// InputSettingText and InputCaption index this by pad code minus 1, so row n must name the button
// whose PadCode is n + 1.
constexpr PadName kPadNames[] = {
    {PadButton::A, "A", "A"},         {PadButton::B, "B", "B"},
    {PadButton::X, "X", "X"},         {PadButton::Y, "Y", "Y"},
    {PadButton::Back, "Back", "Back"}, {PadButton::Start, "Start", "Start"},
    {PadButton::LeftTrigger, "LeftTrigger", "Left Trigger"},
    {PadButton::RightTrigger, "RightTrigger", "Right Trigger"},
    {PadButton::DpadUp, "DpadUp", "D-pad Up"},
    {PadButton::DpadDown, "DpadDown", "D-pad Down"},
    {PadButton::DpadLeft, "DpadLeft", "D-pad Left"},
    {PadButton::DpadRight, "DpadRight", "D-pad Right"},
};
static_assert(std::size(kPadNames) == plat::kPadButtonCount, "a name for every pad button, in the order of PadButton");

struct MouseName {
  int button;
  const char* setting;
  const char* caption;
};
constexpr MouseName kMouseNames[] = {{plat::kLeftButton, "Left", "Left Button"},
                                     {plat::kRightButton, "Right", "Right Button"},
                                     {plat::kMiddleButton, "Middle", "Middle Button"}};

// Compares ASCII letters without case; each char is cast to unsigned char because tolower needs a
// value an unsigned char can hold. Sizes are compared first, so "none" matches "None" but "None "
// does not.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Null for every character key, as those are 32..126 and so below kNamedKey.
const NamedKey* NamedKeyOf(KeyId key) {
  for (const NamedKey& k : kNamedKeys)
    if (kNamedKey + k.keyCode == key) return &k;
  return nullptr;
}

// True only for a printable code that is already its own key: 'A' and ',' pass, 'a' (key 'A') and
// '<' (key ',') do not.
bool IsCharacterKey(KeyId key) { return key >= 32 && key <= 126 && KeyOfCharacter(key) == key; }

// Both pad columns count as one device, so Set swaps a pad button across them and it sits in at
// most one pad slot of the whole table.
Column DeviceOf(Column c) { return c == Column::Pad2 ? Column::Pad : c; }

}  // namespace

// E.g. 'q' gives 'Q', '>' gives '.', '5' stays '5', and a shifted mark missing from kShifted such
// as '!' stays itself.
KeyId KeyOfCharacter(int character) {
  if (character < 32 || character > 126) return 0;
  if (character >= 'a' && character <= 'z') return character - 'a' + 'A';
  for (const auto& [shifted, plain] : kShifted)
    if (character == shifted) return plain;
  return character;
}

KeyId KeyOfKeyCode(int keyCode) {
  for (const NamedKey& k : kNamedKeys)
    if (k.keyCode == keyCode) return kNamedKey + keyCode;
  return 0;
}

// kUnbound fits every column; Pad and Pad2 both take 1..kPadButtonCount.
bool FitsColumn(Column column, SlotCode code) {
  if (code == kUnbound) return true;
  switch (column) {
    case Column::Key: return IsCharacterKey(code) || NamedKeyOf(code) != nullptr;
    case Column::Mouse:
      return code == plat::kLeftButton || code == plat::kRightButton || code == plat::kMiddleButton;
    default: return code >= 1 && code <= plat::kPadButtonCount;
  }
}

// The first action in table order whose key slot holds it.
std::optional<Action> Bindings::ActionOfKey(KeyId key) const {
  if (key == kUnbound) return std::nullopt;
  for (const ActionInfo& a : kActions)
    if (Get(a.action, Column::Key) == key) return a.action;
  return std::nullopt;
}

std::optional<Action> Bindings::ActionOfMouse(int button) const {
  if (button == kUnbound) return std::nullopt;
  for (const ActionInfo& a : kActions)
    if (Get(a.action, Column::Mouse) == button) return a.action;
  return std::nullopt;
}

// Looks in both pad columns; no unbound check is needed, as PadCode is at least 1.
std::optional<Action> Bindings::ActionOfPad(plat::PadButton button) const {
  const SlotCode code = PadCode(button);
  for (const ActionInfo& a : kActions)
    if (Get(a.action, Column::Pad) == code || Get(a.action, Column::Pad2) == code) return a.action;
  return std::nullopt;
}

Bindings::Change Bindings::Set(Action action, Column column, SlotCode code) {
  Change change;
  if (SlotFixed(action, column) || !FitsColumn(column, code)) return change;
  // Escape's own key slot is refused by SlotFixed above; this stops the Escape key going to
  // another action's key slot.
  if (column == Column::Key && code == kEscapeKey) return change;
  SlotCode& slot = codes_[static_cast<std::size_t>(action)][static_cast<std::size_t>(column)];
  if (slot == code) {
    change.kind = Change::Kind::Unchanged;
    return change;
  }
  change.kind = Change::Kind::Set;
  // Clearing a slot never swaps: any number of slots may be empty.
  if (code != kUnbound) {
    // Scans every slot on the same device but this one. E.g. Fire's mouse is Left and Call's
    // Right: Set(Fire, Mouse, Right) gives Call Left and returns Swapped with Call, Mouse, Left.
    for (const ActionInfo& a : kActions)
      for (int c = 0; c < kColumnCount; ++c) {
        const auto other = static_cast<Column>(c);
        if (DeviceOf(other) != DeviceOf(column) || (a.action == action && other == column)) continue;
        SlotCode& held = codes_[static_cast<std::size_t>(a.action)][static_cast<std::size_t>(c)];
        if (held != code) continue;
        // Done before slot is overwritten below, so the other slot gets this slot's old code.
        held = slot;
        change = {Change::Kind::Swapped, a.action, other, held};
      }
  }
  slot = code;
  return change;
}

void Bindings::ResetToDefaults() {
  // Also puts back Escape's fixed key, as the defaults hold it.
  for (const ActionInfo& a : kActions) codes_[static_cast<std::size_t>(a.action)] = a.defaults;
}

// A code that does not fit its column is written as "None".
std::string InputSettingText(Column column, SlotCode code) {
  if (code == kUnbound || !FitsColumn(column, code)) return "None";
  switch (column) {
    case Column::Key: {
      if (const NamedKey* k = NamedKeyOf(code)) return k->setting;
      for (const WordKey& w : kWordKeys)
        if (w.character == code) return w.setting;
      if (std::isalnum(code)) return std::string(1, static_cast<char>(code));
      // A key with no word and no letter or digit, e.g. '!' (33), is written "Char33".
      return "Char" + std::to_string(code);
    }
    case Column::Mouse:
      for (const MouseName& m : kMouseNames)
        if (m.button == code) return m.setting;
      return "None";
    // code is 1..kPadButtonCount here, as FitsColumn passed.
    default: return kPadNames[code - 1].setting;
  }
}

std::optional<SlotCode> ParseInputSetting(Column column, std::string_view text) {
  // "None" in any case clears a slot of any column.
  if (SameText(text, "None")) return kUnbound;
  switch (column) {
    case Column::Key: {
      for (const NamedKey& k : kNamedKeys)
        if (SameText(text, k.setting)) return kNamedKey + k.keyCode;
      for (const WordKey& w : kWordKeys)
        if (SameText(text, w.setting)) return w.character;
      if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0])))
        return KeyOfCharacter(static_cast<unsigned char>(text[0]));
      if (text.size() > 4 && SameText(text.substr(0, 4), "Char")) {
        int value = 0;
        const auto digits = text.substr(4);
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The whole rest must be digits and name a character key: "Char33" gives 33, "Char33x"
        // fails on ptr, and "Char97" fails as 'a' is not its own key.
        if (r.ec == std::errc() && r.ptr == digits.data() + digits.size() && IsCharacterKey(value)) return value;
      }
      return std::nullopt;
    }
    case Column::Mouse:
      for (const MouseName& m : kMouseNames)
        if (SameText(text, m.setting)) return m.button;
      return std::nullopt;
    default:
      for (const PadName& p : kPadNames)
        if (SameText(text, p.setting)) return PadCode(p.button);
      return std::nullopt;
  }
}

std::string InputCaption(Column column, SlotCode code) {
  // The same fit check as InputSettingText, so a stray code shows as empty.
  if (code == kUnbound || !FitsColumn(column, code)) return "\xE2\x80\x94";  // an em dash
  switch (column) {
    case Column::Key:
      if (const NamedKey* k = NamedKeyOf(code)) return k->caption;
      for (const WordKey& w : kWordKeys)
        if (w.character == code) return w.caption;
      return std::string(1, static_cast<char>(code));
    case Column::Mouse:
      for (const MouseName& m : kMouseNames)
        if (m.button == code) return m.caption;
      return {};
    default: return kPadNames[code - 1].caption;
  }
}

std::string InputName(Column column, SlotCode code) {
  if (code == kUnbound || !FitsColumn(column, code)) return {};
  // A single letter or digit names itself, a named key uses its caption, and a mark uses its word.
  if (column == Column::Key) {
    // A mark alone is hard to read in a sentence: its word instead.
    for (const WordKey& w : kWordKeys)
      if (w.character == code) return w.setting;
    return InputCaption(column, code);
  }
  if (column == Column::Mouse) return InputCaption(column, code);
  // E.g. pad Y gives "Pad Y".
  return "Pad " + InputCaption(column, code);
}

std::string ControlKey(Action action, Column column) {
  // The action's setting name and the column's suffix, e.g. "FirePad2".
  return std::string(InfoOf(action).settingName) + kControlSlotSuffix[static_cast<int>(column)];
}

Bindings ReadBindings(const plat::IniStore& ini) {
  Bindings b;
  // Which slots an entry of the file has set: a later entry naming the same
  // input is a duplicate and gives way.
  std::array<std::array<bool, kColumnCount>, kActionCount> claimed{};
  for (const ActionInfo& a : kActions)
    for (int c = 0; c < kColumnCount; ++c) {
      const auto column = static_cast<Column>(c);
      if (SlotFixed(a.action, column)) continue;
      const std::string key = ControlKey(a.action, column);
      if (!ini.HasKey(kControlsSection, key)) continue;
      const auto code = ParseInputSetting(column, ini.ReadString(kControlsSection, key, ""));
      if (!code) continue;
      // Set may swap, so it runs on a copy that is kept only when it takes nothing from a slot an
      // earlier entry set. E.g. CallMouse=Left swaps Fire's default Left to Fire's mouse slot as
      // Right and claims Call's; a later FireMouse=Left would take it back from that claimed slot,
      // so it is passed over and Fire keeps Right.
      Bindings trial = b;
      const Bindings::Change change = trial.Set(a.action, column, *code);
      // E.g. "Escape" in another action's key slot, refused by Set.
      if (change.kind == Bindings::Change::Kind::Refused) continue;
      if (change.kind == Bindings::Change::Kind::Swapped &&
          claimed[static_cast<std::size_t>(change.other)][static_cast<std::size_t>(change.otherColumn)])
        continue;
      b = trial;
      // Marked even when the entry equalled what the slot held, so a later entry cannot take it by
      // a swap.
      claimed[static_cast<std::size_t>(a.action)][static_cast<std::size_t>(c)] = true;
    }
  return b;
}

const std::array<VolumeSetting, plat::kSoundGroupCount> kVolumeSettings = {{
    {plat::SoundGroup::Effects, kEffectsVolumeKey, "Effects"},
    {plat::SoundGroup::Voices, kVoicesVolumeKey, "Voices"},
    {plat::SoundGroup::Ambience, kAmbienceVolumeKey, "Ambience"},
}};

// Anything but a whole number 0..100 gives 100: "50%" fails the ptr check, "-5" parses but is
// below 0, and from_chars takes no leading space or '+'.
int ReadVolume(const plat::IniStore& ini, std::string_view key) {
  constexpr int kFull = 100;
  const std::string text = ini.ReadString(kSettingsSection, key, "");
  int value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || value < 0 || value > kFull)
    return kFull;
  return value;
}

void WriteBindings(plat::IniStore& ini, const Bindings& bindings) {
  // Empty slots are written too, as "None", so an emptied slot stays empty when read back rather
  // than taking its default.
  for (const ActionInfo& a : kActions)
    for (int c = 0; c < kColumnCount; ++c) {
      const auto column = static_cast<Column>(c);
      if (SlotFixed(a.action, column)) continue;
      plat::WriteSetting(ini, kControlsSection, ControlKey(a.action, column),
                         InputSettingText(column, bindings.Get(a.action, column)));
    }
}

}  // namespace play
