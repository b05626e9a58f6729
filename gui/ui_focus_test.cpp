// Moving through a screen without the mouse: the arrows, Tab, Enter and
// Escape, the pad's D-pad, stick, A and B, which layer is navigated, what
// the widgets keep for themselves, and the ring round the focused control.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "gui/testing/screen_test.h"
#include "gui/ui.h"
#include "gui/widgets.h"
#include "platform/headless.h"
#include "platform/pad_input.h"

namespace plat {
namespace {

using testing::Log;

// A card like the game's: buttons in rows and columns, a caption between
// them that is no stop, a Done button at the bottom right.
//
//   a(40,40)      b(200,40)              c(400,30)
//   d(40,120)     caption(200,120)       e(380,130)
//                 f(180,220)
//                                        done(450,400)
class Navigation : public testing::ScreenTest {
 protected:
  Navigation() {
    card.visible = true;
    card.Canvas().Fill(Rgb(232, 222, 196));
    const struct {
      const char* name;
      Rect r;
    } places[] = {{"a", {40, 40, 60, 20}},   {"b", {200, 40, 60, 20}},  {"c", {400, 30, 60, 30}},
                  {"d", {40, 120, 60, 20}},  {"e", {380, 130, 60, 20}}, {"f", {180, 220, 90, 20}},
                  {"done", {450, 400, 70, 30}}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      Label& l = buttons[i];
      l.rect = places[i].r;
      l.onClick = [this, name = std::string(places[i].name)] { log.push_back(name + " click"); };
      l.onGotFocus = [this, name = std::string(places[i].name)] { log.push_back(name + " focus"); };
      card.Add(l);
    }
    caption.rect = {200, 120, 100, 20};
    caption.SetCaption("Choke");
    card.Add(caption);
    card.onBack = [this] { log.push_back("back"); };
    screen.AddLayer(card);
    screen.onKeyDown = [this](int k, int) { log.push_back("form keydown " + std::to_string(k)); };
    screen.onPadButton = [this](PadButton b, bool down) {
      log.push_back("form button " + std::to_string(static_cast<int>(b)) + (down ? " down" : " up"));
    };
  }

  Label& Named(const char* name) {
    const char* names[] = {"a", "b", "c", "d", "e", "f", "done"};
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (std::string(names[i]) == name) return buttons[i];
    return buttons[0];
  }
  void Key(int code, int shift = 0) {
    platform.QueueKeyDown(code, shift);
    platform.DoEvents();
  }
  void Pad(PadButton b) {
    platform.QueuePadPress(b);
    platform.DoEvents();
  }
  Layer card{"card", 640, 480};
  std::array<Label, 7> buttons;
  Label caption;  // no handler: not a stop
};

TEST_F(Navigation, TheFirstKeyShowsTheFocusThenArrowsGoToTheNearestThatWay) {
  EXPECT_EQ(screen.NavLayer(), &card);
  EXPECT_EQ(screen.RingShowing(), nullptr);
  Key(key::kDown);  // only shows where the focus is: the first by position
  EXPECT_EQ(screen.Focus(), &Named("a"));
  EXPECT_EQ(screen.RingShowing(), &Named("a"));
  const struct {
    const char* from;
    int key;
    const char* to;
  } cases[] = {
      {"a", key::kRight, "b"},     // the same row
      {"b", key::kRight, "c"},     // c's row overlaps b's though it starts higher
      {"c", key::kDown, "e"},      // the same column
      {"e", key::kLeft, "d"},      // past the caption, which is no stop; b and f are nearer but not level
      {"d", key::kUp, "a"},
      {"d", key::kDown, "f"},      // nothing level below: the nearest below
      {"f", key::kDown, "done"},
      {"done", key::kDown, "done"},  // nothing further: it stays
      {"done", key::kRight, "done"},
      {"a", key::kLeft, "a"},
      {"f", key::kUp, "b"},        // b is level with f, d is nearer but is not
  };
  for (const auto& c : cases) {
    screen.SetFocus(&Named(c.from));
    Key(c.key);
    EXPECT_EQ(screen.Focus(), &Named(c.to)) << c.from << " " << c.key;
  }
}

TEST_F(Navigation, TabGoesByRowsOrTheLayersOwnOrderAndPassesWhatCannotBeUsed) {
  Named("e").enabled = false;
  Named("b").visible = false;
  Named("d").tabStop = false;
  Key(key::kTab);  // shows the first
  std::vector<Control*> seen{screen.Focus()};
  for (int i = 0; i < 5; ++i) {
    Key(key::kTab);
    seen.push_back(screen.Focus());
  }
  EXPECT_EQ(seen, (std::vector<Control*>{&Named("a"), &Named("c"), &Named("f"), &Named("done"), &Named("a"),
                                         &Named("c")}));
  Key(key::kTab, kShiftMask);
  EXPECT_EQ(screen.Focus(), &Named("a"));
  Key(key::kTab, kShiftMask);  // back past the start
  EXPECT_EQ(screen.Focus(), &Named("done"));

  card.focusOrder = {&Named("done"), &Named("f"), &Named("a")};
  Key(key::kTab);
  EXPECT_EQ(screen.Focus(), &Named("f"));
  Key(key::kTab);
  Key(key::kTab);
  EXPECT_EQ(screen.Focus(), &Named("done"));
}

TEST_F(Navigation, EnterSpaceAndAPressEscapeAndBGoBackAndThePreviewStillHearsTheKeys) {
  card.focused = &Named("e");  // where the screen wants the focus to start
  Key(key::kReturn);           // shows it, presses nothing
  EXPECT_EQ(Take(), (Log{"form keydown 13", "e focus"}));
  Key(key::kReturn);
  Key(key::kSpace);
  EXPECT_EQ(Take(), (Log{"form keydown 13", "e click", "form keydown 32", "e click"}));
  platform.QueuePadConnect();
  Pad(PadButton::DpadLeft);
  Pad(PadButton::A);
  Pad(PadButton::B);
  Key(key::kEscape);
  // The pad's D-pad, A and B are the screen's here, never the form's.
  EXPECT_EQ(Take(), (Log{"d focus", "d click", "back", "form keydown 27", "back"}));
  Pad(PadButton::Start);  // not navigation: the form's
  EXPECT_EQ(Take(), (Log{"form button 5 down", "form button 5 up"}));
}

TEST_F(Navigation, TheStickStepsOncePerPushAndTheModalLayerIsTheOneNavigated) {
  platform.QueuePadConnect();
  Key(key::kTab);
  Take();
  platform.QueuePadAxis(PadAxis::LeftX, 0.9f);
  platform.QueuePadAxis(PadAxis::LeftX, 1.0f);  // still held: no second step
  platform.QueuePadAxis(PadAxis::LeftX, 0.4f);  // not yet at rest
  platform.QueuePadAxis(PadAxis::LeftX, 0.8f);
  platform.DoEvents();
  EXPECT_EQ(Take(), (Log{"b focus"}));
  platform.QueuePadAxis(PadAxis::LeftX, 0.1f);
  platform.QueuePadAxis(PadAxis::LeftY, 0.7f);
  platform.DoEvents();
  EXPECT_EQ(screen.Focus(), &Named("f"));

  Layer window("window", 200, 100);
  Label ok, cancel;
  ok.rect = {20, 60, 60, 20};
  cancel.rect = {120, 60, 60, 20};
  ok.onClick = [this] { log.push_back("ok click"); };
  cancel.onClick = [this] { log.push_back("cancel click"); };
  window.Add(ok);
  window.Add(cancel);
  window.onBack = [this] { log.push_back("window back"); };
  screen.PushModal(window);
  EXPECT_EQ(screen.NavLayer(), &window);
  Take();
  Pad(PadButton::DpadRight);  // the ring shows already: it moves into the window at once
  Pad(PadButton::A);
  Pad(PadButton::X);  // not navigation: held from the form while the window is up
  Key(key::kEscape);
  EXPECT_EQ(Take(), (Log{"cancel click", "window back"}));
  screen.PopModal(window);
  // Back on the card, where the focus was.
  Key(key::kReturn);
  EXPECT_EQ(Take(), (Log{"form keydown 13", "f click"}));
}

TEST_F(Navigation, ALayerWithNothingToFocusLeavesKeysAndPadToTheForm) {
  Layer play("picMain", 640, 480);
  Label status;
  status.rect = {10, 10, 100, 16};
  status.SetCaption("Gun Shouldered");
  play.Add(status);
  play.visible = true;
  screen.AddLayer(play);  // over the card, as the play view is
  EXPECT_EQ(screen.NavLayer(), nullptr);
  platform.QueuePadConnect();
  Key(key::kDown);
  Key(key::kEscape);
  Pad(PadButton::A);
  EXPECT_EQ(Take(), (Log{"form keydown 40", "form keydown 27", "form button 0 down", "form button 0 up"}));
  EXPECT_EQ(screen.RingShowing(), nullptr);
  play.visible = false;
  card.enabled = false;  // a screen under a wipe
  EXPECT_EQ(screen.NavLayer(), nullptr);
}

// The ring: nothing new for a mouse user; after a navigation key, two
// pixels of the ring's colour just outside the focused control with the
// edge's beyond, the two swapped on a light ground; gone again at the next
// mouse press.
TEST_F(Navigation, TheRingShowsOnlyAfterNavigationAndGoesWithTheMouse) {
  FillRect(card.Canvas(), {0, 0, 320, 480}, Rgb(40, 60, 30));  // a dark left half, paper on the right
  const Surface before = platform.Compose();
  platform.QueueMouseMove(300, 300);
  platform.DoEvents();
  EXPECT_EQ(platform.Compose().Row(38)[70], before.Row(38)[70]);
  Key(key::kTab);
  const Surface& ringed = platform.Compose();
  const Rect a = Named("a").rect;
  EXPECT_EQ(ringed.Row(a.y - 1)[a.x + 10], screen.focusRing);
  EXPECT_EQ(ringed.Row(a.y - 2)[a.x + 10], screen.focusRing);
  EXPECT_EQ(ringed.Row(a.y - 3)[a.x + 10], screen.focusRingEdge);
  EXPECT_EQ(ringed.Row(a.y + 5)[a.x + a.w + 1], screen.focusRing);
  EXPECT_EQ(ringed.Row(a.y + 5)[a.x + 5], before.Row(a.y + 5)[a.x + 5]);  // the control itself as it was
  Key(key::kTab);
  Key(key::kTab);  // c, on the paper
  const Rect c = Named("c").rect;
  const Surface& onPaper = platform.Compose();
  EXPECT_EQ(onPaper.Row(c.y - 1)[c.x + 10], screen.focusRingEdge);
  EXPECT_EQ(onPaper.Row(c.y - 2)[c.x + 10], screen.focusRingEdge);
  EXPECT_EQ(onPaper.Row(c.y - 3)[c.x + 10], screen.focusRing);
  EXPECT_EQ(onPaper.Row(a.y - 1)[a.x + 10], before.Row(a.y - 1)[a.x + 10]);  // gone from a
  platform.QueueClick(kLeftButton, 300, 300);
  platform.DoEvents();
  EXPECT_EQ(screen.RingShowing(), nullptr);
  EXPECT_EQ(platform.Compose().Row(c.y - 1)[c.x + 10], before.Row(c.y - 1)[c.x + 10]);
}

// --- the widgets' own keys -------------------------------------------------------

class WidgetNavigation : public Navigation {
 protected:
  WidgetNavigation() {
    slider.rect = {40, 300, 120, 16};
    slider.SetRange(5, 80);
    slider.SetValue(10);
    slider.onChange = [this] { log.push_back("slider " + std::to_string(slider.Value())); };
    choke.rect = {200, 280, 16, 60};
    choke.SetRange(0, 12);
    choke.onChange = [this] { log.push_back("choke " + std::to_string(choke.Value())); };
    list.rect = {260, 300, 100, 21};
    for (const char* s : {"Summer", "Winter", "Autumn"}) list.AddItem(s);
    list.SetListIndex(0);
    list.onClick = [this] { log.push_back("list " + list.Text()); };
    name.rect = {40, 350, 150, 21};
    name.SetText("Ann");
    check.rect = {260, 350, 22, 22};
    for (Control* c : std::initializer_list<Control*>{&slider, &choke, &name, &check, &list}) card.Add(*c);
  }

  ScrollBar slider{ScrollBar::Orientation::Horizontal};
  ScrollBar choke{ScrollBar::Orientation::Vertical};
  ComboBox list;
  TextBox name;
  Toggle check;
};

TEST_F(WidgetNavigation, SlidersKeepTheArrowsAlongThemAndPassTheOthersOn) {
  screen.onKeyDown = nullptr;
  screen.SetFocus(&slider);
  Key(key::kTab, kShiftMask);  // shows the ring and moves back (to f)
  Key(key::kTab);
  ASSERT_EQ(screen.RingShowing(), &slider);
  Take();
  Key(key::kRight);
  Key(key::kRight);
  Key(key::kLeft);
  Key(key::kEnd);
  Key(key::kPageUp);
  EXPECT_EQ(Take(), (Log{"slider 11", "slider 12", "slider 11", "slider 80", "slider 79"}));
  Key(key::kUp);  // across the bar: moves on, to the nearest level above
  EXPECT_EQ(screen.Focus(), &Named("d"));
  Take();
  screen.SetFocus(&choke);
  Key(key::kDown);
  Key(key::kDown);
  Key(key::kUp);
  Key(key::kHome);
  EXPECT_EQ(Take(), (Log{"choke 1", "choke 2", "choke 1", "choke 0"}));
  Key(key::kRight);
  EXPECT_EQ(screen.Focus(), &list);
  screen.SetFocus(&slider);
  Key(key::kReturn);  // Enter on a slider does nothing
  EXPECT_EQ(slider.Value(), 79);
  EXPECT_TRUE(Take().empty());
}

TEST_F(WidgetNavigation, ANavigatedListOpensWithEnterChoosesAndEscapeClosesIt) {
  screen.SetFocus(&list);
  Key(key::kTab);
  Key(key::kTab, kShiftMask);  // the ring shows, on the list
  Take();
  Key(key::kUp);  // closed: a stop like any other, the choice stays
  EXPECT_EQ(screen.Focus(), &Named("f"));
  EXPECT_EQ(list.Text(), "Summer");
  screen.SetFocus(&list);
  Take();
  Key(key::kReturn);
  EXPECT_TRUE(list.IsOpen());
  EXPECT_EQ(screen.RingShowing(), &list);
  EXPECT_EQ(list.FocusRect(), (Rect{260, 300, 100, 21}));  // round the box, not the open list's reach
  Key(key::kDown);
  Key(key::kDown);
  Key(key::kReturn);
  EXPECT_FALSE(list.IsOpen());
  EXPECT_EQ(list.Text(), "Autumn");
  platform.QueuePadConnect();
  Pad(PadButton::A);
  Pad(PadButton::DpadUp);
  Pad(PadButton::B);  // closes the list: not the screen's back
  EXPECT_FALSE(list.IsOpen());
  EXPECT_EQ(list.Text(), "Autumn");
  EXPECT_EQ(Take(), (Log{"form keydown 13", "form keydown 40", "form keydown 40", "form keydown 13", "list Autumn"}));
}

TEST_F(WidgetNavigation, ANavigatedTextBoxKeepsItsCaretKeysAndATogglePressFlipsIt) {
  screen.SetFocus(&name);
  Key(key::kTab);
  Key(key::kTab, kShiftMask);
  ASSERT_EQ(screen.RingShowing(), &name);
  Key(key::kLeft);
  Key(key::kHome);
  EXPECT_EQ(name.CaretIndex(), 0);
  EXPECT_EQ(screen.Focus(), &name);
  Key(key::kRight);  // the caret moves, the focus stays
  EXPECT_EQ(name.CaretIndex(), 1);
  Key(key::kReturn);  // a text box is not pressed: Enter stays the window's
  EXPECT_EQ(name.Text(), "Ann");
  Key(key::kTab);
  EXPECT_EQ(screen.Focus(), &check);
  Key(key::kSpace);
  EXPECT_EQ(check.Value(), 1);
  Key(key::kReturn);
  EXPECT_EQ(check.Value(), 0);
}

// A name written with the pad alone: up and down step the letter before
// the caret, right at the end starts the next, A finishes; the keyboard's
// Up still moves on.
TEST_F(WidgetNavigation, ATextBoxForThePadWritesLetterByLetter) {
  name.padLetters = true;
  name.maxLength = 3;
  name.SetText("");
  name.onPress = [this] { log.push_back("done " + name.Text()); };
  screen.SetFocus(&name);
  platform.QueuePadConnect();
  const struct {
    PadButton button;
    const char* text;
  } steps[] = {
      {PadButton::DpadUp, "A"},    {PadButton::DpadUp, "B"},     {PadButton::DpadRight, "B "},
      {PadButton::DpadDown, "B'"},  // a blank steps down to the last letter
      {PadButton::DpadUp, "B "},   {PadButton::DpadUp, "BA"},    {PadButton::DpadLeft, "BA"},
      {PadButton::DpadUp, "CA"},   // the letter before the caret
      {PadButton::DpadRight, "CA"}, {PadButton::DpadRight, "CA "}, {PadButton::DpadRight, "CA "},  // three at most
  };
  for (const auto& s : steps) {
    Pad(s.button);
    EXPECT_EQ(name.Text(), s.text) << static_cast<int>(s.button);
  }
  EXPECT_EQ(screen.RingShowing(), &name);
  Take();
  Pad(PadButton::A);
  EXPECT_EQ(Take(), (Log{"done CA "}));
  Key(key::kUp);  // the keyboard's Up is the screen's
  EXPECT_NE(screen.Focus(), &name);
  EXPECT_EQ(name.Text(), "CA ");
}

TEST(StickSteps, OneStepPerPushTheLargerReadingDecides) {
  const struct {
    float x, y;
    std::optional<PadButton> step;
  } readings[] = {
      {0.5f, 0, std::nullopt},                 // short of a push
      {0.7f, 0.2f, PadButton::DpadRight},
      {0.9f, 0.0f, std::nullopt},              // held
      {0.35f, 0.0f, std::nullopt},             // not back at rest
      {-0.8f, 0.0f, std::nullopt},             // through the middle too quickly: still held
      {0.1f, 0.1f, std::nullopt},              // at rest
      {-0.5f, -0.9f, PadButton::DpadUp},
      {0, 0, std::nullopt},
      {0.61f, 0.62f, PadButton::DpadDown},
      {0, 0, std::nullopt},
      {-1.0f, 0.99f, PadButton::DpadLeft},
      {0, 0, std::nullopt},
      {std::numeric_limits<float>::quiet_NaN(), 0.9f, PadButton::DpadDown},  // an odd axis counts as rest
  };
  StickSteps stick;
  for (const auto& r : readings) EXPECT_EQ(stick.Feed(r.x, r.y), r.step) << r.x << "," << r.y;
}

}  // namespace
}  // namespace plat
