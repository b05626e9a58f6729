// frmEdit's event side without a UI: keyboard menus, presses on the field
// display, the close box, and handlers queued while another one yields.
#include <gtest/gtest.h>

#include "editor/box_script.h"
#include "editor/editor_window.h"

namespace editor {
namespace {

struct EventRig : testing::WindowRig {
  EventRig() { editor.Form_Load(); }
  // One pass of the idle loop.
  void Pass() {
    platform.DoEvents();
    window.RunPending();
  }
  void Keys(std::initializer_list<std::pair<int, int>> keys) {
    for (auto [code, shift] : keys) platform.QueueKeyDown(code, shift);
    Pass();
  }
};

TEST(WindowEvents, MenusByTheirAccessKeys) {
  EventRig rig;
  rig.Keys({{'L', plat::kAltMask}});
  EXPECT_EQ(rig.window.OpenMenu(), 2);
  rig.Keys({{'3', 0}});
  EXPECT_EQ(rig.window.OpenMenu(), -1);
  EXPECT_EQ(rig.editor.fieldNumber, 3);

  // Arrows and Enter walk the menus; Escape closes one.
  rig.Keys({{'H', plat::kAltMask}, {plat::key::kEscape, 0}});
  EXPECT_EQ(rig.window.OpenMenu(), -1);
  rig.Keys({{'F', plat::kAltMask}, {plat::key::kRight, 0}, {plat::key::kRight, 0},
            {plat::key::kDown, 0}, {plat::key::kReturn, 0}});
  EXPECT_EQ(rig.editor.fieldNumber, 2);
  rig.Keys({{'H', plat::kAltMask}, {'A', 0}});
  ASSERT_FALSE(rig.boxes.Shown().empty());
  EXPECT_EQ(rig.boxes.Shown().back().text, "Pellory Field Editor");

  // F1 opens the help, as Help > Contents does.
  rig.platform.SetProgramsStartable(false);
  rig.Keys({{plat::key::kF1, 0}});
  EXPECT_EQ(rig.boxes.Shown().back().text, "The help file fieldsmith.html could not be opened.");

  // Save Field... is grey until a field is open; here one is.
  rig.creditsAnswer = "Keys";
  rig.Keys({{'F', plat::kAltMask}, {'S', 0}});
  EXPECT_EQ(rig.creditsShown, 1);
  rig.Keys({{'F', plat::kAltMask}, {'X', 0}});
  EXPECT_TRUE(rig.window.Ended());
  EXPECT_TRUE(rig.platform.MessageBoxes().empty()) << "a box went to the desktop";
}

TEST(WindowEvents, SaveIsGreyWithNoFieldOpen) {
  EventRig rig;
  rig.Keys({{'F', plat::kAltMask}, {'S', 0}});
  EXPECT_EQ(rig.creditsShown, 0);
  EXPECT_FALSE(rig.folder.Exists("0f1.fld"));
  // So is "Restore Installed Field" with no user's copy open: no question.
  rig.Keys({{'F', plat::kAltMask}, {'R', 0}});
  EXPECT_TRUE(rig.boxes.Shown().empty());
}

TEST(WindowEvents, PressesOnTheDisplayPlaceTheActiveTrap) {
  EventRig rig;
  // A press before any field is open does nothing.
  rig.platform.QueueClick(plat::kLeftButton, 40, 40 + kMenuBarHeight);
  rig.Pass();
  EXPECT_FALSE(rig.editor.dirty);

  rig.Keys({{'L', plat::kAltMask}, {'1', 0}});
  rig.platform.QueueMouseDown(plat::kLeftButton, 40, 40 + kMenuBarHeight);
  rig.platform.QueueMouseMove(900, 40 + kMenuBarHeight, plat::kLeftButton);
  rig.Pass();
  EXPECT_EQ(rig.editor.field.traps[0].x, 100);
  EXPECT_EQ(rig.editor.field.traps[0].y, 100);
  EXPECT_FLOAT_EQ(rig.editor.field.traps[0].vx, 12.5f);  // the pointer stops at the square
  EXPECT_TRUE(rig.platform.Cursor().confined);
  rig.platform.QueueMouseUp(plat::kLeftButton, 140, 40 + kMenuBarHeight);
  rig.Pass();
  EXPECT_FALSE(rig.platform.Cursor().confined);

  // Below the display is not the display; with a menu open, a press only
  // closes the menu.
  rig.platform.QueueClick(plat::kRightButton, 40, 330 + kMenuBarHeight);
  rig.Pass();
  EXPECT_EQ(rig.editor.field.traps[0].groundY, 690);
  rig.Keys({{'F', plat::kAltMask}});
  rig.platform.QueueClick(plat::kRightButton, 40, 280 + kMenuBarHeight);
  rig.Pass();
  EXPECT_EQ(rig.editor.field.traps[0].groundY, 690);
  rig.Keys({{plat::key::kEscape, 0}});
  rig.platform.QueueClick(plat::kRightButton, 40, 280 + kMenuBarHeight);
  rig.Pass();
  EXPECT_EQ(rig.editor.field.traps[0].groundY, 700);
  rig.platform.QueueMouseMove(41, 280 + kMenuBarHeight);
  rig.Pass();
  EXPECT_EQ(rig.editor.lblMouseLoc, "Mouse: 102 : 700");
}

// At a scale of 2 the display covers window px (0, 40) to (1280, 680). A
// press near any edge, dragged far past the window's edge (the mouse is
// captured), reaches the full -12.5..12.5 in that direction.
TEST(WindowEvents, ADragNearEachEdgeReachesTheFullRangeAtScale2) {
  struct Case {
    int pressX, pressY;  // display px
    int toX, toY;        // window px
    float vx, vy;
  };
  const Case cases[] = {
      {2, 150, -3000, 340, -12.5f, 0},   {637, 150, 5000, 340, 12.5f, 0},
      {300, 1, 600, -3000, 0, 12.5f},    {300, 318, 600, 5000, 0, -12.5f},
      {0, 0, -3000, -3000, -12.5f, 12.5f}, {639, 319, 5000, 5000, 12.5f, -12.5f},
      {300, 150, 680, 340, 5, 0},  // inside: window px back to display px
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "press " << c.pressX << "," << c.pressY);
    testing::WindowRig rig(2);
    rig.editor.Form_Load();
    rig.editor.mnuField_Click(1);
    // The second window pixel of the display pixel, either way.
    rig.platform.QueueMouseDown(plat::kLeftButton, 2 * c.pressX + 1,
                                2 * (c.pressY + kMenuBarHeight) + 1);
    rig.platform.QueueMouseMove(c.toX, c.toY, plat::kLeftButton);
    rig.platform.DoEvents();
    EXPECT_EQ(rig.editor.field.traps[0].x, RoundHalfEven(2.5f * c.pressX));
    EXPECT_EQ(rig.editor.field.traps[0].y, RoundHalfEven(2.5f * c.pressY));
    EXPECT_FLOAT_EQ(rig.editor.field.traps[0].vx, c.vx);
    EXPECT_FLOAT_EQ(rig.editor.field.traps[0].vy, c.vy);
    rig.platform.QueueMouseUp(plat::kLeftButton, c.toX, c.toY);
    rig.platform.DoEvents();
    EXPECT_FALSE(rig.platform.Cursor().confined);
  }
}

TEST(WindowEvents, TheCloseBoxAsksAsExitDoes) {
  EventRig rig;
  rig.Keys({{'L', plat::kAltMask}, {'1', 0}});
  rig.editor.optFF_Click(1);
  rig.boxes.QueueAnswer(plat::MsgAnswer::Cancel);
  rig.platform.QueueCloseRequest();
  rig.Pass();
  EXPECT_FALSE(rig.window.Ended());
  EXPECT_EQ(rig.boxes.Shown().back().text, "Field 1 has changed. Save changes ?");
  rig.boxes.QueueAnswer(plat::MsgAnswer::No);
  rig.platform.QueueCloseRequest();
  rig.Pass();
  EXPECT_TRUE(rig.window.Ended());
}

TEST(WindowEvents, HandlersQueuedDuringAPreviewRunInsideItAndTheCloseWaits) {
  EventRig rig;
  rig.Keys({{'L', plat::kAltMask}, {'1', 0}});
  int yields = 0;
  bool closedDuringPreview = false;
  rig.platform.SetYieldHook([&] {
    ++yields;
    if (yields == 3) {
      rig.window.Post(ActionKind::OptTrap, 2);  // runs inside the preview's yield
      rig.platform.QueueCloseRequest();         // waits for the preview to end
    }
    if (yields > 3 && rig.window.Ended()) closedDuringPreview = true;
  });
  rig.window.Post(ActionKind::TestPath);
  rig.window.RunPending();
  EXPECT_GT(yields, 3);
  EXPECT_EQ(rig.editor.activeTrap, 2);
  EXPECT_FALSE(closedDuringPreview);
  EXPECT_TRUE(rig.window.Ended());  // asked nothing: the field is unchanged
}

TEST(WindowEvents, EnterPressesDone) {
  EventRig rig;
  rig.platform.SetYieldHook([&] {
    rig.boxes.Poll();
    if (rig.editor.credits.open) rig.platform.QueueKeyDown(plat::key::kReturn);
  });
  rig.Keys({{'L', plat::kAltMask}, {'2', 0}});
  rig.Keys({{'F', plat::kAltMask}, {'S', 0}});
  EXPECT_FALSE(rig.editor.credits.open);
  EXPECT_EQ(rig.folder.Read("0f2.fld").substr(0, 21), "Field 2 - New Field\r\n");
}

TEST(WindowEvents, CaptionsTurnBackInto8BitText) {
  EXPECT_EQ(Latin1FromUtf8("Oak Hollow"), "Oak Hollow");
  EXPECT_EQ(Latin1FromUtf8("Caf\xC3\xA9"), "Caf\xE9");
  EXPECT_EQ(Latin1FromUtf8("\xE2\x82\xAC 5"), "? 5");  // beyond Latin-1
  // Bytes that are not UTF-8 were 8-bit already: kept as they are.
  EXPECT_EQ(Latin1FromUtf8("bad \xC3"), "bad \xC3");
  EXPECT_EQ(Latin1FromUtf8("\xC0\xAF"), "\xC0\xAF");  // an overlong '/' is not one
}

}  // namespace
}  // namespace editor
