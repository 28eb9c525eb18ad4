// A game without a file that every tile needs looks for it while a map loads and once more when
// the tiles come on screen, not on every frame: the folder listings stay still however long the
// level runs, and the next map switch looks again.
#include <filesystem>

#include "platform/headless/control.h"
#include "platform/input.h"
#include "tests/game/game_session.h"

namespace playthrough {
namespace {

constexpr int32_t kLevel = 1;
constexpr int32_t kNextLevel = 2;
constexpr int32_t kSwitchPassLimit = 4;
// Passes for the tiles in view to stream in (and for the player's first shots to fly).
constexpr int32_t kSettlePasses = 60;
constexpr int32_t kPlayedPasses = 600;

class Lookups : public GameSession {};

TEST_F(Lookups, ALevelWithoutItsCodecFileListsFoldersOnlyAtItsSwitch) {
  copyGame();
  // Without the codec file no image name carries its ending, so no tile finds its picture.
  std::filesystem::remove(root() / "CORE" / "codecs.crc");
  startCopiedGame();
  const int64_t beforeLevel = headless::folderReads();
  engine.nextMap = kLevel;
  ASSERT_TRUE(passUntilMap(kLevel, kSwitchPassLimit));
  holdKey(platform::kKeySpace, true);  // shots spawn and read their definition again
  for (int32_t n = 0; n < kSettlePasses; ++n) pass();
  const int64_t settled = headless::folderReads();
  EXPECT_GT(settled, beforeLevel);  // the missing pictures were looked for
  for (int32_t n = 0; n < kPlayedPasses; ++n) {
    holdKey(platform::kKeyRight, (n / 100) % 2 == 0);
    pass();
  }
  EXPECT_EQ(headless::folderReads(), settled);
  EXPECT_EQ(engine.currentMap, kLevel);

  engine.nextMap = kNextLevel;
  ASSERT_TRUE(passUntilMap(kNextLevel, kSwitchPassLimit));
  for (int32_t n = 0; n < kSettlePasses; ++n) pass();
  EXPECT_GT(headless::folderReads(), settled);
}

}  // namespace
}  // namespace playthrough
