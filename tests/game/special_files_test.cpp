// A named pipe where the game expects one of its files is treated as that file missing: the game
// starts (or fails) exactly as without the file, and nothing blocks.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "platform/headless/control.h"
#include "tests/game/game_session.h"
#include "tests/support/text_shape.h"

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

  // A fresh copy of the game with `file` (none when empty) removed or replaced by a named pipe
  // (a file the game does not ship is only created as the pipe).
  void prepare(const std::string& file, Replacement replacement) {
    freshBackend();
    errors_.clear();
    copyGame();
    if (file.empty()) return;
    std::filesystem::remove_all(root() / file);
    if (replacement == Replacement::kPipe) {
      ASSERT_EQ(mkfifo((root() / file).c_str(), 0644), 0) << file;
    }
  }

  // What the first passes showed and played: every quad displayed and every sound action
  // (without handle numbers, which differ from run to run), with the map's state after each pass;
  // last, the warnings written, without their date lines. Lines on standard error since the start
  // are gathered in errors_.
  std::vector<std::string> firstPasses() {
    std::vector<std::string> passes;
    for (int32_t n = 0; n < kComparedPasses; ++n) {
      keepErrors();
      headless::clearLog();
      test_support::pass();
      std::ostringstream out;
      out << engine.currentMap << ' ' << engine.tileCount << ' ' << engine.mapMissing << ':';
      for (const headless::LogEntry& e : headless::logEntries()) {
        if (e.kind == headless::LogKind::kDisplay) {
          out << ' ' << e.x << ',' << e.y << ',' << e.width << 'x' << e.height << '@' << e.alpha;
        } else if (e.kind == headless::LogKind::kSound) {
          out << " sound " << static_cast<int>(e.soundAction) << e.looped << e.audible;
        }
      }
      passes.push_back(out.str());
    }
    keepErrors();
    const std::filesystem::path warningsFile = root() / "CORE" / "warnings.log";
    std::string warnings;
    if (!std::filesystem::is_regular_file(warningsFile)) {
      passes.push_back(warnings);
      return passes;
    }
    std::ifstream in(warningsFile, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!testsupport::hasShape(line, std::string(testsupport::kWarningDateShape) + "\r")) {
        warnings += line;
      }
    }
    passes.push_back(warnings);
    return passes;
  }

  void keepErrors() {
    for (const headless::LogEntry& e : headless::logOf(headless::LogKind::kStandardError)) {
      errors_.push_back(e.text);
    }
  }

  // The first passes of the game started with `file` whole, missing or a pipe, entering `map`
  // (the game's own first screen when negative) once it has started.
  std::vector<std::string> runWith(const std::string& file, Replacement replacement,
                                   int32_t map = -1) {
    prepare(file, replacement);
    startCopiedGame();
    if (map >= 0) engine.nextMap = map;
    return firstPasses();
  }

  std::vector<std::string> errors_;
};

TEST_F(SpecialFiles, PipesInPlaceOfContentFilesCountAsMissing) {
  // The first screen's definition, map segment, image, one glyph, the font list and its text; its
  // map folder, where a folder is asked for.
  const char* files[] = {"GFX/OWL.dll",       "MAPS/1003/3",    "GFX/BG_STUDIO.png", "FONT/A.png",
                         "FONT/charlist.txt", "CORE/copyright", "CORE/codecs.crc",   "MAPS/1003"};
  const std::vector<std::string> whole = runWith("", Replacement::kMissing);
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const std::vector<std::string> missing = runWith(file, Replacement::kMissing);
    const std::vector<std::string> pipe = runWith(file, Replacement::kPipe);
    EXPECT_EQ(pipe, missing);
    EXPECT_NE(missing, whole);  // the file matters to what the first screen shows
  }
}

TEST_F(SpecialFiles, PipesInPlaceOfALevelsFilesCountAsMissing) {
  constexpr int32_t kLevel = 0;
  // The level sound, a frame of the player's animation (facing up, as the level starts) and the
  // player's definition, which the first screen of the level shows and plays; the optional user
  // settings, which it does not need.
  struct Case {
    const char* file;
    bool matters;
  };
  const Case cases[] = {{"SOUND/#L0.ogg", true},
                        {"ANIM/PLAYER/UP/1.png", true},
                        {"GFX/PLAYER.dll", true},
                        {"CORE/user.crc", false}};
  const std::vector<std::string> whole = runWith("", Replacement::kMissing, kLevel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<std::string> missing = runWith(c.file, Replacement::kMissing, kLevel);
    const std::vector<std::string> pipe = runWith(c.file, Replacement::kPipe, kLevel);
    EXPECT_EQ(pipe, missing);
    EXPECT_EQ(missing != whole, c.matters);
  }
}

// The session log and the warnings file as pipes: the game plays as with files it can write, and
// names the file it cannot write once on standard error.
TEST_F(SpecialFiles, PipesInPlaceOfTheFilesTheGameWritesLeaveThePlayAsItWas) {
  const auto run = [this](const std::string& pipeAt) {
    prepare(pipeAt, Replacement::kPipe);
    // Without its level sound the first screen writes a warning.
    std::filesystem::remove(root() / "SOUND/#L1003.ogg");
    startCopiedGame();
    return firstPasses();
  };
  const std::vector<std::string> whole = run("");
  ASSERT_NE(whole.back().find("COULD NOT FIND SOUND"), std::string::npos);
  EXPECT_TRUE(errors_.empty());
  for (const char* file : {"CORE/session.log", "CORE/warnings.log"}) {
    SCOPED_TRACE(file);
    const std::vector<std::string> pipe = run(file);
    EXPECT_EQ(std::vector<std::string>(pipe.begin(), pipe.end() - 1),
              std::vector<std::string>(whole.begin(), whole.end() - 1));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(std::filesystem::path(file).filename().string()), std::string::npos)
        << errors_[0];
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
