// The play actions and what sets each one off: a key, a mouse button and up
// to two pad buttons. The defaults are the game's classic controls; a new
// binding that another slot holds is resolved by swapping the two; the
// whole table is stored in the settings file's [Controls] section.
//
// An input (one key, one mouse button, one pad button) is bound to at most
// one slot at a time. The Escape key always leaves: it is Escape's key and
// can be neither moved nor given to another action.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "formats/ini_store.h"
#include "layout/screen_layout.h"
#include "platform/platform.h"
#include "play/frame_input.h"

namespace play {

enum class Action {
  Call,          // call for targets; once they are out, mount the gun
  Fire,
  Escape,        // end the practice or the tournament
  SensUp,        // gunSens + 1: slower aim
  SensDown,      // gunSens - 1: faster aim
  Trap1, Trap2, Trap3, Trap4,  // practice: Singles from that trap only
  RandomTraps,   // practice: back to random presentations
  ClearDrawing,  // clear patterns, trails and the aim track
  FrameRate,     // show the stored frames-per-second figure
  Freeze,        // stop both targets where they are
  InvertY,       // flip the vertical aim
  WatchAgain,    // in the reload after a miss: the presentation again, slowly
};
inline constexpr int kActionCount = 15;
static_assert(kActionCount == layout::screen::kControlRowCount, "a row of the controls card for every action");

// Whether a key held down sets the action off again at each of the
// keyboard's repeats: the sensitivity steps on, as a slider does; every
// other action acts once a press (a held Fire key fires one barrel).
constexpr bool RepeatsWhenHeld(Action action) { return action == Action::SensUp || action == Action::SensDown; }

// An action as an entry of a frame's input: Call and Fire the gun's
// presses, Escape kEscapePress, the others kActionPress plus their place;
// and back, nullopt for an entry that is no action (kFromPad is ignored).
std::uint8_t PressOf(Action action);
std::optional<Action> ActionOfPress(std::uint8_t press);

// The slots of an action, the card's columns.
enum class Column { Key, Mouse, Pad, Pad2 };
inline constexpr int kColumnCount = 4;

// What a slot holds, 0 for nothing:
// - Key: a KeyId (below);
// - Mouse: plat::kLeftButton, kRightButton or kMiddleButton;
// - Pad: PadCode(button), 1..plat::kPadButtonCount.
using SlotCode = int;
inline constexpr SlotCode kUnbound = 0;

// Keys as bound. A key that types a character is its unshifted character
// (letters upper case, "<" the "," key, "~" the "`" key ...), 32..126; a key
// that types nothing (Escape, the arrows, F2..F12 ...) is kNamedKey plus
// its key code.
using KeyId = int;
inline constexpr KeyId kNamedKey = 0x100;
inline constexpr KeyId kEscapeKey = kNamedKey + plat::key::kEscape;

constexpr SlotCode PadCode(plat::PadButton b) { return static_cast<int>(b) + 1; }

// The key a typed character comes from; 0 when it cannot be bound (control
// characters, which arrive as key codes, and anything beyond ASCII).
KeyId KeyOfCharacter(int character);
// The key of a key-down event for the keys that type nothing; 0 for the
// rest (they arrive as characters), for Tab and F1 (the screens' focus and
// the help) and for the modifier keys.
KeyId KeyOfKeyCode(int keyCode);

// One action's names and its classic inputs.
struct ActionInfo {
  Action action;
  std::string_view settingName;  // "Fire": keys "FireKey", "FireMouse", "FirePad", "FirePad2"
  std::string_view caption;      // on the card
  std::array<SlotCode, kColumnCount> defaults;
};
extern const std::array<ActionInfo, kActionCount> kActions;
const ActionInfo& InfoOf(Action action);

// Escape's key slot is fixed (see above).
constexpr bool SlotFixed(Action action, Column column) {
  return action == Action::Escape && column == Column::Key;
}

class Bindings {
 public:
  Bindings() { ResetToDefaults(); }

  SlotCode Get(Action action, Column column) const {
    return codes_[static_cast<std::size_t>(action)][static_cast<std::size_t>(column)];
  }
  // The action an input sets off, none when it is unbound.
  std::optional<Action> ActionOfKey(KeyId key) const;
  std::optional<Action> ActionOfMouse(int button) const;
  std::optional<Action> ActionOfPad(plat::PadButton button) const;

  struct Change {
    enum class Kind {
      Refused,    // a fixed slot, the Escape key elsewhere, or a code that is not of the column's kind
      Unchanged,  // the slot held it already
      Set,        // no other slot held it
      Swapped,    // `other` held it and now has what the slot held before
    };
    Kind kind = Kind::Refused;
    Action other = Action::Call;
    Column otherColumn = Column::Key;
    SlotCode otherNow = kUnbound;
  };
  // Binds `code` to (action, column); a slot that held it takes this slot's
  // previous code (possibly none) in exchange.
  Change Set(Action action, Column column, SlotCode code);
  void ResetToDefaults();

  bool operator==(const Bindings&) const = default;

 private:
  std::array<std::array<SlotCode, kColumnCount>, kActionCount> codes_{};
};

// Whether `code` can sit in a slot of `column`.
bool FitsColumn(Column column, SlotCode code);

// The text of an input in the settings file ("Comma", "F5", "Right",
// "LeftTrigger", "None") and back; nullopt for text that names nothing of
// the column's kind.
std::string InputSettingText(Column column, SlotCode code);
std::optional<SlotCode> ParseInputSetting(Column column, std::string_view text);
// The input as the card shows it ("C", ", Comma", "Space", "Right Button",
// "Left Trigger"); an empty slot shows a dash.
std::string InputCaption(Column column, SlotCode code);

// The input as running text names it ("R", "Comma", "Page Up", "Middle
// Button", "Pad Y"); empty for an empty slot.
std::string InputName(Column column, SlotCode code);

// The settings key of one slot ("FirePad2").
std::string ControlKey(Action action, Column column);

// The table as stored, over the defaults. Entries are read in table order
// and applied as the card applies a change; an entry that is missing, names
// nothing of its kind, or names an input an earlier entry took, is passed
// over, so its slot keeps its default or what an earlier swap gave it.
Bindings ReadBindings(const plat::IniStore& ini);
// Writes every slot but the fixed one.
void WriteBindings(plat::IniStore& ini, const Bindings& bindings);

// The player's volume of each sound group: its [Settings] key and caption,
// in plat::SoundGroup's order.
struct VolumeSetting {
  plat::SoundGroup group;
  std::string_view key;
  std::string_view caption;
};
extern const std::array<VolumeSetting, plat::kSoundGroupCount> kVolumeSettings;
// A stored volume, 0..100: 100 when the key is missing or is not a whole
// number from 0 to 100.
int ReadVolume(const plat::IniStore& ini, std::string_view key);

}  // namespace play
