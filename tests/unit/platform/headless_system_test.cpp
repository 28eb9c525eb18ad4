// Headless backend: clock, random numbers, desktops and windows, sounds and message boxes.
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform_fixture.h"

namespace {

using headless::LogKind;
using HeadlessSystem = PlatformTest;

// Drives the headless clock, random numbers, windows, sounds and message boxes through the
// platform functions, then reads the effects back through return values, the headless log and the
// captured error output. Some calls depend on earlier ones: desktop sizes are known only after
// examineDesktops, and sounds load only after startSoundLayer. Calls that name an unknown window
// or sound leave no log entry, so the tests check the exact number of entries before they index
// into them.
TEST_F(HeadlessSystem, ClockMovesOnlyWhenSetAdvancedOrSlept) {
  EXPECT_EQ(platform::ticks(), 0);
  platform::sleepMs(16);
  platform::sleepMs(0);
  platform::sleepMs(-5);
  EXPECT_EQ(platform::ticks(), 16);
  headless::advanceTicks(4);
  EXPECT_EQ(platform::ticks(), 20);
  headless::setTicks(2147483647);
  platform::sleepMs(1);  // the 32-bit count wraps instead of overflowing
  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit in an int.
  EXPECT_EQ(platform::ticks(), -2147483647 - 1);
  // 16 + 1: sleeps of zero or less, advanceTicks and setTicks do not count as slept time.
  EXPECT_EQ(headless::sleptMs(), 17);
}

// A scripted value is used up only by a call with a positive bound, and is clamped to 0..n. Six
// calls therefore use four values.
TEST_F(HeadlessSystem, RandomNumbersFollowTheScriptThenTheSeed) {
  headless::scriptRandom({5, -3, 100, 7});
  EXPECT_EQ(platform::randomInt(10), 5);
  EXPECT_EQ(platform::randomInt(0), 0);  // takes nothing from the script
  EXPECT_EQ(platform::randomInt(-4), 0);
  EXPECT_EQ(platform::randomInt(10), 0);   // -3 clamped
  EXPECT_EQ(platform::randomInt(10), 10);  // 100 clamped
  EXPECT_EQ(platform::randomInt(10), 7);

  // Past the script: the seeded generator, the same for the same seed, covering 0..n inclusive.
  auto draw = [](uint32_t seed) {
    // Seeding inside the lambda makes each series independent of whatever was drawn before it.
    headless::seedRandom(seed);
    std::vector<int32_t> values;
    for (int i = 0; i < 600; ++i) values.push_back(platform::randomInt(5));
    return values;
  };
  const std::vector<int32_t> first = draw(42);
  EXPECT_EQ(draw(42), first);
  EXPECT_NE(draw(43), first);
  // With 600 draws over six values, each value is all but certain to appear, and the fixed seed
  // keeps the outcome the same on every run.
  EXPECT_EQ(std::set<int32_t>(first.begin(), first.end()), (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
  headless::seedRandom(1);
  for (int i = 0; i < 100; ++i) {
    // The largest possible bound: n + 1 would overflow a signed 32-bit integer, so a range
    // computed that way could give negative results.
    const int32_t value = platform::randomInt(2147483647);
    EXPECT_GE(value, 0);
  }
}

TEST_F(HeadlessSystem, WindowsAreCutToTheDesktopAndTakeTheFocus) {
  headless::setDesktops({{800, 600}, {1024, 768}});
  EXPECT_EQ(platform::desktopWidth(0), 0);  // nothing known before the examination
  EXPECT_EQ(platform::examineDesktops(), 2);
  EXPECT_EQ(platform::desktopWidth(0), 800);
  EXPECT_EQ(platform::desktopHeight(1), 768);
  EXPECT_EQ(platform::desktopHeight(2), 0);

  // Asks for one pixel more than the 800 by 600 desktop in each direction and is cut to fit; the
  // 401 by 301 window below fits and keeps its size.
  const int32_t full = platform::openWindow(0, 0, 801, 601, "QUORVEL",
                                            platform::kWindowBorderless | platform::kWindowCentred);
  const int32_t titled =
      platform::openWindow(30, 40, 401, 301, "QUORVEL v1", platform::kWindowTitled);
  ASSERT_NE(full, 0);
  ASSERT_NE(titled, 0);
  const std::vector<headless::LogEntry> opened = headless::logOf(LogKind::kWindowOpen);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].width, 800);
  EXPECT_EQ(opened[0].height, 600);
  EXPECT_EQ(opened[0].x, 0);
  EXPECT_EQ(opened[1].x, 30);
  EXPECT_EQ(opened[1].width, 401);
  EXPECT_EQ(opened[1].title, "QUORVEL v1");
  EXPECT_EQ(opened[1].style, platform::kWindowTitled);

  // The window opened last has the focus.
  EXPECT_EQ(platform::foregroundWindow(), titled);
  headless::setForegroundWindow(0);
  EXPECT_EQ(platform::foregroundWindow(), 0);

  platform::moveWindow(titled, -5, 7);
  platform::moveWindow(999999, 1, 1);  // no such window: nothing
  const std::vector<headless::LogEntry> moves = headless::logOf(LogKind::kWindowMove);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].x, -5);

  EXPECT_NE(platform::openScreen(titled, 0, 0, 400, 300), 0);
  EXPECT_EQ(platform::openScreen(full, 0, 0, 400, 300), 0);  // one screen per run
  EXPECT_EQ(headless::screenWidth(), 400);

  headless::queueWindowEvents(2);
  EXPECT_EQ(platform::pollWindowEvent(), 1);
  EXPECT_EQ(platform::pollWindowEvent(), 1);
  EXPECT_EQ(platform::pollWindowEvent(), 0);

  const std::string cwd = platform::currentDirectory();
  EXPECT_EQ(cwd, std::filesystem::current_path().string());
  EXPECT_NE(cwd.back(), '/');
}

TEST_F(HeadlessSystem, SoundsDecodeForRealAndSkipTheFixedNumber) {
  writeFile("Sounds/PLING.wav", wavBytes(800));
  EXPECT_EQ(platform::loadSound(at("Sounds/PLING.wav")), 0) << "no sound before the sound layer";
  ASSERT_TRUE(platform::startSoundLayer());
  // Load and free until the numbers have passed the fixed one.
  std::set<int32_t> seen;
  int32_t number = 0;
  do {
    // The file was written as Sounds/PLING.wav, so this also checks that backslashes and different
    // letter case still find it.
    number = platform::loadSound(at("sounds\\pling.WAV"));
    ASSERT_NE(number, 0);
    seen.insert(number);
    platform::freeSound(number);
  } while (number <= platform::kFixedSoundNumber);
  EXPECT_EQ(seen.count(platform::kFixedSoundNumber), 0u);

  ASSERT_TRUE(platform::loadSoundAs(platform::kFixedSoundNumber, at("sounds/PLING.wav")));
  const headless::SoundInfo info = headless::soundInfo(platform::kFixedSoundNumber);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.sampleRate, 8000);
  EXPECT_EQ(info.frames, 800);
  EXPECT_EQ(info.volume, 100);

  // Empties the log so that the entries checked below are exactly play, two volume changes, stop
  // and free, in that order.
  headless::clearLog();
  const int32_t level = platform::loadSound(at("Sounds/PLING.wav"));
  platform::playSound(level, true);
  EXPECT_TRUE(headless::soundInfo(level).playing);
  platform::setSoundVolume(level, 150);
  platform::setSoundVolume(level, -5);
  platform::stopSound(level);
  platform::playSound(424242, false);  // no such sound: nothing
  platform::freeSound(level);

  const std::vector<headless::LogEntry> actions = headless::logOf(LogKind::kSound);
  ASSERT_EQ(actions.size(), 5u);
  EXPECT_TRUE(actions[0].audible);
  EXPECT_TRUE(actions[0].looped);
  // Volumes are clamped to 0..100: 150 is logged as 100 and -5 as 0.
  EXPECT_EQ(actions[1].volume, 100);
  EXPECT_EQ(actions[2].volume, 0);
  EXPECT_EQ(actions[3].soundAction, headless::SoundAction::kStop);
  EXPECT_EQ(actions[4].soundAction, headless::SoundAction::kFree);
  EXPECT_EQ(actions[4].handle, level);
}

TEST_F(HeadlessSystem, MessageBoxesAreLoggedAndWrittenToStandardError) {
  testing::internal::CaptureStderr();
  platform::messageBox("QUORVEL_CORE ERROR:", "");
  platform::messageBox("QUORVEL_CORE INFO",
                       "Sorry,Dear User: QUORVEL has to quit, because of the error");
  // Title and text each end with a newline, so the empty text of the first box still produces an
  // empty line.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "QUORVEL_CORE ERROR:\n\nQUORVEL_CORE INFO\n"
            "Sorry,Dear User: QUORVEL has to quit, because of the error\n");
  const std::vector<headless::LogEntry> boxes = headless::logOf(LogKind::kMessageBox);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "QUORVEL_CORE ERROR:");
  EXPECT_EQ(boxes[1].text, "Sorry,Dear User: QUORVEL has to quit, because of the error");
}

}  // namespace
