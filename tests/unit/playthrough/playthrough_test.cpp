// The shipped game played headless: the opening screens by their timer, the title's start button,
// and the route through the three levels holding Right and Space, with the platform handles and the
// warnings file checked on the way.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/headless/control.h"
#include "platform/input.h"
#include "platform/system.h"
#include "tests/unit/playthrough/game_session.h"
#include "world/thegame.h"

namespace playthrough {
namespace {

// Milliseconds the test adds to the clock after each pass on the opening screens, on top of the
// frame's own sleep, so that their timer runs out in a few dozen passes.
constexpr int32_t kScreenPassExtraMs = 48;
// Milliseconds added after each pass on a level, so that a pass takes about as long as a frame of
// a 60 Hz display: the player's figure turns to the way it walks by the animation timer, and with
// only the frame's own sleep it would walk for many passes facing the way it came in.
constexpr int32_t kLevelPassExtraMs = 14;
// Passes a level may take at most on the route (it takes about a thousand).
constexpr int32_t kLevelPassLimit = 4000;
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
  int32_t passedAt = kNever;    // the player's left edge was beyond its right edge
};
struct LevelRecord {
  int32_t killedAt = kNever;  // the street's guard zombie went dormant
  int32_t guardHpMax = 0;
  int32_t scoreGain = 0;  // score change of the player in the pass of the kill
  bool killSoundPlayed = false;
  bool killSoundAudible = false;
  std::vector<int32_t> cardTakenAt;  // per ID card, left to right
  std::vector<DoorRecord> doors;     // per security door, left to right
  int32_t finalRoomAt = kNever;      // the player came level with the final plaque
};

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

  // Runs passes on the current level until the map changes, the player reaches the final room
  // (on the last level) or the pass limit, recording the route's events.
  LevelRecord playLevel() {
    const int32_t level = engine.currentMap;
    LevelRecord record;
    const std::vector<int32_t> guards = tilesNamed("ZOMBIE_GUARD");
    const std::vector<int32_t> cards = tilesNamed("IDCARD");
    const std::vector<int32_t> doors = tilesNamed("SECUDOOR");
    const std::vector<int32_t> plaques = tilesNamed("FINALPLAQUE");
    if (guards.empty()) return record;
    const int32_t guard = guards.front();
    record.guardHpMax = tile(guard).hpMax;
    record.cardTakenAt.assign(cards.size(), kNever);
    record.doors.assign(doors.size(), DoorRecord{});
    for (int32_t n = 0; n < kLevelPassLimit && engine.currentMap == level; ++n) {
      const int32_t scoreBefore = player().worldFTileScore;
      const bool guardActive = tile(guard).worldFTileIsActive != 0;
      const int32_t cardsBefore = cardsCarried();
      const PassResult result = pass();
      headless::advanceTicks(kLevelPassExtraMs);
      if (engine.currentMap != level) break;
      if (guardActive && tile(guard).worldFTileIsActive == 0) {
        record.killedAt = n;
        record.scoreGain = player().worldFTileScore - scoreBefore;
        record.killSoundPlayed = result.killSoundPlayed;
        record.killSoundAudible = result.killSoundAudible;
      }
      for (size_t c = 0; c < cards.size(); ++c) {
        if (record.cardTakenAt[c] == kNever && tile(cards[c]).worldFTileIsActive == 0) {
          record.cardTakenAt[c] = n;
        }
      }
      for (size_t d = 0; d < doors.size(); ++d) {
        noteDoor(doors[d], n, cardsBefore, &record.doors[d]);
      }
      if (!plaques.empty() && player().worldFTileMapX >= tile(plaques.front()).worldFTileMapX) {
        record.finalRoomAt = n;
        break;
      }
    }
    return record;
  }

  static void noteDoor(int32_t door, int32_t n, int32_t cardsBefore, DoorRecord* record) {
    const WorldTile& d = tile(door);
    if (record->openedAt == kNever && d.worldFTileCollision == 0) {
      record->openedAt = n;
      record->cardsBeforeOpen = cardsBefore;
      record->cardsAfterOpen = cardsCarried();
    }
    if (record->passedAt == kNever &&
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

TEST_F(PlayThrough, HoldingRightAndSpaceClearsAllThreeLevels) {
  enterFirstLevel();
  expectHandlesOwned("level 0 entered");
  holdKey(platform::kKeyRight, true);
  holdKey(platform::kKeySpace, true);

  // Each level's street holds one ID card before each of its doors; the exits of the first two
  // lead on, the last level ends in the room behind its door.
  const struct {
    int32_t map;
    size_t doors;
    int32_t mapAfter;
  } levels[] = {{kFirstLevelMap, 1, kSecondLevelMap},
                {kSecondLevelMap, 2, kLastLevelMap},
                {kLastLevelMap, 1, kLastLevelMap}};
  for (const auto& level : levels) {
    SCOPED_TRACE(level.map);
    ASSERT_EQ(engine.currentMap, level.map);
    const LevelRecord record = playLevel();
    expectGuardKilled(record);
    ASSERT_EQ(record.cardTakenAt.size(), level.doors);
    ASSERT_EQ(record.doors.size(), level.doors);
    for (size_t d = 0; d < level.doors; ++d) {
      SCOPED_TRACE(d);
      EXPECT_NE(record.cardTakenAt[d], kNever);
      expectDoorUsed(record.doors[d]);
      EXPECT_GT(record.doors[d].openedAt, record.cardTakenAt[d]);
    }
    if (level.mapAfter == level.map) {
      EXPECT_NE(record.finalRoomAt, kNever) << "the final room was not reached";
      EXPECT_GT(record.finalRoomAt, record.doors.back().passedAt);
    }
    ASSERT_EQ(engine.currentMap, level.mapAfter) << "the exit did not lead on";
    expectHandlesOwned("after map " + std::to_string(level.map));
  }

  // The configured path is relative to the game folder, with backslash separators.
  std::string warnings = engine.WARNINGS;
  std::replace(warnings.begin(), warnings.end(), '\\', '/');
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(fileText(folder_ / warnings), "");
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
