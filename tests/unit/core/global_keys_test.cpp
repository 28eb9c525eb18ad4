// The global keys and the main loop, driven by scripted keyboard and joystick input.
#include <string>
#include <vector>

#include "core/ENV.h"
#include "core/gui.h"
#include "core/main_loop.h"
#include "core_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"

using headless::LogEntry;
using headless::LogKind;
using Keys = std::vector<int32_t>;
using platform::common::JoystickState;

// These tests call handleGlobalInput directly instead of running the main loop, so they set the
// maps, the joystick flag and the sound handle in the engine state themselves.
class GlobalKeys : public CoreFolder {
 protected:
  // Runs one handleGlobalInput per entry, each seeing that entry's keys down.
  void inputPasses(const std::vector<Keys>& keyboard) {
    // The whole script is queued first and then used up by the same number of passes, so no key
    // state is left over for a later call.
    headless::queueKeyboard(keyboard);
    for (size_t i = 0; i < keyboard.size(); ++i) handleGlobalInput();
  }

  // Presses and releases `key` while `chord` is held.
  void tap(const Keys& chord, int32_t key) {
    Keys down = chord;
    down.push_back(key);
    // The second pass lets go of the key while the chord is still down, which is what the keys
    // that act on release need. The last, empty pass also releases the chord, so the next tap
    // starts with nothing held.
    inputPasses({down, chord, {}});
  }

  // Sound actions logged for `sound`.
  std::vector<LogEntry> soundLog(int32_t sound) {
    // The log grows through the whole test, so callers compare totals since the start and not the
    // entries of the last tap.
    std::vector<LogEntry> entries;
    for (const LogEntry& e : headless::logOf(LogKind::kSound)) {
      if (e.handle == sound) entries.push_back(e);
    }
    return entries;
  }
};

// Both are left-hand keys. The map stepping test shows that the right control key does not stand
// in for the left one.
const Keys kAltControl = {platform::kKeyLeftAlt, platform::kKeyLeftControl};

// Right Alt with Escape and Escape alone do nothing. Left Alt with Escape sets the flag in the
// very pass that sees both held, without waiting for a release.
TEST_F(GlobalKeys, QuitNeedsLeftAltAndEscapeHeld) {
  inputPasses({{platform::kKeyRightAlt, platform::kKeyEscape}, {platform::kKeyEscape}});
  EXPECT_EQ(engine.quitRequested, 0);
  inputPasses({{platform::kKeyLeftAlt, platform::kKeyEscape}});
  EXPECT_EQ(engine.quitRequested, 1);
}

TEST_F(GlobalKeys, MapSteppingActsOncePerRelease) {
  engine.currentMap = engine.nextMap = 5;
  inputPasses({{platform::kKeyLeftAlt, platform::kKeyLeftControl, platform::kKeyPageUp},
               {platform::kKeyLeftAlt, platform::kKeyLeftControl, platform::kKeyPageUp}});
  EXPECT_EQ(engine.nextMap, 5);  // held, not yet released
  inputPasses({kAltControl});
  EXPECT_EQ(engine.nextMap, 6);
  // Two taps step down from 6 to 5 and then to 4.
  tap(kAltControl, platform::kKeyPageDown);
  tap(kAltControl, platform::kKeyPageDown);
  EXPECT_EQ(engine.nextMap, 4);
  // Right control, control without Alt and no chord at all must each leave nextMap at 4.
  tap({platform::kKeyLeftAlt, platform::kKeyRightControl}, platform::kKeyPageUp);
  tap({platform::kKeyLeftControl}, platform::kKeyPageUp);
  tap({}, platform::kKeyPageUp);
  EXPECT_EQ(engine.nextMap, 4);
  // Stepping changes only the requested map. The current map stays as it was, since no main loop
  // pass runs here.
  EXPECT_EQ(engine.currentMap, 5);
}

TEST_F(GlobalKeys, TogglesAndMapConditions) {
  const struct {
    const char* name;
    int32_t map;
    Keys chord;
    int32_t key;
    bool acts;
    // Each case sets exactly one of these two pointers and leaves the other null, because the
    // flags differ in width and need different member pointer types.
    int32_t EngineState::*field32;
    int8_t EngineState::*field8;
  } cases[] = {
      {"pause on a level", 5, {}, platform::kKeyP, true, &EngineState::gamePaused, nullptr},
      {"pause on map 999", 999, {}, platform::kKeyP, true, &EngineState::gamePaused, nullptr},
      {"no pause on the title",
       1000,
       {},
       platform::kKeyP,
       false,
       &EngineState::gamePaused,
       nullptr},
      {"no pause on a text screen",
       1003,
       {},
       platform::kKeyP,
       false,
       &EngineState::gamePaused,
       nullptr},
      {"debug overlay", 1000, kAltControl, platform::kKeyD, true, &EngineState::debugOverlay,
       nullptr},
      {"debug overlay needs the chord",
       5,
       {platform::kKeyLeftAlt},
       platform::kKeyD,
       false,
       &EngineState::debugOverlay,
       nullptr},
      {"mirrors", 1000, {}, platform::kKeyF10, true, nullptr, &EngineState::mirrorsOff},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    initEngineState();
    engine.currentMap = engine.nextMap = c.map;
    // Widens the 8-bit flag, so both kinds compare as int32_t.
    auto value = [&] { return c.field32 ? engine.*c.field32 : int32_t{engine.*c.field8}; };
    tap(c.chord, c.key);
    EXPECT_EQ(value(), c.acts ? 1 : 0);
    tap(c.chord, c.key);
    // The second tap switches an acting key back to 0, and a key that does not act has stayed at 0
    // throughout.
    EXPECT_EQ(value(), 0);
  }
}

// 999 and 1000 stand on either side of the limit, and 0 is the lowest map tried.
TEST_F(GlobalKeys, DelayKeyOnlyBelowMap1000) {
  for (int32_t map : {0, 999, 1000}) {
    SCOPED_TRACE(map);
    engine.currentMap = map;
    // Set again for every map, because the round before may have left the delay at 0.
    engine.multitaskDelay = engine.multitaskConfigured = 20;
    tap({platform::kKeyLeftAlt}, platform::kKeyM);
    EXPECT_EQ(engine.multitaskDelay, 20);
    tap(kAltControl, platform::kKeyM);
    // Below map 1000 the chord takes the delay from 20 to 0. The configured value keeps its 20, so
    // the original setting is not lost.
    EXPECT_EQ(engine.multitaskDelay, map < 1000 ? 0 : 20);
    EXPECT_EQ(engine.multitaskConfigured, 20);
  }
}

TEST_F(GlobalKeys, LevelSoundToggle) {
  writeFile("level.wav", silentWav(32));
  // The sound layer has to be running before a sound is loaded, and the handle must be real for
  // the log checks below to mean anything.
  ASSERT_TRUE(platform::startSoundLayer());
  engine.levelSound = platform::loadSound("level.wav");
  ASSERT_NE(engine.levelSound, 0);

  engine.currentMap = 0;
  tap(kAltControl, platform::kKeyS);
  EXPECT_EQ(engine.soundOn, 0);
  // Switching off logs one stop for the level sound.
  ASSERT_EQ(soundLog(engine.levelSound).size(), 1u);
  EXPECT_EQ(soundLog(engine.levelSound)[0].soundAction, headless::SoundAction::kStop);

  headless::scriptRandom({1});  // map 0: only a draw of 0 plays the sound
  tap(kAltControl, platform::kKeyS);
  EXPECT_EQ(engine.soundOn, 1);
  // The flag is on again, but the draw of 1 plays nothing, so the log still holds only the first
  // stop.
  EXPECT_EQ(soundLog(engine.levelSound).size(), 1u);

  headless::scriptRandom({0});
  tap(kAltControl, platform::kKeyS);
  tap(kAltControl, platform::kKeyS);
  std::vector<LogEntry> log = soundLog(engine.levelSound);
  // Switching off added a second stop and switching on with a draw of 0 added a play, which makes
  // three entries with the play at index 2.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].soundAction, headless::SoundAction::kPlay);
  EXPECT_FALSE(log[2].looped);

  engine.currentMap = 3;  // any other map restarts it looped
  tap(kAltControl, platform::kKeyS);
  tap(kAltControl, platform::kKeyS);
  log = soundLog(engine.levelSound);
  // Another stop and play bring the log to five entries. This play is looped, unlike the one on
  // map 0.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[4].soundAction, headless::SoundAction::kPlay);
  EXPECT_TRUE(log[4].looped);
  EXPECT_TRUE(headless::soundInfo(engine.levelSound).playing);

  // Without a level sound the key only flips the flag.
  const int32_t other = engine.levelSound;
  // A handle of -1 stands for no level sound. The loaded sound goes on playing, which shows that
  // the key did not reach it by some other way.
  engine.levelSound = -1;
  tap(kAltControl, platform::kKeyS);
  EXPECT_EQ(engine.soundOn, 0);
  EXPECT_TRUE(headless::soundInfo(other).playing);
}

TEST_F(GlobalKeys, KDeactivatesThePlayerTilesOnly) {
  // All four tiles start active, so any tile that is wrongly switched off shows up. Only tile 1
  // has a nonzero player ID within the count.
  engine.tiles.assign(4, WorldTile{});
  engine.tileCount = 2;
  for (WorldTile& tile : engine.tiles) tile.worldFTileIsActive = 1;
  engine.tiles[1].worldFTilePlayerID = 1;
  engine.tiles[2].worldFTilePlayerID = 0;
  engine.tiles[3].worldFTilePlayerID = 2;  // the spare record beyond tileCount
  engine.tiles[1].hp = 7;
  tap({platform::kKeyLeftAlt}, platform::kKeyK);
  // K with Alt alone does nothing, so the next tap is the one that counts.
  EXPECT_EQ(engine.tiles[1].worldFTileIsActive, 1);
  tap(kAltControl, platform::kKeyK);
  EXPECT_EQ(engine.tiles[0].worldFTileIsActive, 1);
  EXPECT_EQ(engine.tiles[1].worldFTileIsActive, 0);
  // Only the active flag is cleared. The rest of the record, such as hp, is kept.
  EXPECT_EQ(engine.tiles[1].hp, 7);
  EXPECT_EQ(engine.tiles[2].worldFTileIsActive, 1);
  EXPECT_EQ(engine.tiles[3].worldFTileIsActive, 1);
}

TEST_F(GlobalKeys, UserScrollWithKeysAndJoystick) {
  const struct {
    const char* name;
    int8_t usrScroll;
    Keys keys;
    bool joystick;
    int32_t joyX, joyY;
    // The expected movement for one pass. A positive joystick Y raises the offset, just as the up
    // key does.
    float dx, dy;
  } cases[] = {
      {"off", 0, {platform::kKeyLeft, platform::kKeyUp}, true, 1, 1, 0.0f, 0.0f},
      {"left", 1, {platform::kKeyLeft}, false, 0, 0, -1.0f, 0.0f},
      {"right", 1, {platform::kKeyRight}, false, 0, 0, 1.0f, 0.0f},
      {"up raises Y", 1, {platform::kKeyUp}, false, 0, 0, 0.0f, 1.0f},
      {"down lowers Y", 1, {platform::kKeyDown}, false, 0, 0, 0.0f, -1.0f},
      {"opposite keys cancel",
       1,
       {platform::kKeyLeft, platform::kKeyRight},
       false,
       0,
       0,
       0.0f,
       0.0f},
      {"any value but 0 enables", -128, {platform::kKeyRight}, false, 0, 0, 1.0f, 0.0f},
      {"joystick left and down-positive", 1, {}, true, -1, 1, -1.0f, 1.0f},
      {"joystick right and Y negative", 1, {}, true, 1, -1, 1.0f, -1.0f},
      {"key and axis the same way count once", 1, {platform::kKeyLeft}, true, -1, 0, -1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves an axis value of 1, and axes keep their values without a joystick, so
    // the next case would scroll by itself without a full reset.
    test_support::resetEngine();
    engine.USRSCROLL = c.usrScroll;
    engine.MATRIX_OFFSET_X = 10.0f;
    engine.MATRIX_OFFSET_Y = 20.0f;
    if (c.joystick) {
      headless::setJoystickPresent(true);
      // The device and the engine's own flag are set separately, because handleGlobalInput reads
      // the joystick only when this flag is set.
      engine.joystickPresent = 1;
      JoystickState state;
      state.x = c.joyX;
      state.y = c.joyY;
      headless::setJoystick(state);
    }
    inputPasses({c.keys, c.keys});
    // Scrolling repeats on every pass with the key held, so two passes move twice as far. With
    // left held, X goes from 10 to 8.
    EXPECT_EQ(engine.MATRIX_OFFSET_X, 10.0f + 2 * c.dx);
    EXPECT_EQ(engine.MATRIX_OFFSET_Y, 20.0f + 2 * c.dy);
    EXPECT_EQ(engine.joyAxisX, c.joystick ? c.joyX : 0);
  }
}

// No key is down and no joystick is present, yet the stored axis values still scroll the view by
// one step each way.
TEST_F(GlobalKeys, AxesKeepTheirLastValuesWithoutJoystick) {
  engine.USRSCROLL = 1;
  engine.joyAxisX = 1;
  engine.joyAxisY = -1;
  inputPasses({{}});
  EXPECT_EQ(engine.MATRIX_OFFSET_X, 1.0f);
  EXPECT_EQ(engine.MATRIX_OFFSET_Y, -1.0f);
}

TEST_F(GlobalKeys, JoystickPauseButtonTogglesOnEveryPassHeld) {
  headless::setJoystickPresent(true);
  JoystickState held;
  platform::common::setJoystickButtonDown(held, kPauseButton, true);
  headless::setJoystick(held);
  engine.currentMap = 2;

  // The device is present with its button down, so only the engine's flag keeps the pause from
  // toggling.
  engine.joystickPresent = 0;  // not started: the button is not read
  inputPasses({{}});
  EXPECT_EQ(engine.gamePaused, 0);

  engine.joystickPresent = 1;
  std::vector<int32_t> seen;
  for (int pass = 0; pass < 3; ++pass) {
    inputPasses({{}});
    seen.push_back(engine.gamePaused);
  }
  // The button has no release check, unlike the page keys, so holding it flips the pause on each
  // pass: 1, 0, 1.
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 0, 1}));

  engine.currentMap = 1000;
  inputPasses({{}});
  // On map 1000 the held button is ignored. Otherwise this pass would have flipped the pause back
  // to 0.
  EXPECT_EQ(engine.gamePaused, 1);
}

class MainLoop : public CoreFolder {
 protected:
  void SetUp() override {
    // The base set-up comes first because it creates the CORE folder that the two writes below
    // need.
    CoreFolder::SetUp();
    writeCore("ini.crc", "SYSTEMTEXT\nCORE\\errors.txt\nAPPENTRY\n3\n");
    writeCore("errors.txt", "");
  }
};

using MainLoopDeathTest = MainLoop;

TEST_F(MainLoop, JoystickPluggedInAndOutWhileRunningIsNoticedEachPass) {
  startEngine();
  EXPECT_EQ(headless::joystickMappingsPath(), engine.engineBasePath + "gamecontrollerdb.txt");
  ASSERT_EQ(engine.joystickPresent, 0);
  // With both maps equal, no map change is pending during the passes that follow.
  engine.currentMap = engine.nextMap = 2;  // a level: the pause button counts
  JoystickState start;
  platform::common::setJoystickButtonDown(start, kPauseButton, true);
  start.x = 1;
  // The button and axis are already held before the device appears, so the first pass must ignore
  // them and the second must see them at once.
  headless::setJoystick(start);

  pass();
  EXPECT_EQ(engine.gamePaused, 0);
  headless::setJoystickPresent(true);
  pass();
  EXPECT_EQ(engine.joystickPresent, 1);
  EXPECT_EQ(engine.gamePaused, 1);
  EXPECT_EQ(engine.joyAxisX, 1);

  headless::setJoystickPresent(false);
  pass();
  EXPECT_EQ(engine.joystickPresent, 0);
  // The button is still scripted as held, so a pass that read it would have flipped the pause to
  // 0.
  EXPECT_EQ(engine.gamePaused, 1);
}

TEST_F(MainLoop, QuitEndsTheLoopAfterThePassCompletes) {
  startEngine();
  ASSERT_NE(engine.screenOpen, 0);
  // Out of the foreground every frame sleeps 25 ms, which counts the passes.
  headless::setForegroundWindow(0);
  headless::queueWindowEvents(5);  // close requests and other events end nothing
  headless::queueKeyboard({{}, {}, {platform::kKeyLeftAlt, platform::kKeyEscape}});
  const int64_t sleptBefore = headless::sleptMs();
  runMainLoop();
  EXPECT_EQ(engine.quitRequested, 1);
  // Three keyboard states give three passes of 25 ms, 75 ms in all. The pass that sees the quit
  // keys also sleeps, so it runs to its end.
  EXPECT_EQ(headless::sleptMs() - sleptBefore, 3 * 25);
  EXPECT_EQ(engine.currentMap, 3);  // the first pass loads APPENTRY
}

// The quit flag is set before any map is loaded, and the same pass still goes on to load map 3.
TEST_F(MainLoop, QuitInTheFirstPassStillSwitchesTheMap) {
  startEngine();
  headless::queueKeyboard({{platform::kKeyLeftAlt, platform::kKeyEscape}});
  runMainLoop();
  EXPECT_EQ(engine.currentMap, 3);
}

TEST_F(MainLoopDeathTest, LeftAltEscapeEndsTheRunWithExitCodeZero) {
  headless::queueKeyboard({{}, {platform::kKeyLeftAlt, platform::kKeyEscape}});
  // runEngine ends the process, so it runs in a child process. The pattern requires that nothing
  // is written to standard error.
  EXPECT_EXIT(runEngine(), ::testing::ExitedWithCode(0), "^$");
}
