// Field layouts: the open meadow.
#include "art/season_scene.h"

namespace art::season {

using namespace land;

void PaintMeadow(Scene& s) {
  const float h = s.horizon;
  const bool winter = s.p.winter;
  PaintBackdrop(s, h - 60, h - 26, 6);
  const Profile ground = Ridge(1600, h + 2, 2.5f, 90, s.seed + 10, 3);
  PaintGround(s.c, s.p, s.l, ground, h, 820, !winter, s.seed + 11);
  // Woods along the far edge of the meadow, with gaps between them.
  PaintBelt(s, ground, 0, 560, 46, 0.16f, s.seed + 12, winter);
  PaintBelt(s, ground, 720, 1120, 38, 0.2f, s.seed + 13, winter);
  PaintBelt(s, ground, 1290, 1600, 52, 0.14f, s.seed + 14, winter);
  PaintCovers(s, 0, 470);
  PaintTrack(s.c, s.p, 640, 905, 478, h, 150, s.seed + 24);
  // A hedge across the middle distance, broken by a gateway.
  PaintHedge(s.c, s.p, s.l, Line(0, 506, 820, 470), 18, 0, 760, 0.12f, s.seed + 15);
  PaintHedge(s.c, s.p, s.l, Line(1000, 478, 1600, 516), 18, 960, 1600, 0.12f, s.seed + 16);
  PaintFence(s.c, s.p, s.l, 868, 476, 950, 478, 9, 1, 5);
  // Two hedgerow oaks standing clear.
  std::vector<Tree> oaks;
  Tree t;
  t.kind = winter ? TreeKind::BareOak : TreeKind::Broadleaf;
  t.x = 1240;
  t.base = 500;
  t.height = 130;
  t.width = winter ? 110 : 120;
  t.seed = s.seed + 17;
  oaks.push_back(t);
  t.x = 610;
  t.base = 488;
  t.height = 96;
  t.width = 86;
  t.seed = s.seed + 18;
  oaks.push_back(t);
  PaintTreeShadows(s.c, s.p, s.l, oaks);
  PaintTrees(s.c, s.p, s.l, oaks);
  PaintCovers(s, 470, 560);
  // Bales left from the hay cut, clear of the rabbit's run.
  PaintBale(s.c, s.p, s.l, 520, 560, 10, s.seed + 19);
  PaintBale(s.c, s.p, s.l, 556, 566, 11, s.seed + 20);
  PaintBale(s.c, s.p, s.l, 1010, 522, 7, s.seed + 25);
  PaintBale(s.c, s.p, s.l, 1048, 530, 8, s.seed + 26);
  PaintBale(s.c, s.p, s.l, 1100, 541, 9, s.seed + 21);
  PaintBale(s.c, s.p, s.l, 300, 700, 26, s.seed + 22);
  PaintCovers(s, 560, 800);
  PaintTufts(s.c, s.p, s.l, 0, 1600, 640, 800, 700, s.seed + 23);
  PaintHazeBand(s.c, s.p, h, 22, 0.12f);
}

}  // namespace art::season
