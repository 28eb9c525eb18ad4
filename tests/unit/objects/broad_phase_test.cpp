// The collision broad phase against the plain list walk: the same pairs in the same order and the
// same world after every frame, on random worlds and on the stress map, and the checked search
// stopping where a listed tile was moved without a mark.
#include <cmath>
#include <limits>
#include <random>

#include "bench/stress_map.h"
#include "tests/unit/objects/contact_trace.h"
#include "tests/unit/objects/objects_fixture.h"
#include "world/DDD_NODE.h"

namespace objects_test {
namespace {

using contact_trace::FrameRecord;
using contact_trace::SearchScope;

constexpr int32_t kFrameMs = 16;

// Kinds of the random worlds: every action of the dispatch, walls, doors and plain floor.
constexpr const char* kRandomKinds[] = {
    "DEFAULTZOMBIE", "NOGO",     "DEFAULTBULLET", "WANZE",  "BASKET",   "LICH",
    "LICHMINI",      "FUNKE",    "FLAMME",        "BODEN",  "SECUDOOR", "IDCARD",
    "WALKDOWN",      "WALKLEFT", "TRANSVEGI",     "LAUB",   "STUHL",    "LIGHTBLUE",
    "METALLGITTER",  "FASS",     "BURNEDZOMBIE",  "PISTOL", ""};

class BroadPhaseTest : public ObjectsTest {
 protected:
  // A crowded world of `count` tiles from `seed`: most in a small field so that contacts are
  // frequent, some far out, a few with sizes or positions no grid cell can hold; listed in a
  // shuffled order, with a few tile numbers twice.
  void buildRandomWorld(uint32_t seed, int32_t count) {
    startWorld(count);
    headless::seedRandom(seed);
    std::mt19937 rng(seed);
    auto chance = [&rng](int percent) {
      return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
    };
    auto pick = [&rng](float low, float high) {
      return std::uniform_real_distribution<float>(low, high)(rng);
    };
    auto step = [&rng]() {
      return static_cast<float>(std::uniform_int_distribution<int>(-1, 1)(rng));
    };
    std::vector<int32_t> listed;
    for (int32_t n = 0; n < count; ++n) {
      const char* kind =
          kRandomKinds[std::uniform_int_distribution<size_t>(0, std::size(kRandomKinds) - 1)(rng)];
      const float side = chance(5) ? pick(100.0f, 900.0f) : pick(4.0f, 40.0f);
      WorldTile& t = place(n, kind, pick(-50.0f, 350.0f), pick(-50.0f, 250.0f), side,
                           chance(10) ? pick(-30.0f, 60.0f) : side);
      if (chance(5)) t.worldFTileMapX = pick(-1e9f, 1e9f);
      if (chance(2)) t.worldFTileMapY = std::numeric_limits<float>::quiet_NaN();
      if (chance(2)) t.worldFTileWidth = std::numeric_limits<float>::infinity();
      t.worldFTileIsActive = chance(85) ? 1 : 0;
      t.worldFTileInView = chance(90) ? 1 : 0;
      t.worldFTileCollision = chance(90) ? 1 : 0;
      if (chance(50)) {
        setMoving(t, step(), step(), pick(0.5f, 4.0f));
        t.worldFTileVELOH = pick(0.0f, 5.0f);
        t.worldFTileMovesBoth = chance(50) ? 1 : 0;
        t.worldFTileRandomMove = chance(30) ? 20 : 0;
        t.worldFTileActualDirection = kDirectionUp + static_cast<int32_t>(rng() % 4);
      }
      t.worldFTileWeight = static_cast<int32_t>(rng() % 4);
      t.worldFTileTouchMove = chance(20) ? 1 : 0;
      t.worldFTileTransport = chance(10) ? 1 : 0;
      t.worldFTileGoBack = chance(10) ? 1 : 0;
      t.worldFTileStartX = pick(0.0f, 300.0f);
      t.worldFTileStartY = pick(0.0f, 200.0f);
      t.worldFTileAILevel = static_cast<int8_t>(rng() % 3);
      t.worldFTileTouchRotate = chance(10) ? 1 : 0;
      t.worldFTileTouchTransparency = chance(10) ? 100 : 0;
      t.hp = static_cast<int32_t>(rng() % 3);
      t.weaponPower = 1;
      if (chance(10)) t.worldFTileExpansionValueH = pick(-1.0f, 1.0f);
      if (chance(10)) t.worldFTileExpansionValueV = pick(-1.0f, 1.0f);
      if (chance(5)) t.worldFTileFlire = 3.0f;
      if (chance(5)) t.worldFTileKillOutOfScreen = 1;
      if (chance(3)) t.worldFTilePlayerID = 1;
      if (chance(5)) setTileWeapon(t, chance(50) ? "DEFAULTBULLET" : "FUNKE");
      if (chance(5)) {
        t.worldFTileLifeTime = 2;
        t.worldFTileTimerMS = 40;
      }
      if (t.worldFTileCollision != 0 || chance(5)) listed.push_back(n);
    }
    std::shuffle(listed.begin(), listed.end(), rng);
    for (int32_t twice = 0; twice < 3 && !listed.empty(); ++twice) {
      listed.push_back(listed[rng() % listed.size()]);
    }
    setCollisionList(listed);
    engine.DYNAMICSCROLL = chance(50) ? 1 : 0;
    engine.playerTileIndex = static_cast<int32_t>(rng() % static_cast<uint32_t>(count));
  }

  // A bullet (tile 0) about to kill a zombie (tile 1), and the dormant tile 3 listed after them
  // from which the zombie's remains spawn onto its spot; `count` tiles in all.
  void placeBulletZombieAndRemains(int32_t count) {
    startWorld(count);
    WorldTile& bullet = place(0, "DEFAULTBULLET", 0.0f, 0.0f, 10.0f, 10.0f);
    setMoving(bullet, 1.0f, 0.0f, 2.0f);
    bullet.weaponPower = 5;
    bullet.worldFTileCollision = 1;
    WorldTile& zombie = place(1, "DEFAULTZOMBIE", 9.0f, 0.0f, 10.0f, 10.0f);
    zombie.hp = 1;
    zombie.worldFTileCollision = 1;
    WorldTile& remains = place(3, "BURNEDZOMBIE", 500.0f, 400.0f, 10.0f, 10.0f);
    remains.worldFTileName = "BURNEDZOMBIE";
    remains.worldFTileIsActive = 0;
    remains.worldFTileCollision = 1;
  }

  // One update step of the world `build` makes dispatches `pairs` in the list walk, and the
  // broad phase and the checked search give the same pairs and states.
  template <typename Build>
  void expectOneStepDispatches(Build build, const std::vector<ContactPair>& pairs) {
    const auto reference = run(CollisionSearch::kBruteForce, build, 1);
    ASSERT_EQ(reference[0].pairs, pairs);
    EXPECT_EQ(
        contact_trace::firstDifference(reference, run(CollisionSearch::kBroadPhase, build, 1)), "");
    EXPECT_EQ(contact_trace::firstDifference(reference, run(CollisionSearch::kChecked, build, 1)),
              "");
  }

  // `frames` update steps of the world `build` makes, under `search`.
  template <typename Build>
  std::vector<FrameRecord> run(CollisionSearch search, Build build, int32_t frames) {
    const SearchScope scope(search);
    build();
    std::vector<FrameRecord> records;
    for (int32_t f = 0; f < frames; ++f) {
      records.push_back(contact_trace::recordFrame([] { updateWorld(); }));
      headless::advanceTicks(kFrameMs);
    }
    return records;
  }
};

TEST_F(BroadPhaseTest, RandomWorldsGiveTheListWalksContactsAndStates) {
  constexpr int32_t kFrames = 50;
  size_t contacts = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    auto build = [this, seed] { buildRandomWorld(seed, 160 + 20 * static_cast<int32_t>(seed)); };
    const auto reference = run(CollisionSearch::kBruteForce, build, kFrames);
    EXPECT_EQ(contact_trace::firstDifference(reference,
                                             run(CollisionSearch::kBroadPhase, build, kFrames)),
              "")
        << "seed " << seed;
    // The checked search stops the program at the first contact the grid would not offer.
    EXPECT_EQ(
        contact_trace::firstDifference(reference, run(CollisionSearch::kChecked, build, kFrames)),
        "")
        << "seed " << seed;
    contacts += contact_trace::contactCount(reference);
  }
  // The worlds are crowded enough to say something: thousands of contacts in all.
  EXPECT_GT(contacts, 10000u);
}

TEST_F(BroadPhaseTest, StressMapGivesTheListWalksContactsAndStates) {
  constexpr int32_t kFrames = 40;
  auto build = [] { stress_map::buildStressMap(); };
  const auto reference = run(CollisionSearch::kBruteForce, build, kFrames);
  EXPECT_EQ(
      contact_trace::firstDifference(reference, run(CollisionSearch::kBroadPhase, build, kFrames)),
      "");
  EXPECT_GT(contact_trace::contactCount(reference), 10000u);
}

// Movers leave their cells frame after frame: each is filed under the cells it covers now, never
// under the ones it left, so after many frames the grid files as much as one built afresh.
TEST_F(BroadPhaseTest, MovingTilesAreFiledOnlyWhereTheyAreNow) {
  const SearchScope scope(CollisionSearch::kBroadPhase);
  stress_map::buildStressMap();
  for (int32_t f = 0; f < 200; ++f) {
    updateWorld();
    headless::advanceTicks(kFrameMs);
  }
  const int64_t kept = collisionGridFilings();
  setCollisionSearch(CollisionSearch::kBroadPhase);  // drops the grid
  beginCollisionFrame();
  endCollisionFrame();
  EXPECT_GE(kept, stress_map::kCollisionTiles);
  EXPECT_EQ(kept, collisionGridFilings());
}

// A bullet kills the zombie it hits; the remains spawn onto the zombie's spot from a dormant tile
// listed after it, which the bullet then touches within the same search, as the walk finds it.
TEST_F(BroadPhaseTest, ATileSpawnedIntoTheMoversWayLaterInTheListIsTouchedInTheSameSearch) {
  useDefinitionFolder();
  writeDefinition("BURNEDZOMBIE", {{"worldFTileIsActive", "1"}, {"worldFTileCollision", "1"}});
  expectOneStepDispatches(
      [this] {
        placeBulletZombieAndRemains(4);
        setCollisionList({0, 1, 3});
      },
      {{0, 1}, {0, 3}});
}

// The same, with a wall in the bullet's way listed after the remains: the remains join the
// search between the zombie and the wall, so the three contacts keep the list order.
TEST_F(BroadPhaseTest, ATileSpawnedIntoTheMoversWayJoinsTheLaterCandidatesInListOrder) {
  useDefinitionFolder();
  writeDefinition("BURNEDZOMBIE", {{"worldFTileIsActive", "1"}, {"worldFTileCollision", "1"}});
  expectOneStepDispatches(
      [this] {
        placeBulletZombieAndRemains(5);
        place(4, "NOGO", 8.0f, 2.0f, 10.0f, 10.0f).worldFTileCollision = 1;
        setCollisionList({0, 1, 3, 4});
      },
      {{0, 1}, {0, 3}, {0, 4}});
}

// A listed tile moved inside the frame without its mark is one the grid still files at its old
// place: the checked search stops the program at the contact the grid would miss.
TEST_F(BroadPhaseTest, TheCheckedSearchStopsAtAMoveThatWasNotMarked) {
  const SearchScope scope(CollisionSearch::kChecked);
  setMoving(place(1, "DEFAULTZOMBIE", 0.0f, 0.0f, 10.0f, 10.0f), 1.0f, 0.0f, 2.0f);
  place(2, "NOGO", 400.0f, 300.0f, 10.0f, 10.0f).worldFTileCollision = 1;
  setCollisionList({1, 2});
  beginCollisionFrame();
  tile(2).worldFTileMapX = 9.0f;
  tile(2).worldFTileMapY = 0.0f;
  EXPECT_DEATH(checkCollisions(1), "tile 1 touches list entry 1 \\(tile 2\\)");
  markTileMoved(2);
  const FrameRecord marked = contact_trace::recordFrame([] { checkCollisions(1); });
  endCollisionFrame();
  EXPECT_EQ(marked.pairs, (std::vector<ContactPair>{{1, 2}}));
}

}  // namespace
}  // namespace objects_test
