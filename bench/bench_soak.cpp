// Soak of the headless engine over the demo game: 1,000,000 main loop passes through the title,
// the text screens and the three levels, with resident memory and the heap in use sampled after a
// warm-up and at the end. Fails when resident memory grew by more than 1 MB, or, under
// AddressSanitizer (whose quarantine of freed blocks fills resident memory by a few hundred MB
// before it levels off), when the heap in use did.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator statistics (its runtime exports them; GCC ships no header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" size_t __sanitizer_get_heap_size();
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/ENV.h"
#include "core/main_loop.h"
#include "platform/headless/control.h"
#include "platform/input.h"

namespace {

constexpr uint32_t kRandomSeed = 20240;
// Every map of the demo in turn; each stays for this many passes.
constexpr int32_t kMaps[] = {1000, 1001, 1002, 1003, 0, 1, 2};
constexpr int64_t kPassesPerMap = 5000;
constexpr int64_t kWarmUpPasses = 100000;  // or a quarter of a shorter run
constexpr int64_t kReportEvery = 100000;
constexpr int64_t kAllowedGrowthKb = 1024;

int64_t residentKb() {
  std::ifstream statm("/proc/self/statm");
  int64_t pages = 0;
  int64_t resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds from malloc now, and what the allocator took from the system for it:
// growth of the first is a leak or a growing container, growth of only the second the allocator
// (under AddressSanitizer, freed blocks waiting in its quarantine count as the allocator's).
struct HeapUse {
  int64_t inUseKb = 0;
  int64_t mappedKb = 0;
};

HeapUse heapUse() {
  constexpr int64_t kKb = 1024;
#if defined(__SANITIZE_ADDRESS__)
  return {static_cast<int64_t>(__sanitizer_get_current_allocated_bytes()) / kKb,
          static_cast<int64_t>(__sanitizer_get_heap_size()) / kKb};
#else
  const struct mallinfo2 info = mallinfo2();
  return {static_cast<int64_t>(info.uordblks + info.hblkhd) / kKb,
          static_cast<int64_t>(info.arena + info.hblkhd) / kKb};
#endif
}

std::filesystem::path copyGame() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-soak-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  const std::filesystem::path folder = pattern;
  std::filesystem::copy(std::filesystem::path(QUORVEL_SOURCE_DIR) / "game", folder,
                        std::filesystem::copy_options::recursive);
  return folder;
}

// QUORVEL_SOAK_PASSES shortens (or lengthens) the run, for instance under a sanitizer.
int64_t passCount(int64_t standard) {
  const char* given = std::getenv("QUORVEL_SOAK_PASSES");
  return given != nullptr && std::atoll(given) > 0 ? std::atoll(given) : standard;
}

void soak(benchmark::State& state) {
  const int64_t passes = passCount(state.range(0));
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path folder = copyGame();
  std::filesystem::current_path(folder);
  headless::resetHeadless();
  headless::seedRandom(kRandomSeed);
  startEngine();
  platform::examineKeyboard();
  int64_t warmKb = 0;
  int64_t endKb = 0;
  HeapUse warmHeap;
  HeapUse endHeap;
  for (auto _ : state) {
    for (int64_t n = 0; n < passes; ++n) {
      if (n % kPassesPerMap == 0) {
        engine.nextMap = kMaps[(n / kPassesPerMap) % std::size(kMaps)];
      }
      // The player holds fire, so shots spawn, hit and expire all the time.
      headless::setKeyDown(platform::kKeySpace, (n / 50) % 2 == 0);
      runMainLoopPass();
      // The log records every draw for tests to read; a soak has no reader for it.
      headless::clearLog();
      if (n + 1 == std::min(kWarmUpPasses, passes / 4)) {
        warmKb = residentKb();
        warmHeap = heapUse();
      }
      if ((n + 1) % std::max<int64_t>(1, std::min(kReportEvery, passes / 10)) == 0) {
        const HeapUse heap = heapUse();
        std::fprintf(stderr, "passes %lld: resident %lld kB, heap in use %lld kB of %lld kB\n",
                     static_cast<long long>(n + 1), static_cast<long long>(residentKb()),
                     static_cast<long long>(heap.inUseKb), static_cast<long long>(heap.mappedKb));
      }
    }
    endKb = residentKb();
    endHeap = heapUse();
  }
  state.counters["warm_kB"] = static_cast<double>(warmKb);
  state.counters["end_kB"] = static_cast<double>(endKb);
  state.counters["growth_kB"] = static_cast<double>(endKb - warmKb);
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_kB"] = static_cast<double>(usage.ru_maxrss);  // Linux counts it in kB
  state.counters["heap_growth_kB"] = static_cast<double>(endHeap.inUseKb - warmHeap.inUseKb);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
#if defined(__SANITIZE_ADDRESS__)
  const bool grew = endHeap.inUseKb - warmHeap.inUseKb > kAllowedGrowthKb;
#else
  const bool grew = endKb - warmKb > kAllowedGrowthKb;
#endif
  if (warmKb > 0 && grew) state.SkipWithError("memory grew");
}

BENCHMARK(soak)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
