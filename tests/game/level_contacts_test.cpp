// The shipped levels played with the collision broad phase and with the plain list walk: the same
// contacts in the same order and the same world after every main loop pass.
#include <filesystem>

#include "platform/headless/control.h"
#include "platform/input.h"
#include "tests/game/game_session.h"
#include "tests/unit/objects/contact_trace.h"

namespace playthrough {
namespace {

using contact_trace::FrameRecord;

constexpr int32_t kLevels[] = {0, 1, 2};
constexpr int32_t kPassesPerLevel = 600;
constexpr int32_t kSwitchPassLimit = 4;
// The route's scripted hands: Space always, and Right, Down, Left and Up in turn, each held for
// this many passes, so the player walks into walls, pushes, shoots and turns.
constexpr int32_t kPassesPerHeldDirection = 45;
constexpr int32_t kDirectionKeys[] = {platform::kKeyRight, platform::kKeyDown, platform::kKeyRight,
                                      platform::kKeyUp, platform::kKeyLeft};

class LevelContacts : public GameSession {
 protected:
  void holdDirectionFor(int32_t passNumber) {
    const int32_t held =
        (passNumber / kPassesPerHeldDirection) % static_cast<int32_t>(std::size(kDirectionKeys));
    for (int32_t k = 0; k < static_cast<int32_t>(std::size(kDirectionKeys)); ++k) {
      if (k != held) holdKey(kDirectionKeys[k], false);
    }
    holdKey(kDirectionKeys[held], true);
  }

  // A fresh start of the game, then each level entered directly and played with the scripted
  // hands, every pass recorded.
  std::vector<FrameRecord> playLevels(CollisionSearch search) {
    const contact_trace::SearchScope scope(search);
    freshBackend();
    startGame();
    std::vector<FrameRecord> records;
    for (const int32_t level : kLevels) {
      engine.nextMap = level;
      EXPECT_TRUE(passUntilMap(level, kSwitchPassLimit)) << "level " << level;
      holdKey(platform::kKeySpace, true);
      for (int32_t n = 0; n < kPassesPerLevel && engine.currentMap == level; ++n) {
        holdDirectionFor(n);
        records.push_back(contact_trace::recordFrame([this] { pass(); }));
      }
    }
    return records;
  }
};

TEST_F(LevelContacts, TheShippedLevelsGiveTheListWalksContactsAndStates) {
  const std::vector<FrameRecord> reference = playLevels(CollisionSearch::kBruteForce);
  EXPECT_EQ(contact_trace::firstDifference(reference, playLevels(CollisionSearch::kBroadPhase)),
            "");
  // The hands do meet the levels' walls, crates, enemies and walkways.
  EXPECT_GT(contact_trace::contactCount(reference), 1000u);
}

}  // namespace
}  // namespace playthrough
