// Start-up: platform layers, screen modes, black first frame, start sound and fatal errors.
#include <string>
#include <vector>

#include "content/IO.h"
#include "core/ENV.h"
#include "core/basevars.h"
#include "core/main_loop.h"
#include "core/systemcore.h"
#include "core_fixture.h"
#include "platform/window.h"

using headless::LogEntry;
using headless::LogKind;

namespace {

// The two boxes of a fatal error whose first box shows `text`, as the headless backend writes them
// to standard error.
std::string fatalBoxes(const std::string& text) {
  // EXPECT_EXIT treats the result as a regular expression to be found in standard error, so `text`
  // must not contain special characters. With an empty `text` the two line feeds must be adjacent,
  // which proves that the first box was empty.
  return "QUORVEL_CORE ERROR:\n" + text +
         "\nQUORVEL_CORE INFO\nSorry,Dear User: QUORVEL has to quit, because of the error\n";
}

}  // namespace

// Builds on the core folder fixture with a minimal game that can start, so that each test adds
// only the settings it is about.
class StartUp : public CoreFolder {
 protected:
  // A game folder that starts: ini.crc naming the error-code file, and that file.
  void writeGame(const std::string& extraIni) {
    // The file alternates key lines and value lines, so `extraIni` must consist of whole pairs,
    // each line ended by a line feed.
    writeCore("ini.crc", "SYSTEMTEXT\nCORE\\errors.txt\n" + extraIni);
    // The world screen key appears twice on purpose: the tests expect "no screen", the later text.
    writeCore("errors.txt",
              "#ERROR_INIT_2D_GFX\nno sprite layer\n#ERROR_INIT_3D_GFX\nno quad layer\n"
              "#ERROR_OPEN_WORLD_SCREEN\nfirst screen text\n"
              "#ERROR_OPEN_WORLD_SCREEN\nno screen\n");
  }
};

using StartUpDeathTest = StartUp;

// Below 1 the value is a share of the desktop, with 0 meaning all of it: 0.5 of 1920 by 1080 gives
// a 960 by 540 screen in a 961 by 541 titled window. From 1 upwards the screen takes the whole
// desktop in a borderless window of the same size.
TEST_F(StartUp, ScreenModesOnHeadlessDesktops) {
  const struct {
    const char* name;
    float fullscreen;
    headless::DesktopSize desktop;
    int32_t style;
    int32_t windowWidth, windowHeight;  // after the platform cuts it to the desktop
    int32_t screenWidth, screenHeight;
  } cases[] = {
      {"half of 1920 by 1080", 0.5f, {1920, 1080}, platform::kWindowTitled, 961, 541, 960, 540},
      {"0.3 rounds to the nearest",
       0.3f,
       {1920, 1080},
       platform::kWindowTitled,
       577,
       325,
       576,
       324},
      {"windowed at desktop size, one pixel larger than the screen",
       0.0f,
       {1024, 768},
       platform::kWindowTitled,
       1025,
       769,
       1024,
       768},
      {"full screen",
       1.0f,
       {1920, 1080},
       platform::kWindowBorderless | platform::kWindowCentred,
       1920,
       1080,
       1920,
       1080},
      {"2.0 is full screen without scaling",
       2.0f,
       {1280, 720},
       platform::kWindowBorderless | platform::kWindowCentred,
       1280,
       720,
       1280,
       720},
      {"narrow but tall desktop passes",
       0.0f,
       {300, 800},
       platform::kWindowTitled,
       301,
       801,
       300,
       800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the log of the previous case; otherwise the check for exactly one opened window would
    // fail from the second case on.
    headless::resetHeadless();
    // The second desktop has a different size, which shows that the first one decides the screen
    // size.
    headless::setDesktops({c.desktop, {640, 480}});
    // The reset comes before the settings of the case. Opening the screen changes FULLSCREEN, so
    // nothing may carry over from the case before.
    initEngineState();
    engine.FULLSCREEN = c.fullscreen;
    // The fractions tell rounding from cutting off: 10.4 becomes 10, but 20.6 becomes 21.
    engine.windowX = 10.4f;
    engine.windowY = 20.6f;
    initPlatform();
    openScreen();

    const std::vector<LogEntry> windows = headless::logOf(LogKind::kWindowOpen);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].style, c.style);
    EXPECT_EQ(windows[0].width, c.windowWidth);
    EXPECT_EQ(windows[0].height, c.windowHeight);
    if (c.style == platform::kWindowTitled) {
      EXPECT_EQ(windows[0].x, 10);
      EXPECT_EQ(windows[0].y, 21);
      EXPECT_EQ(windows[0].title, std::string(kWindowBanner) + kVersionLabel + engine.VERSION);
    } else {
      EXPECT_EQ(windows[0].title, kWindowBanner);
    }
    EXPECT_EQ(headless::screenWidth(), c.screenWidth);
    EXPECT_EQ(headless::screenHeight(), c.screenHeight);
    EXPECT_EQ(engine.screenWidth, static_cast<float>(c.screenWidth));
    EXPECT_EQ(engine.screenHeight, static_cast<float>(c.screenHeight));
    // A fraction is used up by opening the screen and stored back as 0, so 0.5 ends as 0, while
    // 1.0 and 2.0 stay as they were.
    EXPECT_EQ(engine.FULLSCREEN, c.fullscreen < 1.0f ? 0.0f : c.fullscreen);
    EXPECT_NE(engine.gameWindow, 0);
    EXPECT_NE(engine.screenOpen, 0);
  }
}

TEST_F(StartUp, FirstFrameIsBlack) {
  headless::setDesktops({{800, 600}});
  engine.FULLSCREEN = 1.0f;
  initPlatform();
  openScreen();
  std::vector<LogKind> afterScreen;
  bool seen = false;
  for (const LogEntry& e : headless::logEntries()) {
    // Tested before `seen` is updated, so the opening of the screen is not itself collected, only
    // what follows it.
    if (seen) afterScreen.push_back(e.kind);
    seen = seen || e.kind == LogKind::kScreenOpen;
  }
  // The whole list is compared, so any further logged operation between opening the screen and the
  // end of openScreen fails the test.
  EXPECT_EQ(afterScreen, (std::vector<LogKind>{LogKind::kBeginBatch, LogKind::kClear,
                                               LogKind::kEndBatch, LogKind::kFlip}));
  const std::vector<LogEntry> clears = headless::logOf(LogKind::kClear);
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0].colour, 0u);
}

// A negative value makes start-up return without a screen, and no message box is shown, unlike a
// window that fails to open.
TEST_F(StartUp, NegativeFullscreenOpensNothingSilently) {
  writeGame("FULLSCREEN\n-1\n");
  startEngine();
  EXPECT_EQ(engine.screenOpen, 0);
  EXPECT_EQ(engine.gameWindow, 0);
  EXPECT_TRUE(headless::logOf(LogKind::kWindowOpen).empty());
  EXPECT_TRUE(headless::logOf(LogKind::kMessageBox).empty());
  EXPECT_TRUE(headless::logOf(LogKind::kFlip).empty());
}

TEST_F(StartUp, OptionalLayersAndTheStartSound) {
  writeGame("SOUNDPATH\nsnd\\\nCODECS\nCORE\\codecs.txt\nWARNINGS\nwarnings.txt\n");
  writeCore("codecs.txt", "SOUNDCODEC\n\n.wav\n\n");
  writeFile("snd/PLING.wav", silentWav(64));
  writeFile("snd/#L0.wav", silentWav(64));
  // Sound, mouse and keyboard all fail together here, and the screen must open all the same.
  headless::setFailing(headless::Operation::kStartSoundLayer, true);
  headless::setFailing(headless::Operation::kStartMouse, true);
  headless::setFailing(headless::Operation::kStartKeyboard, true);
  startEngine();
  EXPECT_NE(engine.screenOpen, 0);
  EXPECT_EQ(engine.joystickPresent, 0);
  // Without a sound layer every sound operation finds no sound: the level sound counts as missing.
  EXPECT_FALSE(headless::soundInfo(kPlingSound).valid);
  // The level sound file does exist in the folder, so the warning about it comes from the missing
  // sound layer alone.
  switchMap();
  EXPECT_EQ(engine.levelSound, kNoLevelSound);
  EXPECT_NE(readFile("warnings.txt").find("COULD NOT FIND SOUND:snd\\#L0.wav"), std::string::npos)
      << readFile("warnings.txt");

  // The reset also lifts the failures set above; the same game folder now loads the start sound.
  headless::resetHeadless();
  startEngine();
  EXPECT_TRUE(headless::soundInfo(kPlingSound).valid);
  // The frame count equals the length passed to silentWav, so the sound really came from that
  // file.
  EXPECT_EQ(headless::soundInfo(kPlingSound).frames, 64);

  headless::resetHeadless();
  // The joystick has to be present before initPlatform runs, as its presence is recorded there.
  headless::setJoystickPresent(true);
  initPlatform();
  EXPECT_EQ(engine.joystickPresent, 1);
}

TEST_F(StartUp, MissingStartSoundLeavesItsNumberEmpty) {
  writeGame("SOUNDPATH\nsnd\\\nCODECS\nCORE\\codecs.txt\n");
  writeCore("codecs.txt", "SOUNDCODEC\n\n.wav\n\n");
  writeFile("snd/PLING.ogg", silentWav(64));  // another ending than the configured one
  startEngine();
  EXPECT_NE(engine.screenOpen, 0);
  // The sound is looked up only under the configured .wav ending, and not finding it does not stop
  // the start.
  EXPECT_FALSE(headless::soundInfo(kPlingSound).valid);
}

// A CORE whose report files cannot be written (a plain file stands where their folder should be,
// which fails for root as well): the game starts and switches maps as always, and standard error
// names each file once, however often it fails.
TEST_F(StartUp, UnwritableReportFilesAreNamedOnceAndTheGameGoesOn) {
  writeGame(
      "PATH\nCORE\\logs\\session.log\nWARNINGS\nCORE\\logs\\warnings.log\n"
      "SIMCORE\nmaps\\\n");
  writeCore("logs", "a plain file, not a folder");
  writeFile("maps/0/0", "");
  writeFile("maps/1/0", "");
  // This start attempts the session log, which gives the first of the two expected messages.
  startEngine();
  EXPECT_NE(engine.screenOpen, 0);
  // Three switches mean at least three failed warnings but a single message, and currentMap must
  // follow each time.
  for (int32_t map : {0, 1, 0}) {  // each switch finds no level sound and writes a warning
    engine.nextMap = map;
    switchMap();
    EXPECT_EQ(engine.currentMap, map);
  }
  std::vector<std::string> reported;
  for (const LogEntry& e : headless::logOf(LogKind::kStandardError)) reported.push_back(e.text);
  // The exact list checks the order and the absence of repeats at once.
  EXPECT_EQ(reported, (std::vector<std::string>{
                          "QUORVEL: cannot write the session log \"CORE\\logs\\session.log\"; "
                          "the game goes on without it",
                          "QUORVEL: cannot write the warnings file \"CORE\\logs\\warnings.log\"; "
                          "the game goes on without it"}));
  EXPECT_EQ(readFile("CORE/logs"), "a plain file, not a folder");
}

// EXPECT_EXIT runs its statement in a child process, so the exit does not end the test. The folder
// is first without ini.crc, then without an error-code entry, then with an entry naming a missing
// file; in all three the boxes still appear and the exit code is 0.
TEST_F(StartUpDeathTest, MissingFilesShowAnEmptyFirstBox) {
  EXPECT_EXIT(runEngine(), ::testing::ExitedWithCode(0), fatalBoxes(""));
  writeCore("ini.crc", "MAXPLAYERS\n1\n");  // no SYSTEMTEXT
  EXPECT_EXIT(runEngine(), ::testing::ExitedWithCode(0), fatalBoxes(""));
  writeCore("ini.crc", "SYSTEMTEXT\nCORE\\missing.txt\n");
  EXPECT_EXIT(runEngine(), ::testing::ExitedWithCode(0), fatalBoxes(""));
}

TEST_F(StartUpDeathTest, FailingLayersShowTheirErrorText) {
  writeGame("FULLSCREEN\n0.5\n");
  // Each failing layer is paired with the text of its own error code; window and screen share one
  // code.
  const struct {
    headless::Operation failing;
    const char* text;
  } cases[] = {
      {headless::Operation::kStartSpriteLayer, "no sprite layer"},
      {headless::Operation::kStartQuadLayer, "no quad layer"},
      {headless::Operation::kOpenWindow, "no screen"},  // the later duplicate key wins
      {headless::Operation::kOpenScreen, "no screen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    headless::resetHeadless();
    // Set in the parent before the child process starts, so the child runs with the failure in
    // place.
    headless::setFailing(c.failing, true);
    EXPECT_EXIT(runEngine(), ::testing::ExitedWithCode(0), fatalBoxes(c.text));
  }
}

TEST_F(StartUpDeathTest, SmallDesktopAndOtherEnds) {
  writeGame("");
  // Here both sides are small, whereas the 300 by 800 desktop in the screen mode test is accepted.
  headless::setDesktops({{300, 200}});
  EXPECT_EXIT(runEngine(), ::testing::ExitedWithCode(0), fatalBoxes("no screen"));
  // With no desktop at all there is no size to work from, and start-up ends with the same error as
  // for a small one.
  headless::setDesktops({});
  EXPECT_EXIT(runEngine(), ::testing::ExitedWithCode(0), fatalBoxes("no screen"));
  // A code without a text, and one outside the table, show an empty first box.
  EXPECT_EXIT(fatalError(kErrorInitUi), ::testing::ExitedWithCode(0), fatalBoxes(""));
  // The table holds eleven texts, numbered 0 to 10, so 42 must be caught before it is used as an
  // index.
  EXPECT_EXIT(fatalError(42), ::testing::ExitedWithCode(0), fatalBoxes(""));
  // Without a screen the run ends at once, with exit code 0 and no box.
  writeGame("FULLSCREEN\n-0.5\n");
  // A usable desktop is restored first, so that the negative setting is the only reason for having
  // no screen.
  headless::setDesktops({{1920, 1080}});
  // The pattern matches only empty output, so a single message on standard error would fail the
  // test.
  EXPECT_EXIT(runEngine(), ::testing::ExitedWithCode(0), "^$");
}
