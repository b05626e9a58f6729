// The real window: SDL (dummy video driver), the ImGui host and frmEdit,
// driven by a scripted pointer: open field 1 from the menu, move a trap,
// draw all paths, save with new credits, and read the frame back.
#include "editor/editor_window.h"

#include <signal.h>

#include <cmath>

#include <gtest/gtest.h>
#include <imgui.h>

#include "editor/real_window_rig.h"
#include "editor/window_layout.h"
#include "formats/image_io.h"
#include "platform/imgui_host.h"
#include "platform/sdl_access.h"
#include "testing/failing_disk.h"

namespace editor {
namespace {

constexpr plat::Pixel kSky = plat::Rgb(90, 140, 220);
constexpr plat::Pixel kGround = plat::Rgb(60, 120, 40);

using WindowRig = testing::RealWindowRig;

TEST(EditorWindowSmoke, OpenMoveDrawSaveOnTheRealWindow) {
  WindowRig rig;
  fld::FieldData field = fld::DefaultField(1);
  field.caption = "Field 1 - Meadow";
  rig.folder.Write("0s.txt", "High Summer\r\n");
  rig.folder.Write("0f1.fld", fld::ComposeFieldText(field));
  rig.folder.WritePicture("0f1.bmp", kSky, kGround);
  if (!rig.Start()) GTEST_SKIP() << "no SDL window or renderer under this video driver";

  // "Load Field" is the third title of the menu bar; "Field 1" its first item.
  rig.Click(100, 10);
  ASSERT_EQ(rig.window->OpenMenu(), layout::kFieldMenu);
  rig.Click(100, 29);
  ASSERT_EQ(rig.editor->fieldNumber, 1);
  EXPECT_EQ(rig.window->OpenMenu(), -1);
  EXPECT_EQ(rig.editor->caption, "Field 1 - Meadow");

  // Trap 2 from its option button, then a press and a drag on the display.
  rig.Click(30, kMenuBarHeight + 348 + 17 + 19 + 8);
  ASSERT_EQ(rig.editor->activeTrap, 1);
  rig.window->OnMouseDown(plat::kLeftButton, 0, 200, 100 + kMenuBarHeight);
  rig.window->OnMouseMove(plat::kLeftButton, 0, 300, 100 + kMenuBarHeight);
  rig.window->OnMouseUp(plat::kLeftButton, 0, 300, 100 + kMenuBarHeight);
  EXPECT_EQ(rig.editor->field.traps[1].x, 500);
  EXPECT_EQ(rig.editor->field.traps[1].y, 250);
  EXPECT_FLOAT_EQ(rig.editor->field.traps[1].vx, 12.5f);
  EXPECT_TRUE(rig.editor->dirty);

  rig.Click(348 + 55, kMenuBarHeight + 372 + 13);  // "Draw All Paths"
  EXPECT_FALSE(rig.editor->preview.flying);
  EXPECT_EQ(rig.editor->activeTrap, 1);

  plat::Surface shot;
  rig.host->CaptureNextFrame(&shot);
  rig.Frame();
  ASSERT_EQ(shot.Width(), kWindowWidth);
  ASSERT_EQ(shot.Height(), kWindowHeight);
  ASSERT_TRUE(plat::SavePng(PEL_BIN_DIR "/../tests/editor_window.png", shot));
  EXPECT_EQ(shot.Get(465, 400), plat::Rgb(192, 192, 192));          // the form
  EXPECT_EQ(shot.Get(600, kMenuBarHeight + 10), kSky);              // the picture
  EXPECT_EQ(shot.Get(600, kMenuBarHeight + 300), kGround);
  // Trap 3's path well past its vector line, and trap 2's moved marker.
  PreviewState p;
  p.x = 300, p.y = 300, p.vx = 4, p.vy = 4, p.gravity = 0.1f, p.drag = -0.02f, p.flying = true;
  for (int i = 0; i < 40; ++i) PreviewStep(p, field.traps[2]);
  ASSERT_TRUE(p.flying);
  EXPECT_EQ(shot.Get(RoundHalfEven(p.x / 2.5f), kMenuBarHeight + RoundHalfEven(p.y / 2.5f)),
            kTrapColors[2]);
  EXPECT_EQ(shot.Get(200, kMenuBarHeight + 100), kTrapColors[1]);

  // File > Save Field...: the credits dialog takes new text and Enter.
  rig.TypeCreditsWhenAsked("Oak Hollow");
  rig.Click(15, 10);
  ASSERT_EQ(rig.window->OpenMenu(), 0);
  rig.Click(50, 29);
  EXPECT_TRUE(rig.creditsTyped);
  EXPECT_FALSE(rig.editor->credits.open);
  EXPECT_FALSE(rig.editor->dirty);
  const std::string text = rig.folder.Read("0f1.fld");
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "Field 1 - Oak Hollow");

  // The game's reader sees the moved trap.
  std::int16_t count = 0;
  std::array<fld::TrapRecord, 4> traps{};
  ASSERT_EQ(fld::ParseGameField(text, count, traps), fld::ReadStatus::Ok);
  EXPECT_EQ(traps, rig.editor->field.traps);
  EXPECT_EQ(traps[1].x, 500);

  // The close box asks nothing now and ends the idle loop.
  rig.window->OnCloseRequest();
  rig.window->RunPending();
  EXPECT_TRUE(rig.window->Ended());
}

// The same window at scales of 1, 1.5 and 2: clicks at the scaled places,
// the field display drawn over the scaled box, window pixels to display
// pixels on the display, and bevels of even whole-pixel lines.
TEST(EditorWindowScale, TheDisplayAndTheControlsMapAtEachScale) {
  for (const float s : {1.0f, 1.5f, 2.0f}) {
    SCOPED_TRACE(::testing::Message() << "scale " << s);
    WindowRig rig;
    rig.folder.Write("0s.txt", "High Summer\r\n");
    rig.folder.Write("0f1.fld", fld::ComposeFieldText(fld::DefaultField(1)));
    rig.folder.WritePicture("0f1.bmp", kSky, kGround);
    if (!rig.Start(s)) GTEST_SKIP() << "no SDL window or renderer under this video driver";
    const auto at = [s](float formPx) { return static_cast<int>(std::lround(formPx * s)); };
    rig.Click(100 * s, 10 * s);  // "Load Field"
    ASSERT_EQ(rig.window->OpenMenu(), layout::kFieldMenu);
    rig.Click(100 * s, 29 * s);  // "Field 1"
    ASSERT_EQ(rig.editor->fieldNumber, 1);
    rig.Click(30 * s, (kMenuBarHeight + 348 + 17 + 19 + 8) * s);  // "Trap 2"
    ASSERT_EQ(rig.editor->activeTrap, 1);

    // The last window pixel of display pixel (200, 100) is that pixel.
    const int wx = static_cast<int>(std::ceil(201 * s)) - 1, wy = at(kMenuBarHeight + 100);
    rig.window->OnMouseDown(plat::kLeftButton, 0, wx, wy);
    rig.window->OnMouseMove(plat::kLeftButton, 0, wx + at(40), wy - at(16));
    rig.window->OnMouseUp(plat::kLeftButton, 0, wx + at(40), wy - at(16));
    EXPECT_EQ(rig.editor->field.traps[1].x, 500);
    EXPECT_EQ(rig.editor->field.traps[1].y, 250);
    EXPECT_FLOAT_EQ(rig.editor->field.traps[1].vx, 5);
    EXPECT_FLOAT_EQ(rig.editor->field.traps[1].vy, 2);

    plat::Surface shot;
    rig.host->CaptureNextFrame(&shot);
    rig.Frame();
    ASSERT_EQ(shot.Width(), at(kWindowWidth));
    ASSERT_EQ(shot.Height(), at(kWindowHeight));
    EXPECT_EQ(shot.Get(at(600), at(kMenuBarHeight + 10)), kSky);
    EXPECT_EQ(shot.Get(at(600), at(kMenuBarHeight + 300)), kGround);
    EXPECT_EQ(shot.Get(at(200.5f), at(kMenuBarHeight + 100.5f)), kTrapColors[1]);
    EXPECT_EQ(shot.Get(at(465), at(400)), plat::Rgb(192, 192, 192));  // the form
    // The display ends where the form begins, scaled.
    EXPECT_EQ(shot.Get(at(600), at(kMenuBarHeight + 321)), plat::Rgb(192, 192, 192));
    // "Draw Flight Path" rests on a raised bevel: two rings as wide as each other.
    const int line = static_cast<int>(std::floor(s)), x = at(348 + 50), top = at(kMenuBarHeight + 338);
    for (int i = 0; i < line; ++i) {
      EXPECT_EQ(shot.Get(x, top + i), plat::Rgb(255, 255, 255)) << i;
      EXPECT_EQ(shot.Get(x, top + line + i), plat::Rgb(223, 223, 223)) << i;
    }
    EXPECT_EQ(shot.Get(x, top + 2 * line), plat::Rgb(192, 192, 192));
    if (s == 2) {
      ASSERT_TRUE(plat::SavePng(PEL_BIN_DIR "/../tests/editor_window_x2.png", shot));
    }
  }
}

// The save question drawn in the editor's own window at scales 1 and 2:
// its title bar and buttons at the scaled places, answered by a click on
// "No" in window pixels.
TEST(EditorWindowBoxes, TheSaveQuestionIsAWindowOfTheEditorAtItsScale) {
  for (const float s : {1.0f, 2.0f}) {
    SCOPED_TRACE(::testing::Message() << "scale " << s);
    WindowRig rig;
    rig.folder.Write("0s.txt", "High Summer\r\n");
    rig.folder.Write("0f1.fld", fld::ComposeFieldText(fld::DefaultField(1)));
    rig.folder.Write("0f2.fld", fld::ComposeFieldText(fld::DefaultField(2)));
    rig.folder.WritePicture("0f1.bmp", kSky, kGround);
    if (!rig.Start(s)) GTEST_SKIP() << "no SDL window or renderer under this video driver";
    rig.editor->mnuField_Click(1);
    rig.editor->optFF_Click(1);
    const MessageWindow& box = rig.window->MessageBoxWindow();
    const auto at = [s](float formPx) { return static_cast<int>(std::floor(formPx * s)); };
    plat::Surface shot;
    std::string shown;
    rig.editor->afterYield = [&] {
      rig.window->RunPending();
      if (!box.IsOpen() || !shown.empty()) return;
      shown = box.Shown().text;
      rig.host->CaptureNextFrame(&shot);
      rig.platform->Repaint();
      const classic::Box no = box.Button(1);
      rig.window->OnMouseDown(plat::kLeftButton, 0, at(no.x + 5), at(no.y + 5));
      rig.window->OnMouseUp(plat::kLeftButton, 0, at(no.x + 5), at(no.y + 5));
    };
    rig.window->Post(ActionKind::Field, 2);
    rig.window->RunPending();
    EXPECT_EQ(shown, "Field 1 has changed. Save changes ?");
    EXPECT_EQ(rig.editor->fieldNumber, 2);  // No: field 2 opened, field 1 not saved
    EXPECT_EQ(rig.folder.Read("0f1.fld"), fld::ComposeFieldText(fld::DefaultField(1)));
    ASSERT_EQ(shot.Width(), at(kWindowWidth));
    const classic::Box o = box.Outer(), yes = box.Button(0);
    const plat::Pixel title = shot.Get(at(o.x + 5), at(o.y + 6));  // the title bar's dark blue end
    EXPECT_TRUE(plat::RedOf(title) < 16 && plat::BlueOf(title) >= 128) << std::hex << title;
    EXPECT_EQ(shot.Get(at(o.x + o.w / 2), at(yes.y - 3)), plat::Rgb(192, 192, 192));  // the face
    EXPECT_EQ(shot.Get(at(yes.x + 8), at(yes.y + 3)), plat::Rgb(192, 192, 192));      // a button
    EXPECT_EQ(shot.Get(at(yes.x), at(yes.y)), plat::Rgb(0, 0, 0));  // the default's dark rim
    EXPECT_EQ(shot.Get(at(600), at(kMenuBarHeight + 10)), kSky);  // the field around the box
    ASSERT_TRUE(plat::SavePng(s == 1 ? PEL_BIN_DIR "/../tests/editor_box.png"
                                     : PEL_BIN_DIR "/../tests/editor_box_x2.png",
                              shot));
  }
}

// SIGTERM reaches the editor as a close request: with a changed field the
// save question comes up in its window, and "No" ends it. In a child killed
// after 20 s, whose death by the signal fails the test.
TEST(EditorWindowBoxes, SigtermClosesAsTheCloseBoxDoes) {
  const plat::safety::Outcome o = plat::safety::InWatchedChild(20, false, []() -> std::string {
    WindowRig rig;
    rig.folder.Write("0s.txt", "High Summer\r\n");
    rig.folder.Write("0f1.fld", fld::ComposeFieldText(fld::DefaultField(1)));
    if (!rig.Start()) return "";
    rig.editor->mnuField_Click(1);
    rig.editor->optFF_Click(1);
    std::string shown;
    const MessageWindow& box = rig.window->MessageBoxWindow();
    rig.editor->afterYield = [&] {
      rig.window->RunPending();
      if (!box.IsOpen() || !shown.empty()) return;
      shown = box.Shown().text;
      rig.window->OnKeyDown(plat::key::kRight, 0);  // from Yes to No
      rig.window->OnKeyDown(plat::key::kReturn, 0);
    };
    ::kill(::getpid(), SIGTERM);
    rig.window->Run();
    std::string report;
    if (shown != "Field 1 has changed. Save changes ?") report += "asked \"" + shown + "\"; ";
    if (!rig.editor->dirty) report += "the field was saved; ";
    return report;
  });
  ASSERT_TRUE(o.ran) << o.report;
  EXPECT_EQ(o.report, "");
}

}  // namespace
}  // namespace editor

namespace editor {
namespace {

// A key tapped faster than a frame (its press and release read in one pump)
// still reaches the text box: Backspace takes the last letter of the credits.
TEST(EditorWindowSmoke, AQuickTapOfBackspaceReachesTheCreditsBox) {
  WindowRig rig;
  rig.folder.Write("0s.txt", "High Summer\r\n");
  rig.folder.Write("0f1.fld", fld::ComposeFieldText(fld::DefaultField(1)));
  rig.folder.WritePicture("0f1.bmp", kSky, kGround);
  if (!rig.Start()) GTEST_SKIP() << "no SDL window or renderer under this video driver";
  rig.editor->mnuField_Click(1);
  ASSERT_EQ(rig.editor->fieldNumber, 1);
  rig.TypeCreditsWhenAsked("Oak Hollow", [&] {
    plat::SdlPushBackspace(*rig.platform, true);
    plat::SdlPushBackspace(*rig.platform, false);
    rig.platform->DoEvents();
    rig.Frame();
    rig.Frame();
  });
  rig.Click(15, 10);
  ASSERT_EQ(rig.window->OpenMenu(), 0);
  rig.Click(50, 29);
  ASSERT_TRUE(rig.creditsTyped);
  const std::string text = rig.folder.Read("0f1.fld");
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "Field 1 - Oak Hollo");
}

// Edit > Check Field on the real window: the list comes up over the field,
// and a click on a line selects that line's trap.
TEST(EditorWindowSmoke, TheCheckListSelectsTheClickedTrap) {
  WindowRig rig;
  fld::FieldData field = fld::DefaultField(1);
  field.trapCount = 2;
  field.traps[0] = fld::TrapRecord{240, 500, 7.2f, 4.3f, 560, 2, 0};
  field.traps[1] = fld::TrapRecord{1010, 448, 0, 0, 660, 0, 0};
  rig.folder.Write("0s.txt", "High Summer\r\n");
  rig.folder.Write("0f1.fld", fld::ComposeFieldText(field));
  rig.folder.WritePicture("0f1.bmp", kSky, kGround);
  if (!rig.Start()) GTEST_SKIP() << "no SDL window or renderer under this video driver";
  rig.editor->mnuField_Click(1);
  ASSERT_EQ(rig.editor->activeTrap, 0);

  rig.Click(50, 10);  // "Edit", the second title
  ASSERT_EQ(rig.window->OpenMenu(), 1);
  rig.Click(60, 29 + 2 * 17);  // "Check Field", the third item after Undo and Redo
  ASSERT_TRUE(rig.editor->checkList.open);
  ASSERT_EQ(rig.editor->checkList.lines.size(), 1u);
  EXPECT_EQ(rig.editor->checkList.lines[0].text, "Trap 2: its launch vector is zero");

  rig.Click(200, 165);  // the list's first line
  EXPECT_FALSE(rig.editor->checkList.open);
  EXPECT_EQ(rig.editor->activeTrap, 1);
  EXPECT_EQ(rig.editor->optTrapValue, 1);
}

}  // namespace
}  // namespace editor
