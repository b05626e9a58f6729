// The field display's per-frame work against a plain copy of the same
// 640 x 320 pixels (the baseline): composing the drawing with every mark,
// whole and zoomed (the zoomed one against the whole one), and a preview
// step with its dots.
#include <benchmark/benchmark.h>

#include "editor/display_view.h"
#include "editor/field_display.h"
#include "editor/field_editor.h"
#include "formats/field_file.h"

namespace {

editor::DisplayMarks FullMarks() {
  editor::DisplayMarks m;
  for (int i = 0; i < 4; ++i) {
    editor::TrapMarks& t = m.traps[i];
    const float p = 40.0f + 40 * i;
    t.markerShown = t.vectorShown = t.groundShown = true;
    t.markerLeft = t.markerTop = p - 5;
    t.vector = {p, p, p + 100, p - 100};
    t.groundY = 276;
  }
  m.area.shown = true;
  m.area.left = m.area.top = -60;
  return m;
}

void BM_CopyDisplayBaseline(benchmark::State& state) {
  plat::Surface from(editor::kDisplayWidth, editor::kDisplayHeight, plat::Rgb(60, 120, 40));
  plat::Surface to(editor::kDisplayWidth, editor::kDisplayHeight);
  for (auto _ : state) {
    plat::BlitCopy(to, 0, 0, from, plat::Rect{0, 0, editor::kDisplayWidth, editor::kDisplayHeight});
    benchmark::DoNotOptimize(to.Data());
  }
}
BENCHMARK(BM_CopyDisplayBaseline);

void BM_ComposeDisplay(benchmark::State& state) {
  editor::FieldDisplay display;
  plat::Surface picture(1600, 800, plat::Rgb(60, 120, 40));
  display.SetPicture(picture);
  const editor::DisplayMarks marks = FullMarks();
  plat::Surface out(editor::kDisplayWidth, editor::kDisplayHeight);
  for (auto _ : state) {
    display.Compose(marks, out);
    benchmark::DoNotOptimize(out.Data());
  }
}
BENCHMARK(BM_ComposeDisplay);

// The same marks over part of the world-size drawing, scaled: arg 1 is the
// zoom level (2: 1.6x, shrinking; 6: 4x, growing).
void BM_ComposeDisplayZoomed(benchmark::State& state) {
  editor::FieldDisplay display;
  plat::Surface picture(1600, 800, plat::Rgb(60, 120, 40));
  display.SetPicture(picture);
  const editor::DisplayMarks marks = FullMarks();
  editor::DisplayView view;
  editor::ZoomAt(view, static_cast<int>(state.range(0)), 200.5f, 100.5f);
  plat::Surface out(editor::kDisplayWidth, editor::kDisplayHeight);
  for (auto _ : state) {
    display.Compose(marks, view, out);
    benchmark::DoNotOptimize(out.Data());
  }
}
BENCHMARK(BM_ComposeDisplayZoomed)->Arg(2)->Arg(6);

// A whole flight of the default trap 1, step and dots, without the yields.
void BM_PreviewFlight(benchmark::State& state) {
  editor::FieldDisplay display;
  const fld::TrapRecord t = fld::DefaultField(1).traps[3];
  long steps = 0;
  for (auto _ : state) {
    editor::PreviewState p;
    p.x = t.x, p.y = t.y, p.vx = t.vx, p.vy = t.vy, p.gravity = 0.1f, p.drag = -0.02f;
    p.flying = true;
    while (p.flying) {
      editor::PreviewStep(p, t);
      display.DrawDot(p.x, p.y, editor::kTrapColors[3]);
      ++steps;
    }
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PreviewFlight);

}  // namespace
