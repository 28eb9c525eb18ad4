// The SDL backend's tick count against the system clock it stands for: the object pass reads the
// tick count two or three times per tile, so its cost is paid tens of thousands of times a frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/system.h"

namespace {

void BM_TickCount(benchmark::State& state) {
  platform::ticks();
  for (auto _ : state) benchmark::DoNotOptimize(platform::ticks());
}
BENCHMARK(BM_TickCount);

void BM_SystemClock(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SDL_GetTicks64());
}
BENCHMARK(BM_SystemClock);

}  // namespace

BENCHMARK_MAIN();
