// A recorded input script and a seed replay a practice to the same result,
// and that result is pinned.
#include <iomanip>
#include <ostream>

#include "play/test_fixture.h"
#include "layout/picture_sizes.h"

namespace play::testing {
namespace {

// Everything one run needs, on the fixture's program folder.
struct Rig {
  static plat::HeadlessPlatform::Options SmallScreen() {
    plat::HeadlessPlatform::Options o;
    o.screen = {layout::kScreenWidth, layout::kScreenHeight};
    return o;
  }
  explicit Rig(const std::string& folder)
      : platform(SmallScreen()), ini(folder + "replay.ini"), screen(platform), engine(platform, screen, ini, folder) {
    platform.OpenWindow({plat::WindowKind::Game, "Pellory", 0, 0});
    platform.SetClient(&screen);
    screen.onKeyPress = [this](int c) { engine.Form_KeyPress(c); };
    screen.onKeyDown = [this](int k, int s) { engine.Form_KeyDown(k, s); };
    screen.Center(engine.picMain());
    engine.SetArt(PlainSheet(), plat::Surface(layout::kScreenWidth, layout::kScreenHeight));
    engine.State().allowedTypes = {0, 1, 1, 1, 1, 1};
    engine.State().Shooter().choke = 20;
  }
  plat::HeadlessPlatform platform;
  plat::IniStore ini;
  plat::Screen screen;
  TestEngine engine;
};

struct Outcome {
  std::int32_t thrown, hit;
  std::int16_t warnings;
  float scrollX, scrollY;
  std::size_t sounds;
  long yields;
  std::uint64_t world;  // FNV-1a of the world picture's pixels at the end
  bool operator==(const Outcome&) const = default;
};

// Printed as the initializer of kGolden, ready to paste.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << std::setprecision(9) << "{" << o.thrown << ", " << o.hit << ", " << o.warnings << ", " << o.scrollX
             << ", " << o.scrollY << ", " << o.sounds << ", " << o.yields << ", 0x" << std::hex << o.world << std::dec
             << "ull}";
}

// The recorded session: input at fixed yields, swinging across the field,
// calling, mounting (now and then too early) and firing both barrels.
Outcome Replay(const std::string& folder, std::uint64_t seed) {
  Rig rig(folder);
  rig.platform.Rng().Seed(seed);
  const int left = rig.engine.picMain().left, top = rig.engine.picMain().top;
  rig.platform.SetYieldHook([&] {
    const long y = rig.platform.Yields();
    const long t = y % 240;
    auto& p = rig.platform;
    if (t == 0) p.QueueClick(plat::kRightButton, left + 300, top + 170);               // call
    if (t == 40 || (y % 1200 == 10)) p.QueueClick(plat::kRightButton, left + 300, top + 170);  // mount
    if (t >= 50 && t < 110) p.QueueMouseMove(left + 300 + static_cast<int>((y * 37) % 200) - 100,
                                             top + 170 + static_cast<int>((y * 53) % 120) - 60);
    if (t == 70 || t == 90) p.QueueClick(plat::kLeftButton, p.GetCursorPos().x, p.GetCursorPos().y);
    if (y == 4000) p.QueueKeyDown(plat::key::kEscape);
  });
  rig.engine.PlayPractice(1);
  const PlayState& ps = rig.engine.State();
  return {ps.Shooter().thrown, ps.Shooter().hit, ps.Shooter().warnings, ps.scrollX, ps.scrollY,
          rig.platform.Sounds().size(), rig.platform.Yields(), PictureHash(rig.engine.picMask().Canvas())};
}

class ReplayTest : public EngineTest {};

TEST_F(ReplayTest, SameScriptAndSeedGiveTheSameRun) {
  const Outcome first = Replay(folder_, 7);
  const Outcome second = Replay(folder_, 7);
  EXPECT_EQ(first, second);
  EXPECT_GT(first.thrown, 5);  // the script really plays
  EXPECT_GT(first.warnings, 0);
  const Outcome other = Replay(folder_, 8);
  EXPECT_FALSE(other == first);
}

// The outcome of seed 7 with the recorded script. A change that moves it
// changes how a practice plays: when that is meant, run this test, check
// the new counters are plausible, and paste the "Which is:" value printed
// for Replay(folder_, 7) here.
TEST_F(ReplayTest, SeedSevenPlaysTheRecordedOutcome) {
  const Outcome golden = {18, 0, 5, 100.5, 0, 107, 4000, 0x67d17c9ed7fd5825ull};
  EXPECT_EQ(Replay(folder_, 7), golden);
}

}  // namespace
}  // namespace play::testing
