// The game run as the headless program runs it: main loop passes one after another, the player
// walking and firing, and nobody reading the backend's log. The backend's memory has to stop
// growing once its log is full.
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "core/main_loop.h"
#include "core/map_numbers.h"
#include "platform/headless/control.h"
#include "platform/input.h"
#include "tests/game/game_session.h"

namespace playthrough {
namespace {

constexpr int32_t kPasses = 10000;
// The log holds its limit long before this pass (a level pass logs hundreds of entries).
constexpr int32_t kSettledPass = 1000;
constexpr size_t kAllowedGrowth = size_t{16} << 20;
constexpr int32_t kSwitchPassLimit = 4;
constexpr int32_t kPassesPerHeldDirection = 60;
constexpr int32_t kDirectionKeys[] = {platform::kKeyRight, platform::kKeyDown, platform::kKeyLeft,
                                      platform::kKeyUp};

// Pages resident in memory, from /proc/self/statm.
size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

class LongRun : public GameSession {};

TEST_F(LongRun, TenThousandPassesOfALevelKeepTheBackendsMemoryBounded) {
  startGame();
  engine.nextMap = kFirstLevelMap;
  ASSERT_TRUE(passUntilMap(kFirstLevelMap, kSwitchPassLimit));
  headless::clearLog();
  holdKey(platform::kKeySpace, true);
  size_t settled = 0;
  for (int32_t n = 0; n < kPasses; ++n) {
    const int32_t held =
        (n / kPassesPerHeldDirection) % static_cast<int32_t>(std::size(kDirectionKeys));
    for (int32_t k = 0; k < static_cast<int32_t>(std::size(kDirectionKeys)); ++k) {
      holdKey(kDirectionKeys[k], k == held);
    }
    if (n == kSettledPass) settled = residentBytes();
    runMainLoopPass();
  }
  // The run went far past what the log holds, and the log kept only its newest entries.
  EXPECT_GT(headless::droppedLogEntries(), headless::kDefaultLogLimit);
  EXPECT_LE(headless::logEntries().size(), headless::kDefaultLogLimit);
  EXPECT_EQ(headless::logEntries().back().kind, headless::LogKind::kFlip);
  EXPECT_LT(residentBytes(), settled + kAllowedGrowth);
}

}  // namespace
}  // namespace playthrough
