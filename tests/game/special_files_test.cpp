// A named pipe where the game expects one of its files is treated as that file missing: the game
// starts (or fails) exactly as without the file, and nothing blocks.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "platform/headless/control.h"
#include "tests/game/game_session.h"

namespace playthrough {
namespace {

// Long enough to fail the test instead of hanging it when an open blocks.
constexpr unsigned kWatchdogSeconds = 60;
// Passes of the first screen (the load, streaming and the text) compared between the variants.
constexpr int32_t kComparedPasses = 40;

enum class Replacement { kMissing, kPipe };

class SpecialFiles : public GameSession {
 protected:
  void SetUp() override {
    GameSession::SetUp();
    alarm(kWatchdogSeconds);
  }
  void TearDown() override {
    alarm(0);
    GameSession::TearDown();
  }

  // A fresh copy of the game with `file` (none when empty) removed or replaced by a named pipe.
  void prepare(const std::string& file, Replacement replacement) {
    freshBackend();
    copyGame();
    if (file.empty()) return;
    ASSERT_TRUE(std::filesystem::remove(root() / file)) << file;
    if (replacement == Replacement::kPipe) {
      ASSERT_EQ(mkfifo((root() / file).c_str(), 0644), 0) << file;
    }
  }

  // What the first passes showed: every quad displayed (without handle numbers, which differ from
  // run to run), with the map's state after each pass.
  std::vector<std::string> firstPasses() {
    std::vector<std::string> passes;
    for (int32_t n = 0; n < kComparedPasses; ++n) {
      headless::clearLog();
      test_support::pass();
      std::ostringstream out;
      out << engine.currentMap << ' ' << engine.tileCount << ' ' << engine.mapMissing << ':';
      for (const headless::LogEntry& e : headless::logOf(headless::LogKind::kDisplay)) {
        out << ' ' << e.x << ',' << e.y << ',' << e.width << 'x' << e.height << '@' << e.alpha;
      }
      passes.push_back(out.str());
    }
    return passes;
  }

  std::vector<std::string> runWith(const std::string& file, Replacement replacement) {
    prepare(file, replacement);
    startCopiedGame();
    return firstPasses();
  }
};

TEST_F(SpecialFiles, PipesInPlaceOfContentFilesCountAsMissing) {
  // The first screen's definition, map segment, image, one glyph, the font list and its text.
  const char* files[] = {"GFX/OWL.dll",       "MAPS/1003/3",    "GFX/BG_STUDIO.png", "FONT/A.png",
                         "FONT/charlist.txt", "CORE/copyright", "CORE/codecs.crc"};
  const std::vector<std::string> whole = runWith("", Replacement::kMissing);
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const std::vector<std::string> missing = runWith(file, Replacement::kMissing);
    const std::vector<std::string> pipe = runWith(file, Replacement::kPipe);
    EXPECT_EQ(pipe, missing);
    EXPECT_NE(missing, whole);  // the file matters to what the first screen shows
  }
}

TEST_F(SpecialFiles, PipesInPlaceOfTheStartUpFilesEndTheGameAsMissingOnes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* file : {"CORE/ini.crc", "CORE/errorcodes.crc"}) {
    SCOPED_TRACE(file);
    for (Replacement replacement : {Replacement::kMissing, Replacement::kPipe}) {
      prepare(file, replacement);
      EXPECT_EXIT(
          {
            alarm(kWatchdogSeconds);
            runEngine();
          },
          ::testing::ExitedWithCode(0), "QUORVEL_CORE ERROR:\n\nQUORVEL_CORE INFO\n");
    }
  }
}

}  // namespace
}  // namespace playthrough
