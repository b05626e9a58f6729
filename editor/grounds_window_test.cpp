// The "New Season..." window on the real window (SDL's dummy video driver
// and the ImGui host), driven by a scripted pointer: opened from the File
// menu, its crop preview dragged, closed by Escape.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>

#include "editor/real_window_rig.h"

namespace editor {
namespace {

using GroundsRig = testing::RealWindowRig;

TEST(NewSeasonWindowLive, OpensFromTheFileMenuDragsTheCropFromThePressAndClosesOnEscape) {
  GroundsRig rig;
  rig.folder.Write("0s.txt", "High Summer\r\n");
  // A tall picture: the crop moves up and down only.
  plat::Surface tall(100, 200, plat::kWhite);
  ASSERT_TRUE(plat::SaveBmp(rig.folder.Path("tall.bmp"), tall));
  if (!rig.Start()) GTEST_SKIP() << "no SDL window or renderer under this video driver";

  rig.Click(16, 10);  // File
  ASSERT_EQ(rig.window->OpenMenu(), 0);
  rig.Click(55, 83);  // its fourth item, "New Season..."
  ASSERT_EQ(rig.editor->grounds.mode, GroundsDialog::Mode::NewSeason);
  rig.editor->grounds.pathText = rig.folder.Path("tall.bmp");
  rig.editor->cmdGroundsChoose_Click(0);
  ASSERT_TRUE(rig.editor->grounds.pictures[0].Loaded());
  rig.Frame();

  // The pointer comes from the menu bar and goes down on the preview in one
  // frame; then it drags 20 px up. Only those 20 px move the picture: up,
  // showing more of its bottom. (100 x 200 in 320 x 160: 0.3125 source px
  // per preview px, 150 px to spare.)
  rig.pointer.x = 170, rig.pointer.y = 250;
  rig.pointer.down[0] = true;
  rig.Frame();
  for (int k = 1; k <= 4; ++k) rig.MoveTo(170, 250 - 5.0f * k);
  rig.pointer.down[0] = false;
  rig.Frame();
  EXPECT_NEAR(rig.editor->grounds.pictures[0].crop.y, (75 + 20 * 0.3125) / 150, 1e-3);
  EXPECT_EQ(rig.editor->grounds.pictures[0].crop.x, 0.5f);

  rig.window->OnKeyDown(plat::key::kEscape, 0);
  rig.Frame();
  EXPECT_FALSE(rig.editor->grounds.Open());
}

}  // namespace
}  // namespace editor
