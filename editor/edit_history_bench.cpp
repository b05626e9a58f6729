// Undoing and redoing 1000 steps in the editor (each shows the field as it
// was: the copy back, the trap's controls, the title) against copying the
// field 1000 times (the baseline).
#include <benchmark/benchmark.h>

#include "editor/field_editor_test_access.h"
#include "platform/headless.h"

namespace {

constexpr int kSteps = 1000;

fld::FieldData BenchField() {
  fld::FieldData f = fld::DefaultField(1);
  f.caption = "Field 1 - Meadow by the old mill, with rabbits";  // longer than a short string
  return f;
}

void BM_CopyField1000Baseline(benchmark::State& state) {
  const fld::FieldData from = BenchField();
  fld::FieldData to;
  for (auto _ : state) {
    for (int i = 0; i < kSteps; ++i) {
      to = from;
      benchmark::DoNotOptimize(to);
      benchmark::ClobberMemory();
    }
  }
}
BENCHMARK(BM_CopyField1000Baseline);

void BM_UndoRedo1000(benchmark::State& state) {
  plat::HeadlessPlatform platform;
  editor::TestFieldEditor ed(platform);
  ed.fieldNumber = 1;
  ed.field = BenchField();
  ed.caption = ed.field.caption;
  ed.ResetHistory();
  for (int i = 0; i < kSteps; ++i) {
    ed.optTrap_Click(i % fld::kMaxTraps);
    ed.optFlight_Click((ed.field.traps[ed.activeTrap].flightStyle + 1) % 3);
  }
  if (ed.History().Size() != kSteps + 1) state.SkipWithError("not one step per edit");
  for (auto _ : state) {
    for (int i = 0; i < kSteps; ++i) ed.mnuUndo_Click();
    for (int i = 0; i < kSteps; ++i) ed.mnuRedo_Click();
    benchmark::DoNotOptimize(ed.field);
  }
  state.counters["bytes/state"] = sizeof(editor::FieldSnapshot);
}
BENCHMARK(BM_UndoRedo1000);

}  // namespace
