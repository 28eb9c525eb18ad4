// The shipped game played headless: the opening screens by their timer, the title's start button,
// the scripted route through the three levels (every card, every door, every exit) and the
// player who only holds Right and Space, with the platform handles and the warnings file checked.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/headless/control.h"
#include "platform/input.h"
#include "platform/system.h"
#include "tests/game/game_session.h"
#include "tests/game/route.h"
#include "world/thegame.h"

namespace playthrough {
namespace {

// Milliseconds the test adds to the clock after each pass on the opening screens, on top of the
// frame's own sleep, so that their timer runs out in a few dozen passes.
constexpr int32_t kScreenPassExtraMs = 48;
// Passes the opening screens may take at most.
constexpr int32_t kLevelPassLimit = 4000;
// Milliseconds added to the clock after each pass on a level, on top of the frame's own sleep,
// so that a pass lasts what a frame of the real game at about 60 frames a second lasts and the
// timers of the content (shots, sparks, animation) run as a player sees them.
constexpr int32_t kLevelPassExtraMs = 15;
// Passes one move of the route may take at most (about 40 seconds of play).
constexpr int32_t kMovePassLimit = 2400;
// Passes the player holds Right and Space on each level (about a minute of play).
constexpr int32_t kHoldRightPasses = 3600;
// Design pixels per layout cell.
constexpr float kCellPixels = 32.0f;
// Passes allowed for a map switch the test has asked for.
constexpr int32_t kSwitchPassLimit = 4;
constexpr int32_t kNever = -1;

constexpr int32_t kSecondLevelMap = 1;
constexpr int32_t kLastLevelMap = 2;

// What happened on one level of the route, by pass number within the level (kNever: not seen).
struct DoorRecord {
  int32_t openedAt = kNever;    // its collision was switched off
  int32_t cardsBeforeOpen = 0;  // ID cards carried just before it opened
  int32_t cardsAfterOpen = 0;   // and just after
  int32_t passedAt = kNever;    // once open, the player's left edge was beyond its right edge
};
struct LevelRecord {
  int32_t killedAt = kNever;  // the first screen's guard zombie went dormant
  int32_t guardHpMax = 0;
  int32_t scoreGain = 0;  // score change of the player in the pass of the kill
  bool killSoundPlayed = false;
  bool killSoundAudible = false;
  std::vector<int32_t> cardTakenAt;  // per ID card, left to right
  std::vector<DoorRecord> doors;     // per security door, left to right
  int32_t finalRoomAt = kNever;      // through the last door, the player came level with the plaque
  int32_t passes = 0;                // passes the level took
  int32_t passesWithShotsAndText = 0;  // passes that drew additive quads and the font
  int32_t textDrawsBlended = 0;        // font quads drawn in another pair than the plain one
  int32_t shotsChecked = 0;            // shots fired along the guard's way, or as he stood
  int32_t shotsOffCentre = 0;          // of those, not level with his middle across their way
};

// The tiles a level's record watches.
struct LevelWatch {
  int32_t map = 0;
  int32_t guard = 0;  // the zombie that meets the player on the first screen
  std::vector<int32_t> cards, doors, plaques, bullets;
  int32_t wall = 0;  // a wall tile: how far it moved is the scroll
};

// A shot that has just left the guard can be compared with him when it flies along one axis and he
// did not step across that axis in the pass (a shot fired as he turns flies the way he faced and
// leaves where his middle was before his step).
bool shotComparable(const WorldTile& shot, const WorldTile& guard) {
  const bool alongH = shot.worldFTileMoveH != 0.0f, alongV = shot.worldFTileMoveV != 0.0f;
  if (alongH == alongV) return false;
  return alongH ? guard.worldFTileMoveV == 0.0f : guard.worldFTileMoveH == 0.0f;
}

// Whether such a shot is level with the guard's middle across its way (it has flown on along its
// way in the same pass).
bool shotLeavesTheMiddle(const WorldTile& shot, const WorldTile& guard) {
  constexpr float kTolerance = 0.5f;
  const bool acrossIsY = shot.worldFTileMoveH != 0.0f;
  const float shotMiddle = acrossIsY ? shot.worldFTileMapY + shot.worldFTileHeight / 2
                                     : shot.worldFTileMapX + shot.worldFTileWidth / 2;
  const float guardMiddle = acrossIsY ? guard.worldFTileMapY + guard.worldFTileHeight / 2
                                      : guard.worldFTileMapX + guard.worldFTileWidth / 2;
  return std::abs(shotMiddle - guardMiddle) <= kTolerance;
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PlayThrough : public GameSession {
 protected:
  // From start-up through the opening screens (the clock helped along) and the title into level 0.
  void enterFirstLevel() {
    startGame();
    for (int32_t n = 0; n < kLevelPassLimit && engine.currentMap != kTitleMap; ++n) {
      pass();
      headless::advanceTicks(kScreenPassExtraMs);
    }
    ASSERT_EQ(engine.currentMap, kTitleMap);
    holdKey(platform::kKeySpace, true);
    ASSERT_TRUE(passUntilMap(kFirstLevelMap, kSwitchPassLimit));
    holdKey(platform::kKeySpace, false);
  }

  // The player's top-left corner in cells of the level's layout. Walls never move but with the
  // view, so a wall's distance from where it was loaded is the scroll.
  static float layoutCell(const LevelRoute& route, int32_t wall, bool vertical) {
    const WorldTile& w = tile(wall);
    const WorldTile& p = player();
    const float scroll =
        vertical ? w.worldFTileMapY - w.worldFTileStartY : w.worldFTileMapX - w.worldFTileStartX;
    const float moved = vertical ? p.worldFTileMapY - scroll - p.worldFTileStartY
                                 : p.worldFTileMapX - scroll - p.worldFTileStartX;
    const float cell = kCellPixels * (vertical ? engine.scalerY : engine.scalerX);
    return (vertical ? route.startRow : route.startCol) + moved / cell;
  }

  static bool moveDone(const LevelRoute& route, int32_t wall, const Move& move) {
    switch (move.step) {
      case Step::kRight:
        return layoutCell(route, wall, false) >= move.to;
      case Step::kLeft:
        return layoutCell(route, wall, false) <= move.to;
      case Step::kDown:
        return layoutCell(route, wall, true) >= move.to;
      case Step::kUp:
        return layoutCell(route, wall, true) <= move.to;
      case Step::kNone:
        break;
    }
    return true;
  }

  static void holdMoveKeys(const Move& move) {
    holdKey(platform::kKeyRight, move.step == Step::kRight);
    holdKey(platform::kKeyLeft, move.step == Step::kLeft);
    holdKey(platform::kKeyUp, move.step == Step::kUp);
    holdKey(platform::kKeyDown, move.step == Step::kDown);
    holdKey(platform::kKeySpace, move.fire);
  }

  static void releaseMoveKeys() { holdMoveKeys({Step::kNone, 0, false}); }

  // One pass of play on a level, recording the route's events.
  void playPass(const LevelWatch& watch, int32_t n, LevelRecord* record) {
    const int32_t scoreBefore = player().worldFTileScore;
    const bool guardActive = tile(watch.guard).worldFTileIsActive != 0;
    const int32_t cardsBefore = cardsCarried();
    std::vector<bool> bulletWasActive;
    for (int32_t b : watch.bullets) bulletWasActive.push_back(tile(b).worldFTileIsActive != 0);
    const PassResult result = pass();
    headless::advanceTicks(kLevelPassExtraMs);
    if (engine.currentMap != watch.map) return;
    for (size_t b = 0; b < watch.bullets.size(); ++b) {
      if (bulletWasActive[b] || tile(watch.bullets[b]).worldFTileIsActive == 0) continue;
      const WorldTile& shot = tile(watch.bullets[b]);
      if (!shotComparable(shot, player())) continue;
      ++record->shotsChecked;
      if (!shotLeavesTheMiddle(shot, player())) ++record->shotsOffCentre;
    }
    if (result.additiveDraws > 0 && result.glyphDraws > 0) ++record->passesWithShotsAndText;
    record->textDrawsBlended += result.glyphDrawsBlended;
    if (guardActive && tile(watch.guard).worldFTileIsActive == 0) {
      record->killedAt = n;
      record->scoreGain = player().worldFTileScore - scoreBefore;
      record->killSoundPlayed = result.killSoundPlayed;
      record->killSoundAudible = result.killSoundAudible;
    }
    for (size_t c = 0; c < watch.cards.size(); ++c) {
      if (record->cardTakenAt[c] == kNever && tile(watch.cards[c]).worldFTileIsActive == 0) {
        record->cardTakenAt[c] = n;
      }
    }
    for (size_t d = 0; d < watch.doors.size(); ++d) {
      noteDoor(watch.doors[d], n, cardsBefore, &record->doors[d]);
    }
    // The last room lies behind the last door.
    if (!watch.plaques.empty() && record->finalRoomAt == kNever && !record->doors.empty() &&
        record->doors.back().passedAt != kNever &&
        player().worldFTileMapX >= tile(watch.plaques.front()).worldFTileMapX) {
      record->finalRoomAt = n;
    }
  }

  static LevelWatch watchLevel() {
    LevelWatch watch;
    watch.map = engine.currentMap;
    const std::vector<int32_t> guards = tilesNamed("ZOMBIE_GUARD");
    watch.guard = guards.empty() ? 0 : guards.front();
    watch.cards = tilesNamed("IDCARD");
    watch.doors = tilesNamed("SECUDOOR");
    watch.plaques = tilesNamed("FINALPLAQUE");
    watch.bullets = tilesNamed("DEFAULTBULLET");
    watch.wall = tilesNamed("BLOCK").front();
    return watch;
  }

  static LevelRecord emptyRecord(const LevelWatch& watch) {
    LevelRecord record;
    record.guardHpMax = tile(watch.guard).hpMax;
    record.cardTakenAt.assign(watch.cards.size(), kNever);
    record.doors.assign(watch.doors.size(), DoorRecord{});
    return record;
  }

  // Plays the level's moves in order; each must end within its pass limit. The route ends when
  // the map changes or, on the last level, when the last move is done.
  LevelRecord followRoute(const LevelRoute& route) {
    const LevelWatch watch = watchLevel();
    LevelRecord record = emptyRecord(watch);
    int32_t n = 0;
    for (size_t m = 0; m < route.moves.size() && engine.currentMap == watch.map; ++m) {
      const Move& move = route.moves[m];
      holdMoveKeys(move);
      int32_t waited = 0;
      while (engine.currentMap == watch.map && !moveDone(route, watch.wall, move)) {
        if (waited == kMovePassLimit) {
          ADD_FAILURE() << "map " << watch.map << ", move " << m << " not done; player at cell ("
                        << layoutCell(route, watch.wall, false) << ", "
                        << layoutCell(route, watch.wall, true) << ")";
          releaseMoveKeys();
          return record;
        }
        playPass(watch, n++, &record);
        ++waited;
      }
      if (engine.currentMap != watch.map) {
        EXPECT_EQ(m + 1, route.moves.size()) << "the map changed before the route's last move";
      }
    }
    releaseMoveKeys();
    record.passes = n;
    return record;
  }

  static void noteDoor(int32_t door, int32_t n, int32_t cardsBefore, DoorRecord* record) {
    const WorldTile& d = tile(door);
    if (record->openedAt == kNever && d.worldFTileCollision == 0) {
      record->openedAt = n;
      record->cardsBeforeOpen = cardsBefore;
      record->cardsAfterOpen = cardsCarried();
    }
    if (record->openedAt != kNever && record->passedAt == kNever &&
        player().worldFTileMapX >= d.worldFTileMapX + d.worldFTileWidth) {
      record->passedAt = n;
    }
  }

  // Every live sprite, quad sprite and sound is held by a record of the engine, and no file or
  // folder stays open between passes.
  static void expectHandlesOwned(const std::string& when) {
    SCOPED_TRACE(when);
    const HandleReport r = handleReport();
    EXPECT_EQ(r.sprites.live, r.sprites.owned);
    EXPECT_EQ(r.quads.live, r.quads.owned);
    EXPECT_EQ(r.sounds.live, r.sounds.owned);
    EXPECT_EQ(r.files, 0);
    EXPECT_EQ(r.folders, 0);
  }

  // The door was opened with a card in hand, which it used up, and the player went through it.
  static void expectDoorUsed(const DoorRecord& door) {
    EXPECT_NE(door.openedAt, kNever);
    EXPECT_GE(door.cardsBeforeOpen, 1);
    EXPECT_EQ(door.cardsAfterOpen, door.cardsBeforeOpen - 1);
    EXPECT_NE(door.passedAt, kNever);
    EXPECT_GT(door.passedAt, door.openedAt);
  }

  static void expectGuardKilled(const LevelRecord& level) {
    ASSERT_NE(level.killedAt, kNever);
    EXPECT_GT(level.guardHpMax, 0);
    EXPECT_EQ(level.scoreGain, level.guardHpMax);
    EXPECT_TRUE(level.killSoundPlayed);
    EXPECT_TRUE(level.killSoundAudible);
  }
};

TEST_F(PlayThrough, OpeningScreensStepToTheTitleByTheirTimerAndSpaceStartsTheGame) {
  startGame();
  pass();
  ASSERT_EQ(engine.currentMap, kLastTextScreenMap);
  ASSERT_GT(engine.SCRSWITCHMS, 0);
  std::vector<int32_t> shown = {engine.currentMap};
  for (int32_t n = 0; n < kLevelPassLimit && engine.currentMap != kTitleMap; ++n) {
    const int32_t screen = engine.currentMap;
    const int32_t deadline = engine.lastScreenSwitchTick + engine.SCRSWITCHMS;
    const PassResult result = pass();
    headless::advanceTicks(kScreenPassExtraMs);
    if (engine.nextMap == screen) {
      // The timer steps on the first pass whose clock is past the deadline, never earlier.
      ASSERT_LE(result.ticksAtStart, deadline) << screen;
      continue;
    }
    EXPECT_GT(result.ticksAtStart, deadline) << screen;
    ASSERT_TRUE(passUntilMap(engine.nextMap, kSwitchPassLimit));
    shown.push_back(engine.currentMap);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{kLastTextScreenMap, kSecondTextScreenMap,
                                         kFirstTextScreenMap, kTitleMap}));

  // The title waits for the start button however long it stays.
  const int32_t waitUntil = platform::ticks() + 2 * engine.SCRSWITCHMS;
  while (platform::ticks() < waitUntil) {
    pass();
    headless::advanceTicks(kScreenPassExtraMs);
    ASSERT_EQ(engine.nextMap, kTitleMap);
  }
  holdKey(platform::kKeySpace, true);
  pass();
  EXPECT_EQ(engine.nextMap, kFirstLevelMap);
  pass();
  EXPECT_EQ(engine.currentMap, kFirstLevelMap);
  EXPECT_EQ(player().worldFTileName, "PLAYER");
  EXPECT_NE(player().worldFTilePlayerID, 0);
}

TEST_F(PlayThrough, ScriptedRouteTakesEveryCardOpensEveryDoorAndReachesTheLastRoom) {
  enterFirstLevel();
  expectHandlesOwned("level 0 entered");
  const std::vector<LevelRoute>& route = scriptedRoute();
  ASSERT_EQ(route.size(), 3u);
  for (const LevelRoute& level : route) {
    SCOPED_TRACE(level.map);
    ASSERT_EQ(engine.currentMap, level.map);
    const LevelRecord record = followRoute(level);
    std::printf("map %d: route of %d passes, %.1f s of play\n", level.map, record.passes,
                record.passes * (engine.multitaskConfigured + kLevelPassExtraMs) / 1000.0);
    expectGuardKilled(record);
    // The score line, hearts and card icons keep their colours while shots are in flight.
    EXPECT_GT(record.passesWithShotsAndText, 0);
    EXPECT_EQ(record.textDrawsBlended, 0);
    EXPECT_GT(record.shotsChecked, 0);
    EXPECT_EQ(record.shotsOffCentre, 0) << "of " << record.shotsChecked << " shots";
    ASSERT_FALSE(record.doors.empty());
    ASSERT_GE(record.cardTakenAt.size(), record.doors.size());
    for (size_t c = 0; c < record.cardTakenAt.size(); ++c) {
      EXPECT_NE(record.cardTakenAt[c], kNever) << "card " << c << " was not taken";
    }
    for (size_t d = 0; d < record.doors.size(); ++d) {
      SCOPED_TRACE(d);
      expectDoorUsed(record.doors[d]);
    }
    if (level.map == kLastLevelMap) {
      EXPECT_NE(record.finalRoomAt, kNever) << "the final room was not reached";
      EXPECT_GT(record.finalRoomAt, record.doors.back().passedAt);
      EXPECT_EQ(engine.currentMap, kLastLevelMap);
    } else {
      EXPECT_EQ(engine.currentMap, level.map + 1) << "the exit did not lead on";
    }
    expectHandlesOwned("after map " + std::to_string(level.map));
    if (HasFatalFailure()) return;
  }

  // The configured path is relative to the game folder, with backslash separators.
  std::string warnings = engine.WARNINGS;
  std::replace(warnings.begin(), warnings.end(), '\\', '/');
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(fileText(root() / warnings), "");
}

// A player who only holds Right and fires reaches no exit: each level's way out is its door, and
// its card lies off that line.
TEST_F(PlayThrough, HoldingRightAndSpaceReachesNoExit) {
  enterFirstLevel();
  for (int32_t map : {kFirstLevelMap, kSecondLevelMap, kLastLevelMap}) {
    SCOPED_TRACE(map);
    while (engine.currentMap < map) pressWithAltControl(platform::kKeyPageUp);
    holdKey(platform::kKeyLeftAlt, false);
    holdKey(platform::kKeyLeftControl, false);
    ASSERT_EQ(engine.currentMap, map);
    const LevelWatch watch = watchLevel();
    LevelRecord record = emptyRecord(watch);
    holdKey(platform::kKeyRight, true);
    holdKey(platform::kKeySpace, true);
    for (int32_t n = 0; n < kHoldRightPasses && engine.currentMap == map; ++n) {
      playPass(watch, n, &record);
    }
    releaseMoveKeys();
    EXPECT_EQ(engine.currentMap, map) << "holding Right left the level";
    for (const DoorRecord& door : record.doors) EXPECT_EQ(door.openedAt, kNever);
    EXPECT_EQ(record.finalRoomAt, kNever);
    EXPECT_NE(record.killedAt, kNever) << "the first screen's zombie stands in the way";
  }
}

TEST_F(PlayThrough, LevelsEnteredAgainHoldTheSameHandles) {
  enterFirstLevel();
  // Up to the last level, back to the first and up again with the map step keys; each entry is
  // measured in the pass of its switch.
  const int32_t steps[] = {platform::kKeyPageUp,   platform::kKeyPageUp,  platform::kKeyPageDown,
                           platform::kKeyPageDown, platform::kKeyPageUp,  platform::kKeyPageUp,
                           platform::kKeyPageDown, platform::kKeyPageDown};
  std::map<int32_t, std::vector<int32_t>> spritesOfMap, quadsOfMap;
  const auto measure = [&] {
    const HandleReport r = handleReport();
    spritesOfMap[engine.currentMap].push_back(r.sprites.live - r.grabSprites);
    quadsOfMap[engine.currentMap].push_back(r.quads.live - r.grabQuads);
    expectHandlesOwned("map " + std::to_string(engine.currentMap));
  };
  measure();
  for (int32_t key : steps) {
    const int32_t from = engine.currentMap;
    pressWithAltControl(key);
    ASSERT_NE(engine.currentMap, from);
    measure();
  }
  holdKey(platform::kKeyLeftAlt, false);
  holdKey(platform::kKeyLeftControl, false);
  for (int32_t map : {kFirstLevelMap, kSecondLevelMap, kLastLevelMap}) {
    SCOPED_TRACE(map);
    const std::vector<int32_t>& sprites = spritesOfMap[map];
    const std::vector<int32_t>& quads = quadsOfMap[map];
    ASSERT_GE(sprites.size(), 2u);
    for (size_t entry = 1; entry < sprites.size(); ++entry) {
      EXPECT_EQ(sprites[entry], sprites.front());
      EXPECT_EQ(quads[entry], quads.front());
    }
  }
}

}  // namespace
}  // namespace playthrough
