// A map switch with a three-minute Ogg Vorbis level sound on the SDL backend: the sound decoded
// whole at the switch (as short sounds are) against streamed from its file; time and resident
// memory. Run under a display: source scripts/xvfb.sh; start_xvfb; ./bench_level_sound
// For resident memory compare the two modes in processes of their own:
//   ./bench_level_sound --benchmark_filter='mode:0'   and   --benchmark_filter='mode:1'
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/sdl/engine_on_screen.h"
#include "content/IO.h"
#include "core/ENV.h"
#include "platform/platform.h"
#include "tests/support/sdl/sdl_inspection.h"
#include "tests/unit/platform/codecs/codec_fixtures.h"

namespace {

constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 360;
constexpr int32_t kFirstMap = 7;
constexpr int32_t kSecondMap = 8;
constexpr int kSoundSeconds = 180;
constexpr int kSoundRate = 44100;
constexpr int kSoundChannels = 2;
constexpr int32_t kNeverStream = 1 << 30;

enum Mode : int64_t { kDecodedWhole, kStreamed };
const char* const kModeNames[] = {"decoded whole at the switch", "streamed from the file"};

const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                     ("quorvel-bench-level-sound-" + std::to_string(getpid()));

void writeText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Two one-tile maps that share a three-minute level sound, so every switch loads it anew.
void writeContent() {
  const codec_test::Bytes ogg = codec_test::encodeOggVorbis(
      codec_test::sineTone(kSoundSeconds * kSoundRate, kSoundChannels, kSoundRate, 330.0, 9000),
      kSoundChannels, kSoundRate);
  std::filesystem::create_directories(folder / "snd");
  for (int32_t map : {kFirstMap, kSecondMap}) {
    codec_test::writeFile((folder / "snd" / ("#L" + std::to_string(map) + ".ogg")).string(), ogg);
    writeText(folder / "maps" / std::to_string(map) / "0",
              "0\r\n0\r\nTILE\r\nFLOOR\r\n\r\n0\r\n0\r\n32\r\n32\r\n0\r\nENGINETILEINFOEND\r\n");
  }
  writeText(folder / "gfx" / "FLOOR.dll", "worldFTileIsActive\r\n1\r\n");
}

bool started = false;

bool startOnce() {
  if (started) return true;
  writeContent();
  if (!platform::startSoundLayer() ||
      !bench_sdl::startEngineOnScreen("QUORVEL level sound benchmark", kScreenWidth, kScreenHeight,
                                      folder)) {
    return false;
  }
  engine.GFXCODEC = ".png";
  engine.SOUNDCODEC = ".ogg";
  started = true;
  return true;
}

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1.0e6;
}

void switchTo(int32_t map) {
  engine.nextMap = map;
  switchMap();
}

void benchSwitch(benchmark::State& state) {
  const auto mode = static_cast<Mode>(state.range(0));
  if (!startOnce()) {
    state.SkipWithError("no screen or no sound layer: run under a display");
    return;
  }
  platform::sdl::setStreamSeconds(mode == kStreamed ? 5 : kNeverStream);
  switchTo(kFirstMap);
  bool first = false;
  for (auto _ : state) {
    switchTo(first ? kFirstMap : kSecondMap);
    first = !first;
  }
  if (engine.levelSound == kNoLevelSound ||
      platform::sdl::soundStreams(engine.levelSound) != (mode == kStreamed)) {
    state.SkipWithError("the level sound did not load as asked");
    return;
  }
  state.counters["rss_MB"] = residentMegabytes();
  state.SetLabel(kModeNames[mode]);
}

BENCHMARK(benchSwitch)
    ->Arg(kDecodedWhole)
    ->Arg(kStreamed)
    ->ArgName("mode")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // No sound card needed, and none heard: the mixer runs on SDL's silent driver.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (started) platform::shutdownAll();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
