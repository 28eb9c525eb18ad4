// A run of the shipped game folder on the headless backend: a private copy of game/ as the working
// folder, the game's own start-up, main loop passes with held keys, and lookups of the loaded map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ENV.h"
#include "tests/support/engine_test.h"

namespace playthrough {

// What one main loop pass did, read from the headless log (which is cleared after each pass so
// that a long run does not keep every draw).
struct PassResult {
  int32_t ticksAtStart = 0;  // the clock as the pass began
  bool killSoundPlayed = false;
  bool killSoundAudible = false;
  int32_t glyphDraws = 0;         // quads of the bitmap font displayed (score line, hearts, cards)
  int32_t glyphDrawsBlended = 0;  // of those, drawn in a blend pair other than the plain (5, 6)
  int32_t additiveDraws = 0;      // quads displayed in an additive pair (shots, sparks)
};

// Live platform handles of one type next to the ones the engine's records hold.
struct HandleTally {
  int32_t live = 0;
  int32_t owned = 0;
};
struct HandleReport {
  HandleTally sprites, quads, sounds;
  int32_t files = 0, folders = 0;
  // The live ones of the engine-wide screen grab slots (mirror, smoothing and bloom,
  // picture-in-picture), which outlast a map switch until their step runs again.
  int32_t grabSprites = 0, grabQuads = 0;
};

class GameSession : public test_support::EngineTest {
 protected:
  // Seed of the headless random generator: every run of the route is the same run.
  static constexpr uint32_t kRandomSeed = 20240;

  void SetUp() override { freshBackend(); }
  // The headless backend reset, its random generator seeded.
  static void freshBackend();

  // Copies game/ into the emptied game folder, makes it the working folder and starts the engine
  // as the game's entry point does (start-up and the first keyboard examination).
  void startGame();
  // The two halves of startGame, for tests that change the copy before the start.
  void copyGame();
  void startCopiedGame();

  // One main loop pass, and what it did.
  PassResult pass();
  // Passes until the map switch to `map` has run (currentMap == map) or `limit` passes are done;
  // true when the map was reached.
  bool passUntilMap(int32_t map, int32_t limit);

  static void holdKey(int32_t scanCode, bool down);
  // Holds Left Alt + Left Control + `scanCode` for one pass, then releases `scanCode` alone for
  // the pass that sees the release (the map step keys); Alt and Control stay held.
  void pressWithAltControl(int32_t scanCode);

  static WorldTile& tile(int32_t n) { return engine.tiles[static_cast<size_t>(n)]; }
  static WorldTile& player() { return tile(engine.playerTileIndex); }
  // Tile numbers whose map name (worldFTileName) is `name`, in ascending x order of their
  // position at the time of the call.
  static std::vector<int32_t> tilesNamed(const std::string& name);
  // ID cards the player carries.
  static int32_t cardsCarried();

  // Live handles of every type and, for sprites, quad sprites and sounds, how many of them the
  // engine's records (tiles, frame sets, font, screen effects, level and kill sound) hold.
  static HandleReport handleReport();
};

}  // namespace playthrough
