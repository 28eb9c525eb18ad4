// Static sprites through the engine on the SDL backend beside a plain SDL program drawing the same
// sprites in the same run: 1,000, 5,000 and 20,000 16 x 16 sprites of eight images on a 1280 x 720
// screen, vertical sync and the 60 Hz pacing off, both on the same render driver. The engine's
// frame is the world draw step and the flip (its update step and the sleep after the frame are no
// drawing); the plain program draws one geometry batch into a target texture, copies it into its
// window and presents, as the engine's screen does. The two take turns of a few frames each, so
// that both see the same machine load, and the counters give each one's median frame and their
// ratio. Run under a display: source scripts/xvfb.sh; start_xvfb; ./bench_sprites (on a shared
// machine add --benchmark_repetitions=5 and read the medians). Instructions of the two frames:
// valgrind --tool=callgrind --toggle-collect='*engineFrame*' --toggle-collect='*plainFrame*'
// ./bench_sprites --benchmark_filter=sprites:1000 (both run the same number of frames).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/sdl/engine_on_screen.h"
#include "content/IO.h"
#include "core/ENV.h"
#include "platform/platform.h"
#include "tests/support/sdl/sdl_inspection.h"
#include "tools/media/media.h"
#include "world/DDD_NODE.h"
#include "world/FWORLD.h"

namespace {

constexpr int32_t kScreenWidth = 1280;
constexpr int32_t kScreenHeight = 720;
constexpr int32_t kSpriteSide = 16;
constexpr int32_t kKinds = 8;
constexpr int32_t kBytesPerPixel = 4;

enum Program : int64_t { kEngine, kPlainSdl };
const char* const kProgramNames[] = {"engine: world draw step and flip",
                                     "plain SDL: one geometry batch, copy, present"};

const std::filesystem::path folder =
    std::filesystem::temp_directory_path() / ("quorvel-bench-sprites-" + std::to_string(getpid()));

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The RGBA pixels of image `kind`: a solid colour of its own with a clear one-pixel rim.
std::vector<uint8_t> kindPixels(int32_t kind) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kSpriteSide) * kSpriteSide * kBytesPerPixel);
  for (int32_t y = 0; y < kSpriteSide; ++y) {
    for (int32_t x = 0; x < kSpriteSide; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * kSpriteSide + x) * kBytesPerPixel];
      const bool rim = x == 0 || y == 0 || x == kSpriteSide - 1 || y == kSpriteSide - 1;
      p[0] = static_cast<uint8_t>(40 + kind * 25);
      p[1] = static_cast<uint8_t>(200 - kind * 20);
      p[2] = static_cast<uint8_t>(90 + kind * 10);
      p[3] = rim ? 0 : 255;
    }
  }
  return rgba;
}

void writeKind(int32_t kind) {
  media::Picture picture;
  picture.width = kSpriteSide;
  picture.height = kSpriteSide;
  picture.rgba = kindPixels(kind);
  const std::string name = "KIND" + std::to_string(kind);
  media::writeFile((folder / "gfx" / (name + ".tga")).string(), media::encodeTga(picture));
  writeBytes(folder / "gfx" / (name + ".dll"), "worldFTileIsActive\r\n1\r\n");
}

struct Placed {
  int32_t kind, x, y;
};

// The same sprites for both programs: kinds in turn, places from a fixed seed.
std::vector<Placed> placements(int32_t count) {
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int32_t> across(0, kScreenWidth - kSpriteSide);
  std::uniform_int_distribution<int32_t> down(0, kScreenHeight - kSpriteSide);
  std::vector<Placed> placed;
  for (int32_t i = 0; i < count; ++i) placed.push_back({i % kKinds, across(random), down(random)});
  return placed;
}

void writeMap(int32_t map, const std::vector<Placed>& placed) {
  std::string text = "0\r\n0\r\n";
  for (const Placed& p : placed) {
    text += "TILE\r\nKIND" + std::to_string(p.kind) + "\r\n\r\n" + std::to_string(p.x) + "\r\n" +
            std::to_string(p.y) + "\r\n16\r\n16\r\n0\r\n";
  }
  writeBytes(folder / "maps" / std::to_string(map) / "0", text + "ENGINETILEINFOEND\r\n");
}

// The engine's and the plain program's windows have the same size and place on the display;
// the one not being measured waits out of sight, so that each presents to a window nothing covers
// (the X server copies only the visible part of a window).
constexpr int32_t kOutOfSight = 4 * kScreenWidth;

// Frames of one program timed in a row, and rounds of them; the first frame after a program
// comes back in sight is not timed.
constexpr int32_t kFramesPerTurn = 8;

bool engineStarted = false;

bool startEngine() {
  for (int32_t kind = 0; kind < kKinds; ++kind) writeKind(kind);
  if (!bench_sdl::startEngineOnScreen("QUORVEL sprite benchmark", kScreenWidth, kScreenHeight,
                                      folder)) {
    return false;
  }
  engine.GFXCODEC = ".tga";
  engineStarted = true;
  return true;
}

// Loads a map of `count` sprites; false when not every tile got its graphics.
bool loadEngineSprites(int32_t count) {
  // An ordinary level: the title and text screens (maps 1000 on) draw texts of their own.
  const int32_t map = count / 1000;
  writeMap(map, placements(count));
  engine.nextMap = map;
  switchMap();
  updateWorld();  // every tile is on screen: the streaming step loads its graphics
  int32_t loaded = 0;
  for (int32_t i = 0; i <= engine.tileCount; ++i) loaded += engine.tiles[i].worldFTileGfxLoaded;
  return loaded == count;
}

__attribute__((noinline)) void engineFrame() {
  platform::beginBatch();
  drawWorld();
  platform::endBatch();
  platform::flipScreen();
}

// The plain program: a window and renderer of its own on the same render driver, one texture with
// the eight images side by side, a target texture of the screen's size.
struct Plain {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* sheet = nullptr;
  SDL_Texture* target = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

Plain plain;

int renderDriverIndex(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == name) return i;
  }
  return -1;
}

std::string rendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "";
}

// The driver's name, and the name of the OpenGL implementation of the context last drawn with.
std::string describeRenderer(const std::string& driver) {
  std::string text = driver;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  if (getString != nullptr && SDL_GL_GetCurrentContext() != nullptr) {
    const unsigned char* gl = getString(kGlRenderer);
    if (gl != nullptr) text += std::string(" on ") + reinterpret_cast<const char*>(gl);
  }
  return text;
}

bool startPlain(const std::string& driver) {
  plain.window = SDL_CreateWindow("plain SDL sprites", kOutOfSight, 0, kScreenWidth + 1,
                                  kScreenHeight + 1, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (plain.window == nullptr) return false;
  plain.renderer = SDL_CreateRenderer(plain.window, renderDriverIndex(driver.c_str()),
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (plain.renderer == nullptr) return false;
  plain.sheet = SDL_CreateTexture(plain.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  kSpriteSide * kKinds, kSpriteSide);
  plain.target = SDL_CreateTexture(plain.renderer, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
  if (plain.sheet == nullptr || plain.target == nullptr) return false;
  for (int32_t kind = 0; kind < kKinds; ++kind) {
    const SDL_Rect cell{kind * kSpriteSide, 0, kSpriteSide, kSpriteSide};
    SDL_UpdateTexture(plain.sheet, &cell, kindPixels(kind).data(), kSpriteSide * kBytesPerPixel);
  }
  SDL_SetTextureBlendMode(plain.sheet, SDL_BLENDMODE_BLEND);
  // The copy into the window replaces its pixels, as the engine's screen copy does.
  SDL_SetTextureBlendMode(plain.target, SDL_BLENDMODE_NONE);
  return true;
}

void buildPlainSprites(int32_t count) {
  plain.vertices.clear();
  plain.indices.clear();
  const float cellWidth = 1.0f / kKinds;
  for (const Placed& p : placements(count)) {
    const int first = static_cast<int>(plain.vertices.size());
    const float left = static_cast<float>(p.kind) * cellWidth;
    const std::array<std::array<float, 4>, 4> corners = {
        {{0, 0, left, 0},
         {kSpriteSide, 0, left + cellWidth, 0},
         {kSpriteSide, kSpriteSide, left + cellWidth, 1},
         {0, kSpriteSide, left, 1}}};
    for (const auto& c : corners) {
      plain.vertices.push_back(
          SDL_Vertex{SDL_FPoint{static_cast<float>(p.x) + c[0], static_cast<float>(p.y) + c[1]},
                     SDL_Color{255, 255, 255, 255}, SDL_FPoint{c[2], c[3]}});
    }
    for (int corner : {0, 1, 2, 0, 2, 3}) plain.indices.push_back(first + corner);
  }
}

__attribute__((noinline)) void plainFrame() {
  SDL_SetRenderTarget(plain.renderer, plain.target);
  SDL_RenderGeometry(plain.renderer, plain.sheet, plain.vertices.data(),
                     static_cast<int>(plain.vertices.size()), plain.indices.data(),
                     static_cast<int>(plain.indices.size()));
  SDL_SetRenderTarget(plain.renderer, nullptr);
  const SDL_Rect whole{0, 0, kScreenWidth + 1, kScreenHeight + 1};
  SDL_RenderCopy(plain.renderer, plain.target, nullptr, &whole);
  SDL_RenderPresent(plain.renderer);
}

void showEngine(bool shown) { platform::moveWindow(engine.gameWindow, shown ? 0 : kOutOfSight, 0); }

void showPlain(bool shown) { SDL_SetWindowPosition(plain.window, shown ? 0 : kOutOfSight, 0); }

// The processor time of this thread so far: the drawing thread's own work, without the renderer's
// worker threads or the display server.
double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Per-frame milliseconds of one program: wall clock, and the processor time of the drawing thread.
struct FrameTimes {
  std::vector<double> wallMs;
  std::vector<double> cpuMs;
};

// One program's turn: in sight, one frame untimed, then kFramesPerTurn timed; out of sight again.
// Returns the seconds of the timed frames.
double takeTurn(void (*show)(bool), void (*frame)(), FrameTimes* times) {
  using Clock = std::chrono::steady_clock;
  show(true);
  frame();
  double seconds = 0.0;
  for (int32_t i = 0; i < kFramesPerTurn; ++i) {
    const double cpuStart = threadCpuSeconds();
    const Clock::time_point start = Clock::now();
    frame();
    const std::chrono::duration<double> took = Clock::now() - start;
    times->cpuMs.push_back((threadCpuSeconds() - cpuStart) * 1000.0);
    seconds += took.count();
    times->wallMs.push_back(took.count() * 1000.0);
  }
  show(false);
  return seconds;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

std::vector<double> lastTurn(const std::vector<double>& frames) {
  const size_t turn = std::min(frames.size(), static_cast<size_t>(kFramesPerTurn));
  return std::vector<double>(frames.end() - static_cast<std::ptrdiff_t>(turn), frames.end());
}

// Each round (iteration) gives both programs a turn, the first turn going to each in alternation,
// so both see the same machine load; the iteration time is the mean of the round's timed frames.
// Counters: the median frame of each program; the ratio, the median over the rounds of the two
// programs' median frames in the round divided (a load that changes from round to round drops out);
// the median processor time of the drawing thread in a frame of each; and the engine's geometry
// calls a frame (the plain program makes one).
void benchSprites(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  if (!engineStarted || plain.renderer == nullptr) {
    state.SkipWithError("no screen: run under a display");
    return;
  }
  static int32_t loadedCount = 0;  // repetitions keep the map loaded
  if (loadedCount != count) {
    loadedCount = 0;
    if (!loadEngineSprites(count)) {
      state.SkipWithError("not every tile has its graphics");
      return;
    }
    loadedCount = count;
  }
  buildPlainSprites(count);
  FrameTimes engineTimes;
  FrameTimes plainTimes;
  std::vector<double> roundRatios;
  const int64_t drawCallsBefore = platform::sdl::graphicsCounts().quadDrawCalls;
  bool engineFirst = true;
  for (auto _ : state) {
    double seconds = 0.0;
    if (engineFirst) seconds += takeTurn(showEngine, engineFrame, &engineTimes);
    seconds += takeTurn(showPlain, plainFrame, &plainTimes);
    if (!engineFirst) seconds += takeTurn(showEngine, engineFrame, &engineTimes);
    engineFirst = !engineFirst;
    state.SetIterationTime(seconds / (2 * kFramesPerTurn));
    const double plainRound = median(lastTurn(plainTimes.wallMs));
    if (plainRound > 0.0) roundRatios.push_back(median(lastTurn(engineTimes.wallMs)) / plainRound);
  }
  const double engineMedian = median(engineTimes.wallMs);
  const double plainMedian = median(plainTimes.wallMs);
  state.counters["engine_ms"] = engineMedian;
  state.counters["plain_ms"] = plainMedian;
  state.counters["ratio"] = median(roundRatios);
  state.counters["engine_cpu_ms"] = median(engineTimes.cpuMs);
  state.counters["plain_cpu_ms"] = median(plainTimes.cpuMs);
  // Every turn has one untimed frame besides the timed ones.
  const double engineFrames =
      static_cast<double>(engineTimes.wallMs.size()) * (kFramesPerTurn + 1) / kFramesPerTurn;
  state.counters["engine_draw_calls"] =
      static_cast<double>(platform::sdl::graphicsCounts().quadDrawCalls - drawCallsBefore) /
      engineFrames;
}

// Rounds for several seconds of frames at each count: enough for a stable median ratio.
BENCHMARK(benchSprites)
    ->Arg(1000)
    ->Iterations(60)
    ->ArgName("sprites")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(benchSprites)
    ->Arg(5000)
    ->Iterations(40)
    ->ArgName("sprites")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(benchSprites)
    ->Arg(20000)
    ->Iterations(30)
    ->ArgName("sprites")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  // The bare drawing cost: no vertical sync for either program, no 60 Hz cap for the engine.
  setenv("SDL_RENDER_VSYNC", "0", 1);
  benchmark::Initialize(&argc, argv);
  platform::sdl::setFramePacing(false);
  if (startEngine()) {
    engineFrame();
    benchmark::AddCustomContext("engine renderer", describeRenderer(platform::sdl::rendererName()));
    if (startPlain(platform::sdl::rendererName())) {
      showEngine(false);
      plainFrame();
      benchmark::AddCustomContext("plain renderer", describeRenderer(rendererName(plain.renderer)));
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (plain.renderer != nullptr) SDL_DestroyRenderer(plain.renderer);
  if (plain.window != nullptr) SDL_DestroyWindow(plain.window);
  if (engineStarted) platform::shutdownAll();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
