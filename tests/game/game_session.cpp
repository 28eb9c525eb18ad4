// The headless run of the shipped game folder: set-up, passes, lookups and the handle tally.
#include "tests/game/game_session.h"

#include <algorithm>
#include <set>

#include "core/basevars.h"
#include "core/main_loop.h"
#include "platform/headless/control.h"
#include "platform/input.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace playthrough {

namespace {

// Files a developer's own run of the game may have left in game/CORE; the copy starts without them.
constexpr const char* kRunOutputs[] = {"session.log", "warnings.log"};

// Adds all slots of the five sprite and five quad sets, empty ones included; countValid drops
// those that are no valid handle.
void addFrameSets(const TileFrameSets& sets, std::set<int32_t>* sprites, std::set<int32_t>* quads) {
  const int32_t* spriteSets[] = {sets.worldFTileAnimSprite, sets.worldFTileAnimSpriteR,
                                 sets.worldFTileAnimSpriteL, sets.worldFTileAnimSpriteU,
                                 sets.worldFTileAnimSpriteD};
  const int32_t* quadSets[] = {sets.worldFTileAnimFrame, sets.worldFTileAnimFrameR,
                               sets.worldFTileAnimFrameL, sets.worldFTileAnimFrameU,
                               sets.worldFTileAnimFrameD};
  for (const int32_t* set : spriteSets) sprites->insert(set, set + kFrameSlots);
  for (const int32_t* set : quadSets) quads->insert(set, set + kFrameSlots);
}

// Handles come in a set, so one shared by several tiles or frames counts once, as it does among
// the live handles.
template <typename Valid>
int32_t countValid(const std::set<int32_t>& handles, Valid valid) {
  return static_cast<int32_t>(std::count_if(handles.begin(), handles.end(), valid));
}

}  // namespace

void GameSession::freshBackend() {
  headless::resetHeadless();
  // Seeding comes after the reset, so the generator starts from the fixed seed whatever the reset
  // left in it.
  headless::seedRandom(kRandomSeed);
}

void GameSession::startGame() {
  copyGame();
  startCopiedGame();
}

void GameSession::copyGame() {
  clear();
  copyFrom(std::filesystem::path(QUORVEL_SOURCE_DIR) / "game");
  // Removed before the engine starts, so that text found in these files later comes from this run.
  for (const char* output : kRunOutputs) remove(std::string("CORE/") + output);
  enter();
}

void GameSession::startCopiedGame() {
  startEngine();
  // A failed assertion leaves only this function: the keyboard is not examined, but the calling
  // test runs on unless it checks for fatal failures.
  ASSERT_NE(engine.screenOpen, 0);
  platform::examineKeyboard();
}

PassResult GameSession::pass() {
  PassResult result;
  // Read before the pass, which may move the clock itself; the screen timer test compares this
  // value with its deadline.
  result.ticksAtStart = platform::ticks();
  headless::clearLog();
  // The qualifier matters: a plain pass() would call this method again without end.
  test_support::pass();
  std::set<int32_t> glyphQuads;
  for (const FontGlyph& glyph : engine.fontGlyphs) {
    // Glyphs without a quad hold 0, which must not enter the set or log entries with handle 0
    // would count as text.
    if (glyph.quad != 0) glyphQuads.insert(glyph.quad);
  }
  for (const headless::LogEntry& e : headless::logOf(headless::LogKind::kDisplay)) {
    const bool plain = e.blendSrc == platform::kBlendSourceAlpha &&
                       e.blendDst == platform::kBlendInverseSourceAlpha;
    // The tallies overlap on purpose: a glyph drawn with kBlendOne as its destination adds one to
    // glyphDraws, glyphDrawsBlended and additiveDraws alike.
    if (glyphQuads.count(e.handle) != 0) {
      ++result.glyphDraws;
      if (!plain) ++result.glyphDrawsBlended;
    }
    if (e.blendDst == platform::kBlendOne) ++result.additiveDraws;
  }
  for (const headless::LogEntry& e : headless::logEntries()) {
    if (e.kind != headless::LogKind::kSound || e.soundAction != headless::SoundAction::kPlay ||
        e.handle != kPlingSound) {
      continue;
    }
    result.killSoundPlayed = true;
    // One audible play is enough, even when a later play in the same pass is silent.
    result.killSoundAudible = result.killSoundAudible || e.audible;
  }
  headless::clearLog();
  return result;
}

bool GameSession::passUntilMap(int32_t map, int32_t limit) {
  // The map is tested before each pass, so being there already costs no pass, and arriving on the
  // very last allowed pass still returns true.
  for (int32_t n = 0; n < limit && engine.currentMap != map; ++n) pass();
  return engine.currentMap == map;
}

void GameSession::holdKey(int32_t scanCode, bool down) { headless::setKeyDown(scanCode, down); }

void GameSession::pressWithAltControl(int32_t scanCode) {
  holdKey(platform::kKeyLeftAlt, true);
  holdKey(platform::kKeyLeftControl, true);
  holdKey(scanCode, true);
  pass();
  holdKey(scanCode, false);
  // Without this pass, a second call with the same key would press it again before any pass had
  // seen it up.
  pass();
}

std::vector<int32_t> GameSession::tilesNamed(const std::string& name) {
  std::vector<int32_t> found;
  // The bound is inclusive: with a tileCount of 3, slots 0 to 3 are searched.
  for (int32_t i = 0; i <= engine.tileCount; ++i) {
    if (tile(i).worldFTileName == name) found.push_back(i);
  }
  // Callers rely on this order, taking the front as the leftmost guard and the back as the last
  // door. Tiles with equal x come in no fixed order.
  std::sort(found.begin(), found.end(),
            [](int32_t a, int32_t b) { return tile(a).worldFTileMapX < tile(b).worldFTileMapX; });
  return found;
}

int32_t GameSession::cardsCarried() {
  const std::vector<std::string>& inventory = player().worldFTileInventory;
  return static_cast<int32_t>(std::count(inventory.begin(), inventory.end(), "IDCARD"));
}

// Gathers the handles held by the engine's records and sets the valid ones against the backend's
// live count. With 12 live sprites and 11 distinct valid ones in the records, one sprite is held
// by no record.
HandleReport GameSession::handleReport() {
  const std::set<int32_t> grabSprites = {engine.mirrorSprite, engine.effectSprite,
                                         engine.pipSprite};
  const std::set<int32_t> grabQuads = {engine.mirrorQuad, engine.effectQuad, engine.pipQuad};
  std::set<int32_t> sprites = grabSprites;
  std::set<int32_t> quads = grabQuads;
  const std::set<int32_t> sounds = {engine.levelSound, kPlingSound};
  for (const FontGlyph& glyph : engine.fontGlyphs) {
    sprites.insert(glyph.sprite);
    quads.insert(glyph.quad);
  }
  // Walks the whole tile array, not just the slots up to tileCount, so a handle left in an unused
  // slot still counts as owned.
  for (const WorldTile& t : engine.tiles) {
    sprites.insert(t.worldFTileSprite);
    quads.insert(t.worldFTileQuadSprite);
    for (const TileFrameSets& sets : t.frameSets) addFrameSets(sets, &sprites, &quads);
  }
  using headless::HandleType;
  HandleReport report;
  report.sprites = {headless::liveCount(HandleType::kSprite),
                    countValid(sprites, platform::spriteValid)};
  report.quads = {headless::liveCount(HandleType::kQuad), countValid(quads, platform::quadValid)};
  report.sounds = {headless::liveCount(HandleType::kSound),
                   countValid(sounds, platform::soundValid)};
  // These are also part of the owned totals above. The separate count lets a test subtract them
  // when comparing two entries of a map: 40 live sprites with 2 grabs leave 38.
  report.grabSprites = countValid(grabSprites, platform::spriteValid);
  report.grabQuads = countValid(grabQuads, platform::quadValid);
  report.files = headless::liveCount(HandleType::kFile);
  report.folders = headless::liveCount(HandleType::kFolder);
  return report;
}

}  // namespace playthrough
