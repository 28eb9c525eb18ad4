// Static sprites through the engine on the SDL backend beside a plain SDL program drawing the same
// sprites in the same run: 1,000, 5,000 and 20,000 16 x 16 sprites of eight images on a 1280 x 720
// screen, vertical sync and the 60 Hz pacing off. The engine's frame is the world draw step and the
// flip (its update step and the sleep after the frame are no drawing); the plain program draws one
// geometry batch into a target texture, copies it into its window and presents, as the engine's
// screen does. Run under a display: source scripts/xvfb.sh; start_xvfb; ./bench_sprites
// (on a shared machine add --benchmark_repetitions=5 and read the medians).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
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
  std::string bytes(18, '\0');
  bytes[2] = 2;
  bytes[12] = static_cast<char>(kSpriteSide);
  bytes[14] = static_cast<char>(kSpriteSide);
  bytes[16] = 32;
  bytes[17] = 0x28;  // top-left origin, 8 alpha bits
  const std::vector<uint8_t> rgba = kindPixels(kind);
  for (size_t i = 0; i < rgba.size(); i += kBytesPerPixel) {
    bytes += static_cast<char>(rgba[i + 2]);
    bytes += static_cast<char>(rgba[i + 1]);
    bytes += static_cast<char>(rgba[i]);
    bytes += static_cast<char>(rgba[i + 3]);
  }
  const std::string name = "KIND" + std::to_string(kind);
  writeBytes(folder / "gfx" / (name + ".tga"), bytes);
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

bool engineStarted = false;

bool startEngineOnce() {
  if (engineStarted) return true;
  for (int32_t kind = 0; kind < kKinds; ++kind) writeKind(kind);
  if (!bench_sdl::startEngineOnScreen("QUORVEL sprite benchmark", kScreenWidth, kScreenHeight,
                                      folder)) {
    return false;
  }
  engine.GFXCODEC = ".tga";
  engineStarted = true;
  return true;
}

void engineFrame() {
  platform::beginBatch();
  drawWorld();
  platform::endBatch();
  platform::flipScreen();
}

void benchEngine(benchmark::State& state, int32_t count) {
  if (!startEngineOnce()) {
    state.SkipWithError("no screen: run under a display");
    return;
  }
  writeMap(count, placements(count));
  engine.nextMap = count;
  switchMap();
  updateWorld();  // every tile is on screen: the streaming step loads its graphics
  int32_t loaded = 0;
  for (int32_t i = 0; i <= engine.tileCount; ++i) loaded += engine.tiles[i].worldFTileGfxLoaded;
  if (loaded != count) {
    state.SkipWithError("not every tile has its graphics");
    return;
  }
  engineFrame();
  for (auto _ : state) engineFrame();
}

// The plain program: a window and renderer of its own, one texture with the eight images side by
// side, a target texture of the screen's size.
struct Plain {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* sheet = nullptr;
  SDL_Texture* target = nullptr;
};

Plain plain;

bool startPlainOnce() {
  if (plain.renderer != nullptr) return true;
  plain.window =
      SDL_CreateWindow("plain SDL sprites", 0, 0, kScreenWidth + 1, kScreenHeight + 1, 0);
  if (plain.window == nullptr) return false;
  plain.renderer =
      SDL_CreateRenderer(plain.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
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
  return true;
}

void plainFrame(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
  SDL_SetRenderTarget(plain.renderer, plain.target);
  SDL_RenderGeometry(plain.renderer, plain.sheet, vertices.data(),
                     static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  SDL_SetRenderTarget(plain.renderer, nullptr);
  const SDL_Rect whole{0, 0, kScreenWidth + 1, kScreenHeight + 1};
  SDL_RenderCopy(plain.renderer, plain.target, nullptr, &whole);
  SDL_RenderPresent(plain.renderer);
}

void benchPlain(benchmark::State& state, int32_t count) {
  if (!startPlainOnce()) {
    state.SkipWithError("no plain SDL window: run under a display");
    return;
  }
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  const float cellWidth = 1.0f / kKinds;
  for (const Placed& p : placements(count)) {
    const int first = static_cast<int>(vertices.size());
    const float left = static_cast<float>(p.kind) * cellWidth;
    const std::array<std::array<float, 4>, 4> corners = {
        {{0, 0, left, 0},
         {kSpriteSide, 0, left + cellWidth, 0},
         {kSpriteSide, kSpriteSide, left + cellWidth, 1},
         {0, kSpriteSide, left, 1}}};
    for (const auto& c : corners) {
      vertices.push_back(
          SDL_Vertex{SDL_FPoint{static_cast<float>(p.x) + c[0], static_cast<float>(p.y) + c[1]},
                     SDL_Color{255, 255, 255, 255}, SDL_FPoint{c[2], c[3]}});
    }
    for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
  }
  plainFrame(vertices, indices);
  for (auto _ : state) plainFrame(vertices, indices);
}

void benchSprites(benchmark::State& state) {
  const auto program = static_cast<Program>(state.range(0));
  const auto count = static_cast<int32_t>(state.range(1));
  if (program == kEngine) {
    benchEngine(state, count);
  } else {
    benchPlain(state, count);
  }
  state.SetLabel(kProgramNames[program]);
}

// Engine and plain program take turns for each count, so both see the same machine load.
BENCHMARK(benchSprites)
    ->ArgsProduct({{kEngine, kPlainSdl}, {1000, 5000, 20000}})
    ->ArgNames({"program", "sprites"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  // The bare drawing cost: no vertical sync for either program, no 60 Hz cap for the engine.
  setenv("SDL_RENDER_VSYNC", "0", 1);
  benchmark::Initialize(&argc, argv);
  platform::sdl::setFramePacing(false);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (plain.renderer != nullptr) SDL_DestroyRenderer(plain.renderer);
  if (plain.window != nullptr) SDL_DestroyWindow(plain.window);
  if (engineStarted) platform::shutdownAll();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
