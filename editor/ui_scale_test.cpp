// The editor's scale: the desktop's text density, FIELDSMITH_SCALE over it,
// and a screen too small for the window.
#include "editor/ui_scale.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

struct ScaleCase {
  double dpi;
  const char* setting;  // nullptr: the variable is unset
  float scale;
};

TEST(UiScale, FromTheDesktopOrTheVariable) {
  const ScaleCase cases[] = {
      {96, nullptr, 1},      {0, nullptr, 1},      {72, nullptr, 1},     {120, nullptr, 1.25f},
      {144, nullptr, 1.5f},  {168, nullptr, 1.75f}, {192, nullptr, 2},   {110, nullptr, 1.25f},
      {107, nullptr, 1},     {240, nullptr, 2.5f},  {288, nullptr, 3},   {480, nullptr, 4},
      {-5, nullptr, 1},      {1e300, nullptr, 4},
      // The variable wins when it is a number from 1 to 4.
      {96, "2", 2},          {192, "1", 1},        {96, "2.5", 2.5f},    {96, "4", 4},
      {96, "1.3", 1.25f},    {192, "3.0", 3},
      // Anything else is ignored: the desktop decides.
      {192, "abc", 2},       {192, "0", 2},        {192, "5", 2},        {192, "", 2},
      {96, "0.5", 1},        {96, "-2", 1},        {96, "2x", 1},        {96, " 2", 1},
      {96, "nan", 1},        {96, "inf", 1},       {144, "4.01", 1.5f},  {96, "2,5", 1},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_FLOAT_EQ(UiScale(c.dpi, c.setting), c.scale)
        << "dpi " << c.dpi << ", FIELDSMITH_SCALE " << (c.setting ? c.setting : "(unset)");
  }
}

TEST(UiScale, AWindowTooLargeForTheScreenComesDownInQuarters) {
  constexpr plat::Size kForm{640, 470};
  struct FitCase {
    float scale;
    plat::Size screen;
    float fitted;
  };
  const FitCase cases[] = {
      {2, {3840, 2160}, 2},  {4, {3840, 2160}, 4}, {2, {1920, 1080}, 2},
      {2, {1366, 768}, 1.25f}, {2, {1024, 768}, 1.25f}, {1.5f, {1280, 800}, 1.5f},
      {3, {1280, 720}, 1.25f}, {2, {640, 480}, 1},  {1, {320, 240}, 1},
      {2, {0, 0}, 2},          {2, {800, 1280}, 1.25f},
  };
  for (const FitCase& c : cases) {
    EXPECT_FLOAT_EQ(FitUiScale(c.scale, kForm, c.screen), c.fitted)
        << c.scale << " on " << c.screen.width << " x " << c.screen.height;
  }
}

}  // namespace
}  // namespace editor
