// The seasons as the build writes them into the program folder: name files,
// field pictures and field files, and whether the grounds' traps throw
// targets a shooter can take.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "art/season_flight.h"
#include "formats/field_file.h"
#include "field/season_list.h"
#include "formats/image_io.h"

namespace art::season {
namespace {

const std::string kFolder = std::string(PEL_BIN_DIR) + "/";
constexpr int kSeasonCount = 2;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fld::FieldData LoadField(int season, int field) {
  fld::FieldData data;
  std::string bytes;
  EXPECT_EQ(fld::ReadFileBytes(kFolder + fld::FieldFileName(season, field), bytes), fld::ReadStatus::Ok);
  EXPECT_EQ(fld::ParseEditorField(bytes, data), fld::ReadStatus::Ok) << fld::FieldFileName(season, field);
  return data;
}

plat::Surface LoadPicture(int season, int field) {
  plat::Surface pic;
  EXPECT_TRUE(plat::LoadBmp(kFolder + fld::FieldPictureName(season, field), pic, fld::kWorldWidth,
                            fld::kWorldHeight))
      << fld::FieldPictureName(season, field);
  return pic;
}

std::string Where(int season, int field, int trap) {
  return "season " + std::to_string(season) + " field " + std::to_string(field) + " trap " +
         std::to_string(trap + 1);
}

TEST(Seasons, NameFilesListBothSeasons) {
  EXPECT_EQ(ReadAll(kFolder + "0s.txt"), "High Summer\r\n");
  EXPECT_EQ(ReadAll(kFolder + "1s.txt"), "Frosty Winter\r\n");
  const fld::SeasonList list = fld::LoadSeasonList(kFolder, 1);
  ASSERT_EQ(list.names.size(), 2u);
  EXPECT_EQ(list.names[0], "High Summer");
  EXPECT_EQ(list.names[1], "Frosty Winter");
  EXPECT_EQ(list.selected, 1);
}

TEST(Seasons, EveryFieldPictureIsAWorld) {
  for (int s = 0; s < kSeasonCount; ++s) {
    for (int n = 1; n <= fld::kFieldsPerSeason; ++n) {
      const plat::Surface pic = LoadPicture(s, n);
      ASSERT_EQ(pic.Width(), fld::kWorldWidth);
      ASSERT_EQ(pic.Height(), fld::kWorldHeight);
    }
  }
}

// Both programs' readers take every field file whole, and the traps stand
// where the world (and the editor's buttons) can hold them.
TEST(Seasons, FieldFilesLoadInBothReadersWithTrapsInTheWorld) {
  for (int s = 0; s < kSeasonCount; ++s) {
    for (int n = 1; n <= fld::kFieldsPerSeason; ++n) {
      std::string bytes;
      ASSERT_EQ(fld::ReadFileBytes(kFolder + fld::FieldFileName(s, n), bytes), fld::ReadStatus::Ok);
      std::int16_t count = -1;
      std::array<fld::TrapRecord, fld::kMaxTraps> game{};
      ASSERT_EQ(fld::ParseGameField(bytes, count, game), fld::ReadStatus::Ok);
      const fld::FieldData editor = LoadField(s, n);
      EXPECT_EQ(count, 4);
      EXPECT_EQ(editor.trapCount, 4);
      EXPECT_EQ(editor.caption.rfind("Field " + std::to_string(n) + " - ", 0), 0u) << editor.caption;
      EXPECT_GT(editor.caption.size(), 10u) << "the caption names its field";
      for (int i = 0; i < fld::kMaxTraps; ++i) {
        const fld::TrapRecord& t = game[static_cast<std::size_t>(i)];
        SCOPED_TRACE(Where(s, n, i));
        EXPECT_EQ(t, editor.traps[static_cast<std::size_t>(i)]);
        EXPECT_GE(t.x, 0);
        EXPECT_LE(t.x, fld::kWorldWidth - 16);  // the whole clay inside
        EXPECT_GE(t.y, 0);
        // The trap sign is drawn 40 px under the launch point: keep it in the world.
        EXPECT_LE(t.y, fld::kWorldHeight - 64);
        EXPECT_GT(t.groundY, 0);
        EXPECT_LT(t.groundY, fld::kWorldHeight);
        EXPECT_GE(t.flightStyle, 0);
        EXPECT_LE(t.flightStyle, 2);
        EXPECT_GE(t.trapStyle, 0);
        EXPECT_LE(t.trapStyle, 1);
      }
    }
  }
}

// Each field throws every kind of target, and each kind flies as it is
// announced: crossers fast across (or a springing teal straight up),
// incomers and going-away birds mostly along the line of sight.
TEST(Seasons, EveryFieldThrowsIncomingGoingAwayAndCrossing) {
  for (int s = 0; s < kSeasonCount; ++s) {
    for (int n = 1; n <= fld::kFieldsPerSeason; ++n) {
      const fld::FieldData d = LoadField(s, n);
      bool styles[3] = {false, false, false};
      for (int i = 0; i < fld::kMaxTraps; ++i) {
        const fld::TrapRecord& t = d.traps[static_cast<std::size_t>(i)];
        SCOPED_TRACE(Where(s, n, i));
        styles[t.flightStyle] = true;
        if (t.flightStyle == static_cast<int>(fld::FlightStyle::Crossing)) {
          // Across the field, or a springing teal going straight up.
          const float across = std::fabs(t.vx);
          EXPECT_TRUE(across >= 4.0f || (across <= 1.0f && t.vy >= 4.5f)) << t.vx << "," << t.vy;
        }
        if (t.flightStyle != static_cast<int>(fld::FlightStyle::Crossing)) {
          EXPECT_LE(std::fabs(t.vx), 5.0f);
        }
      }
      EXPECT_TRUE(styles[0] && styles[1] && styles[2]) << "season " << s << " field " << n;
    }
  }
}

// Every clay, at any frame rate and with the spread the game gives second
// targets (a unit slower or faster across, up to a unit faster upward, the
// Simultaneous pair's ten pixels lower), rises, peaks inside the picture,
// stays up long enough to shoot and ends by landing or leaving at a side.
TEST(Seasons, EveryFlightStaysInTheWorldLongEnoughToShoot) {
  struct Spread {
    float dvx, dvy, dy;
  };
  const float rates[] = {30, 45, 60, 75, 144, 240};
  for (int s = 0; s < kSeasonCount; ++s) {
    for (int n = 1; n <= fld::kFieldsPerSeason; ++n) {
      const fld::FieldData d = LoadField(s, n);
      for (int i = 0; i < fld::kMaxTraps; ++i) {
        const fld::TrapRecord& t = d.traps[static_cast<std::size_t>(i)];
        SCOPED_TRACE(Where(s, n, i));
        const float dir = t.vx > 0 ? 1.0f : (t.vx < 0 ? -1.0f : 0.0f);
        const Spread spreads[] = {{0, 0, 0},  {-1, 0, 0}, {1, 0, 0},  {0, 1, 0},
                                  {-1, 1, 0}, {1, 1, 0},  {dir, 1, 10}};
        for (float fps : rates) {
          for (const Spread& sp : spreads) {
            const FlightTrace f = TraceClay(t, fps, 500, sp.dvx, sp.dvy, sp.dy);
            SCOPED_TRACE("at " + std::to_string(fps) + " fps, spread " + std::to_string(sp.dvx) +
                         "," + std::to_string(sp.dvy));
            EXPECT_NE(f.end, FlightEnd::OverTop) << "peak " << f.peakY;
            EXPECT_NE(f.end, FlightEnd::StillFlying);
            EXPECT_GE(f.seconds, 1.5f);
            EXPECT_LE(f.seconds, 9.0f);
            EXPECT_LE(f.peakY, static_cast<float>(t.y) + sp.dy - 20) << "it rises first";
          }
        }
        // The trap's own throw peaks well inside the picture and spends
        // most of its flight up in the sky band.
        const FlightTrace base = TraceClay(t, 45, 500);
        EXPECT_GE(base.peakY, 40.0f);
        EXPECT_GE(base.secondsAbove, base.seconds * 0.5f);
        if (base.end == FlightEnd::Landed) {
          EXPECT_GE(base.endX, 0.0f);
          EXPECT_LE(base.endX, static_cast<float>(fld::kWorldWidth));
        }
      }
    }
  }
}

// Nearest distance (sum of channel differences) from a pixel to the sky at
// the top of its own column.
int SkyDistance(const plat::Surface& pic, int x, int y) {
  const plat::Pixel p = pic.Get(x, y);
  int best = 1 << 20;
  for (int sy = 0; sy < 160; sy += 2) {
    const plat::Pixel q = pic.Get(x, sy);
    const int d = std::abs(plat::RedOf(p) - plat::RedOf(q)) + std::abs(plat::GreenOf(p) - plat::GreenOf(q)) +
                  std::abs(plat::BlueOf(p) - plat::BlueOf(q));
    best = std::min(best, d);
  }
  return best;
}

// A Fur and Feather trap in every season, whose rabbit runs on ground the
// picture shows as ground all the way to the edge it rolls out at, for
// long enough to be shot.
TEST(Seasons, EachSeasonHasARabbitRunningOnVisibleGround) {
  for (int s = 0; s < kSeasonCount; ++s) {
    int rabbits = 0;
    for (int n = 1; n <= fld::kFieldsPerSeason; ++n) {
      const fld::FieldData d = LoadField(s, n);
      for (int i = 0; i < fld::kMaxTraps; ++i) {
        const fld::TrapRecord& t = d.traps[static_cast<std::size_t>(i)];
        if (t.trapStyle == 0) continue;
        SCOPED_TRACE(Where(s, n, i));
        ++rabbits;
        ASSERT_NE(t.vx, 0.0f) << "a rabbit that does not roll never leaves";
        EXPECT_GE(RabbitSeconds(t), 1.5f);
        const plat::Surface pic = LoadPicture(s, n);
        ASSERT_FALSE(pic.Empty());
        const int row = static_cast<int>(RabbitGround(t));
        const int step = t.vx > 0 ? 5 : -5;
        int samples = 0, sky = 0;
        std::string where;
        // From just clear of its house's hatch to the edge.
        for (int x = t.x + 3 * step; x >= 0 && x < fld::kWorldWidth; x += step) {
          for (int dy : {2, 6, 10}) {
            ++samples;
            if (SkyDistance(pic, x, row + dy) < 40) {
              ++sky;
              where += " (" + std::to_string(x) + "," + std::to_string(row + dy) + ")";
            }
          }
        }
        EXPECT_GT(samples, 100);
        EXPECT_EQ(sky, 0) << "of " << samples << " samples along the run:" << where;
      }
    }
    EXPECT_GE(rabbits, 1) << "season " << s;
  }
}

// Every launch point has its trap house or hide painted under it: the dark
// throwing hatch shows within a few pixels of where the clay appears.
TEST(Seasons, EveryTrapHasAHouseAtItsLaunchPoint) {
  for (int s = 0; s < kSeasonCount; ++s) {
    for (int n = 1; n <= fld::kFieldsPerSeason; ++n) {
      const fld::FieldData d = LoadField(s, n);
      const plat::Surface pic = LoadPicture(s, n);
      ASSERT_FALSE(pic.Empty());
      for (int i = 0; i < fld::kMaxTraps; ++i) {
        const fld::TrapRecord& t = d.traps[static_cast<std::size_t>(i)];
        SCOPED_TRACE(Where(s, n, i));
        int darkest = 255 * 3;
        for (int y = t.y - 8; y < t.y + 34; ++y) {
          for (int x = t.x - 30; x < t.x + 46; ++x) {
            const plat::Pixel p = pic.Get(x, y);
            darkest = std::min(darkest, plat::RedOf(p) + plat::GreenOf(p) + plat::BlueOf(p));
          }
        }
        EXPECT_LT(darkest, 90);
      }
    }
  }
}

}  // namespace
}  // namespace art::season
