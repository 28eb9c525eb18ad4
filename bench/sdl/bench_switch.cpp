// The switch to the generated map of 20,000 tiles on the SDL backend, with the engine's own window
// and screen open, windowed (where a window drag can happen) and full screen. The map loader runs
// the global input step once per map line, so this measures what that step costs on the real
// backend; compare with BM_SwitchMap20000Tiles of bench_content (the headless backend).
// Run under a display: source scripts/xvfb.sh; start_xvfb; ./bench_switch
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/stress/stress_content.h"
#include "content/IO.h"
#include "core/ENV.h"
#include "core/basevars.h"
#include "platform/system.h"

namespace {

// FULLSCREEN values: half the desktop in a titled window, and a borderless full-screen window.
constexpr float kWindowedFraction = 0.5f;
constexpr float kFullScreen = 1.0f;

enum Mode : int64_t { kWindowed, kFullScreenMode };

void startEngine(Mode mode) {
  initEngineState();
  platform::registerDecoders();
  engine.FULLSCREEN = mode == kWindowed ? kWindowedFraction : kFullScreen;
  engine.SOURCEWIDTH = stress::kScreenWidth;
  engine.SOURCEHEIGHT = stress::kScreenHeight;
  engine.TEXTSMOOTH = 1;
  initPlatform();
  openScreen();
  stress::useStressContent();
}

void BM_SwitchMap20000TilesSdl(benchmark::State& state) {
  const Mode mode = static_cast<Mode>(state.range(0));
  state.SetLabel(mode == kWindowed ? "windowed" : "full screen");
  startEngine(mode);
  if (engine.screenOpen == 0) {
    state.SkipWithError("no screen: run under a display");
    return;
  }
  for (auto _ : state) {
    engine.currentMap = stress::kViewMap;  // any other map, so the switch loads the big one again
    engine.nextMap = stress::kBigMap;
    switchMap();
    benchmark::DoNotOptimize(engine.tiles.data());
  }
  state.counters["tiles"] = engine.tileCount + 1;
  state.counters["per_tile_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * (engine.tileCount + 1),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  platform::shutdownAll();
}
BENCHMARK(BM_SwitchMap20000TilesSdl)
    ->Arg(kWindowed)
    ->Arg(kFullScreenMode)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
