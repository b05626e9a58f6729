// The classic desktop look of fieldsmith's window, drawn with Dear ImGui's
// draw lists: 3D bevels, etched frames, option buttons, push buttons,
// sunken boxes and captions with an underlined access key. Interaction
// comes from ImGui's invisible buttons; every colour is exact, so the
// window reads as a crisp light-grey tool, pixel for pixel.
#pragma once

#include <imgui.h>

#include <string_view>

#include "raster/surface.h"

namespace editor::classic {

constexpr ImU32 Col(int r, int g, int b) { return IM_COL32(r, g, b, 255); }
constexpr ImU32 ColOf(plat::Pixel p) {
  return Col(plat::RedOf(p), plat::GreenOf(p), plat::BlueOf(p));
}

inline constexpr ImU32 kFace = Col(192, 192, 192);
inline constexpr ImU32 kHighlight = Col(255, 255, 255);
inline constexpr ImU32 kLight = Col(223, 223, 223);
inline constexpr ImU32 kShadow = Col(128, 128, 128);
inline constexpr ImU32 kDarkShadow = Col(0, 0, 0);
inline constexpr ImU32 kText = Col(0, 0, 0);
inline constexpr ImU32 kGreyText = Col(128, 128, 128);
inline constexpr ImU32 kSelection = Col(0, 0, 128);
inline constexpr ImU32 kSelectionText = Col(255, 255, 255);
inline constexpr ImU32 kWindow = Col(255, 255, 255);

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  ImVec2 Min() const { return ImVec2(x, y); }
  ImVec2 Max() const { return ImVec2(x + w, y + h); }
  bool Contains(ImVec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

enum class Edge {
  Raised,     // a button at rest
  Pressed,    // a button held down
  Sunken,     // a text box, a list, the face of a combo box
  Thin,       // a one-pixel raised edge (menus' drop-downs use Raised)
};

// A filled rectangle in whole pixels.
void Fill(ImDrawList* dl, const Box& b, ImU32 c);
void Bevel(ImDrawList* dl, const Box& b, Edge edge);

// Text with "&X" marking the access key X ("&&" is a plain ampersand). The
// key is underlined when `underline`. Disabled text is grey, embossed.
struct Caption {
  std::string_view text;
  ImU32 color = kText;
  bool enabled = true;
  bool underline = true;
};
float CaptionWidth(ImFont* font, std::string_view text);
void DrawCaption(ImDrawList* dl, ImFont* font, ImVec2 at, const Caption& c);
// The access key of a caption, upper case; 0 when it has none.
char AccessKey(std::string_view text);

// A group box: an etched rectangle with its caption on the top edge.
void Frame(ImDrawList* dl, ImFont* font, const Box& b, std::string_view caption, bool enabled);

struct ButtonState {
  bool clicked = false;      // released over the button
  bool activated = false;    // pressed this frame
  bool deactivated = false;  // released this frame
  bool held = false;
};
// A push button; `isDefault` draws the dark rim of the dialog's default.
ButtonState PushButton(ImDrawList* dl, ImFont* font, const char* id, const Box& b,
                       std::string_view caption, bool enabled, bool isDefault = false);
// A push button's look alone, for buttons whose input comes from elsewhere;
// `focused` draws the dotted focus ring inside it.
struct ButtonLook {
  bool enabled = true;
  bool pressed = false;
  bool isDefault = false;
  bool focused = false;
};
void ButtonFace(ImDrawList* dl, ImFont* font, const Box& b, std::string_view caption, const ButtonLook& look);

// A dialog window: its raised edge and the title bar over its client area.
constexpr float kDialogBorder = 3;  // form px of edge around the window
constexpr float kDialogTitle = 18;  // form px of title bar, then one of gap
// Draws the window `outer` with `title` (UTF-8) and returns its client area.
Box DialogFrame(ImDrawList* dl, ImFont* font, const Box& outer, std::string_view title);
// An option (radio) button with its caption to the right. `shadowed`
// gives the caption a dark drop shadow, for light caption colours.
bool OptionButton(ImDrawList* dl, ImFont* font, const char* id, const Box& b,
                  std::string_view caption, bool selected, bool enabled, ImU32 color,
                  bool shadowed = false);
// The small arrow of a drop-down button, pointing down.
void DownArrow(ImDrawList* dl, ImVec2 centre, ImU32 c);

}  // namespace editor::classic
