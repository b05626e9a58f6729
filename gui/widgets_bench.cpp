// Composing a screen full of widgets (the options screen's kind: picture
// toggles, scroll bars, two drop-down lists, a label and a text box) against
// composing the same layer with no controls on it. The widgets should add
// little to the layer's own copy, and nothing they draw allocates.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "platform/headless.h"
#include "gui/widgets.h"

namespace {

struct WidgetScreen {
  plat::HeadlessPlatform platform;
  plat::Screen screen{platform};
  plat::Layer layer{"picOptions", 640, 480};
  plat::Surface frame{1024, 768};
  plat::Surface plain{22, 22, plat::Rgb(230, 220, 190)}, pressed{22, 22, plat::Rgb(200, 40, 40)};
  std::array<plat::Toggle, 24> toggles;
  plat::ScrollBar choke{plat::ScrollBar::Orientation::Vertical};
  plat::ScrollBar gun{plat::ScrollBar::Orientation::Horizontal};
  plat::Label gunLabel;
  plat::ComboBox season, player;
  plat::TextBox name;

  explicit WidgetScreen(bool withControls) {
    layer.visible = true;
    layer.Canvas().Fill(plat::Rgb(240, 232, 210));
    screen.AddLayer(layer);
    screen.Center(layer);
    if (!withControls) return;
    for (std::size_t i = 0; i < toggles.size(); ++i) {
      toggles[i].rect = {50 + static_cast<int>(i / 8) * 180, 60 + static_cast<int>(i % 8) * 22, 22, 22};
      toggles[i].plainPicture = &plain;
      toggles[i].pressedPicture = &pressed;
      toggles[i].SetValue(static_cast<int>(i % 2));
      layer.Add(toggles[i]);
    }
    choke.rect = {244, 198, 17, 31};
    gun.rect = {248, 274, 33, 17};
    gunLabel.rect = {284, 274, 31, 17};
    gunLabel.SetCaption("8");
    season.rect = {42, 368, 159, 21};
    season.AddItem("High Summer");
    season.SetListIndex(0);
    player.rect = {226, 368, 193, 21};
    player.AddItem("Annie Oakley");
    player.SetListIndex(0);
    name.rect = {10, 420, 245, 21};
    name.SetText("Annie Oakley");
    for (plat::Control* c : std::initializer_list<plat::Control*>{&choke, &gun, &gunLabel, &name, &season, &player})
      layer.Add(*c);
  }
};

void Compose(benchmark::State& state, bool withControls) {
  auto s = std::make_unique<WidgetScreen>(withControls);
  s->screen.OnPaint(s->frame);  // text runs are made once, at the first paint
  for (auto _ : state) {
    s->screen.OnPaint(s->frame);
    benchmark::DoNotOptimize(s->frame.Data());
    benchmark::ClobberMemory();
  }
}

void BM_ComposeOptionsWidgets(benchmark::State& state) { Compose(state, true); }
BENCHMARK(BM_ComposeOptionsWidgets);

// The baseline: the window cleared and the bare layer copied.
void BM_ComposeBareLayer(benchmark::State& state) { Compose(state, false); }
BENCHMARK(BM_ComposeBareLayer);

}  // namespace
