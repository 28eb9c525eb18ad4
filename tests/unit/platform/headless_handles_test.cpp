// Headless backend: handles of every type, their counts, fresh numbers and failure injection.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/common/handles.h"
#include "platform/platform.h"
#include "platform_fixture.h"

namespace {

using headless::HandleType;
using headless::liveCount;

// Follows handles from creation to release and checks that counts, validity and numbering agree at
// each stage. SetUp writes one small image, one sound and a configuration, and openOneOfEach makes
// a set of handles that the tests then free singly, shut down or reset. Other tests switch on
// failures, feed in broken files or vary the transparent colour. The last one needs no backend: it
// works directly on the SoundNumbers record that hands out sound numbers.
class HeadlessHandles : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    writeFile("GFX/Tile.tga", tgaBytes(3, 2));
    writeFile("SOUND/pling.wav", wavBytes(80));
    writeConfiguration({{"KEY", "VALUE"}});
  }

  // One set as returned by openOneOfEach; a field left at 0 means that its call failed. Both
  // sprite and grabbed count as sprites.
  struct Handles {
    int32_t window, sprite, grabbed, quad, sound, file, folder;
  };

  // The order matters: the sound layer has to run before a sound loads, the screen is open before
  // the grab copies from it, and the quad is made from the sprite loaded just above. The image and
  // sound paths differ from the written names in case and separator, so they also go through the
  // name matching.
  Handles openOneOfEach() {
    Handles h{};
    platform::startSoundLayer();
    h.window = headless::openTestScreen(64, 48);
    h.sprite = platform::loadSprite(at("gfx\\TILE.TGA"), false);
    h.grabbed = platform::grabSprite(0, 0, 8, 8);
    h.quad = platform::createQuad(h.sprite);
    h.sound = platform::loadSound(at("sound\\PLING.wav"));
    h.file = platform::openFileRead(at("core\\INI.CRC"));
    h.folder = platform::examineFolder(at("gfx"));
    return h;
  }

  static void expectAllLive(int32_t count) {
    for (HandleType type : {HandleType::kSprite, HandleType::kQuad, HandleType::kSound,
                            HandleType::kFile, HandleType::kFolder, HandleType::kWindow}) {
      // Each set holds two sprites, the loaded one and the grabbed one, so one set gives 2 sprites
      // and 1 of every other type.
      const int32_t expected = type == HandleType::kSprite ? 2 * count : count;
      EXPECT_EQ(liveCount(type), expected) << static_cast<int>(type);
    }
  }
};

TEST_F(HeadlessHandles, CountsReturnToZeroOnceEverythingIsFreed) {
  const Handles h = openOneOfEach();
  for (int32_t handle : {h.window, h.sprite, h.grabbed, h.quad, h.sound, h.file, h.folder}) {
    ASSERT_NE(handle, 0);
  }
  expectAllLive(1);
  EXPECT_EQ(platform::spriteWidth(h.sprite), 3);
  EXPECT_EQ(platform::spriteHeight(h.sprite), 2);

  // The quad keeps its picture when its sprite goes.
  platform::freeSprite(h.sprite);
  EXPECT_FALSE(platform::spriteValid(h.sprite));
  EXPECT_TRUE(platform::quadValid(h.quad));
  platform::freeSprite(h.grabbed);
  platform::freeQuad(h.quad);
  platform::freeSound(h.sound);
  platform::closeFile(h.file);
  platform::finishFolder(h.folder);
  EXPECT_EQ(liveCount(HandleType::kSprite) + liveCount(HandleType::kQuad) +
                liveCount(HandleType::kSound) + liveCount(HandleType::kFile) +
                liveCount(HandleType::kFolder),
            0);
  // Freeing again, or freeing nothing, changes nothing.
  platform::freeSprite(h.sprite);
  platform::freeQuad(h.quad);
  platform::freeSound(h.sound);
  platform::freeSprite(0);
  // The window is the one handle of the set not released above, so it is still counted.
  EXPECT_EQ(liveCount(HandleType::kWindow), 1);

  const Handles again = openOneOfEach();
  // Nothing of the second set is freed by hand: the shutdown alone has to bring every count to
  // zero and make the old numbers invalid.
  platform::shutdownAll();
  expectAllLive(0);
  EXPECT_FALSE(platform::spriteValid(again.sprite));
  EXPECT_FALSE(platform::quadValid(again.quad));
  EXPECT_FALSE(platform::soundValid(again.sound));
  EXPECT_EQ(platform::foregroundWindow(), 0);
  // The log outlives the shutdown, which adds a single entry to it.
  EXPECT_EQ(headless::logOf(headless::LogKind::kShutdown).size(), 1u);
}

TEST_F(HeadlessHandles, NumbersAreNeverReusedAlsoAcrossResets) {
  const Handles first = openOneOfEach();
  platform::freeSprite(first.sprite);
  platform::freeQuad(first.quad);
  platform::freeSound(first.sound);
  platform::closeFile(first.file);
  // The three sets end in different ways: the first is mostly freed one by one before a shutdown,
  // the second goes with the reset, and the third stays open. Numbering has to carry on across all
  // of these.
  platform::shutdownAll();
  const Handles second = openOneOfEach();
  headless::resetHeadless();
  // The reset also forgets the decoders, so without this the third set could load neither its
  // sprite nor its sound.
  platform::registerDecoders();
  const Handles third = openOneOfEach();

  // A stale number stays invalid: nothing that was made later answers to it.
  EXPECT_FALSE(platform::spriteValid(first.sprite));
  EXPECT_FALSE(platform::quadValid(first.quad));
  EXPECT_FALSE(platform::soundValid(first.sound));
  EXPECT_EQ(platform::spriteWidth(second.sprite), 0);
  // Calls on a stale quad must be ignored: had the number been given out again, the display would
  // show up in the log.
  platform::zoomQuad(second.quad, 10, 10);
  platform::displayQuad(second.quad, 0, 0, 255);
  EXPECT_TRUE(headless::logOf(headless::LogKind::kDisplay).empty());

  const std::vector<Handles> all = {first, second, third};
  std::set<int32_t> sprites, quads, sounds, files, folders, windows;
  for (const Handles& h : all) {
    sprites.insert({h.sprite, h.grabbed});
    quads.insert(h.quad);
    sounds.insert(h.sound);
    files.insert(h.file);
    folders.insert(h.folder);
    windows.insert(h.window);
  }
  // Sets drop duplicates, so a reused number would make the size smaller: three sets with two
  // sprites each need 6 different numbers.
  EXPECT_EQ(sprites.size(), 2 * all.size());
  for (const auto* numbers : {&quads, &sounds, &files, &folders, &windows}) {
    EXPECT_EQ(numbers->size(), all.size());
    // The size alone would not show a single failed open, since one 0 among three numbers still
    // counts as different.
    EXPECT_EQ(numbers->count(0), 0u);
  }
}

TEST_F(HeadlessHandles, InjectedFailuresMakeEachOperationFail) {
  using headless::Operation;
  const int32_t window = headless::openTestScreen(64, 48);
  ASSERT_NE(window, 0);
  // With a joystick present, the injected failure is what decides whether the joystick case works.
  headless::setJoystickPresent(true);
  // Each operation as a success test; the screen one needs its own window.
  const std::vector<std::pair<Operation, std::function<bool()>>> cases = {
      {Operation::kStartSpriteLayer, [] { return platform::startSpriteLayer(); }},
      {Operation::kStartQuadLayer, [] { return platform::startQuadLayer(); }},
      {Operation::kStartSoundLayer, [] { return platform::startSoundLayer(); }},
      {Operation::kStartMouse, [] { return platform::startMouse(); }},
      {Operation::kStartKeyboard, [] { return platform::startKeyboard(); }},
      {Operation::kStartJoystick, [] { return platform::startJoystick(); }},
      {Operation::kOpenWindow, [] { return platform::openWindow(0, 0, 10, 10, "w", 0) != 0; }},
      {Operation::kOpenScreen,
       [] {
         // This body runs twice, once failing and once working, and each run needs a window that
         // has no screen yet. The working run leaves a 10 by 10 screen open, and the grab case
         // that follows takes its 4 by 4 sprite from it.
         platform::shutdownAll();
         const int32_t w = platform::openWindow(0, 0, 10, 10, "w", 0);
         return platform::openScreen(w, 0, 0, 10, 10) != 0;
       }},
      {Operation::kGrabSprite, [] { return platform::grabSprite(0, 0, 4, 4) != 0; }},
      {Operation::kLoadSprite, [this] { return platform::loadSprite(at("GFX/Tile.tga"), true); }},
      {Operation::kLoadSound,
       [this] {
         // The screen case above shut every layer down.
         platform::startSoundLayer();
         return platform::loadSound(at("SOUND/pling.wav"));
       }},
  };
  // Each operation fails first and then works with the same call, which shows both that the switch
  // reaches it and that an injected failure leaves nothing behind once it is lifted. The loads
  // return handles, which count as true when they are not 0.
  for (const auto& [operation, works] : cases) {
    headless::setFailing(operation, true);
    EXPECT_FALSE(works()) << static_cast<int>(operation);
    headless::setFailing(operation, false);
    EXPECT_TRUE(works()) << static_cast<int>(operation);
  }
  // A failed loadSoundAs leaves its number without a sound, also where one was before.
  ASSERT_TRUE(platform::loadSoundAs(platform::kFixedSoundNumber, at("SOUND/pling.wav")));
  headless::setFailing(Operation::kLoadSound, true);
  EXPECT_FALSE(platform::loadSoundAs(platform::kFixedSoundNumber, at("SOUND/pling.wav")));
  EXPECT_FALSE(platform::soundValid(platform::kFixedSoundNumber));
}

TEST_F(HeadlessHandles, LoadsFailCleanlyOnBadFilesAndBeforeDecoders) {
  // The file starts with the real PNG signature, so it looks like an image until the data after it
  // is read.
  writeFile("GFX/broken.png", "\x89PNG\r\n\x1a\n-not-really");
  writeFile("SOUND/broken.wav", "RIFF....WAVEjunk");
  EXPECT_EQ(platform::loadSprite(at("GFX/missing.tga"), false), 0);
  EXPECT_EQ(platform::loadSprite(at("GFX/broken.png"), false), 0);
  EXPECT_EQ(platform::loadSprite(at("GFX"), false), 0);
  EXPECT_EQ(platform::loadSound(at("SOUND/missing.wav")), 0);
  EXPECT_EQ(platform::loadSound(at("SOUND/broken.wav")), 0);
  EXPECT_FALSE(platform::loadSoundAs(0, at("SOUND/pling.wav")));
  int32_t width = -1, height = -1;
  EXPECT_TRUE(platform::imageFileSize(at("gfx/tile.TGA"), &width, &height));
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_FALSE(platform::imageFileSize(at("GFX/missing.tga"), &width, &height));

  headless::resetHeadless();
  // The same file gave its size a moment ago; only the decoders are gone, and registering them
  // again is enough to make it load.
  EXPECT_EQ(platform::loadSprite(at("GFX/Tile.tga"), false), 0);
  EXPECT_EQ(platform::loadSound(at("SOUND/pling.wav")), 0);
  platform::registerDecoders();
  EXPECT_NE(platform::loadSprite(at("GFX/Tile.tga"), false), 0);
  // Neither the loads that failed nor the one that worked may keep their file open.
  EXPECT_EQ(liveCount(HandleType::kFile), 0);

  // Without a sound layer there is no sound at all, also under the fixed number.
  headless::setFailing(headless::Operation::kStartSoundLayer, true);
  EXPECT_FALSE(platform::startSoundLayer());
  // The decoders are registered again by now, so it is the missing layer that stops this load.
  EXPECT_EQ(platform::loadSound(at("SOUND/pling.wav")), 0);
  EXPECT_FALSE(platform::loadSoundAs(platform::kFixedSoundNumber, at("SOUND/pling.wav")));
  EXPECT_FALSE(platform::soundValid(platform::kFixedSoundNumber));
  headless::setFailing(headless::Operation::kStartSoundLayer, false);
  // Lifting the failure does not start the layer by itself; it has to be started again before the
  // fixed number can take a sound.
  ASSERT_TRUE(platform::startSoundLayer());
  EXPECT_TRUE(platform::loadSoundAs(platform::kFixedSoundNumber, at("SOUND/pling.wav")));
}

TEST_F(HeadlessHandles, SpritesRecordTheirTransparentColour) {
  const int32_t before = platform::loadSprite(at("GFX/Tile.tga"), false);
  // The colour counts for sprites loaded from here on: the one loaded before stays without it, and
  // so does the one loaded with alpha below.
  platform::setTransparentColor(0, 255, 0);
  const int32_t keyed = platform::loadSprite(at("GFX/Tile.tga"), false);
  const int32_t alpha = platform::loadSprite(at("GFX/Tile.tga"), true);
  EXPECT_FALSE(headless::spriteInfo(before).hasTransparentColor);
  const headless::SpriteInfo info = headless::spriteInfo(keyed);
  EXPECT_TRUE(info.hasTransparentColor);
  EXPECT_EQ(info.transparentG, 255);
  EXPECT_EQ(info.resolvedPath, at("GFX/Tile.tga"));
  EXPECT_FALSE(headless::spriteInfo(alpha).hasTransparentColor);
  // Setting the colour on a single sprite works for one loaded with alpha too, although the
  // general colour passed it by.
  platform::setSpriteTransparentColor(alpha, 300, -4, 7);  // channels clamp to 0..255
  const headless::SpriteInfo own = headless::spriteInfo(alpha);
  EXPECT_TRUE(own.hasTransparentColor);
  EXPECT_EQ(own.transparentR, 255);
  EXPECT_EQ(own.transparentG, 0);
  EXPECT_EQ(own.transparentB, 7);
}

}  // namespace

namespace {

using platform::common::noteSoundNumber;
using platform::common::SoundNumbers;
using platform::common::takeSoundNumber;

// The platform's own sound numbers skip the reserved one and those the engine chose, and what is
// remembered of the chosen ones does not grow with the number of loads.
TEST(SoundNumbersTest, ChosenNumbersAreSkippedAndForgottenOncePassed) {
  // With 3 reserved and 2 and 5 chosen, the sequence gives 1, passes over 2 and 3, gives 4, passes
  // over 5, then gives 6 and 7. Passing a chosen number also drops its record, which leaves
  // chosenAhead empty.
  constexpr int32_t kReserved = 3;
  SoundNumbers numbers;
  noteSoundNumber(numbers, 2);
  noteSoundNumber(numbers, 5);
  std::vector<int32_t> taken;
  for (int n = 0; n < 4; ++n) taken.push_back(takeSoundNumber(numbers, kReserved));
  EXPECT_EQ(taken, (std::vector<int32_t>{1, 4, 6, 7}));
  EXPECT_TRUE(numbers.chosenAhead.empty());
  // A number behind the sequence (chosen again after a free) needs no record.
  noteSoundNumber(numbers, 4);
  EXPECT_TRUE(numbers.chosenAhead.empty());

  // A run that loads into the next number ahead each time, as a level sound per map could.
  int32_t last = taken.back();
  for (int n = 0; n < 1000; ++n) {
    const int32_t number = takeSoundNumber(numbers, kReserved);
    // The last number taken was 7 and nothing is chosen ahead, so the first round takes 8, a step
    // of 1, and notes 9. The next round has to pass over 9 and takes 10, so every later step is 2.
    ASSERT_EQ(number, last + (n == 0 ? 1 : 2));
    // This number was just handed out and lies behind the sequence, so only the one after it
    // leaves a record. That record goes when the next round passes it, which keeps the size at 1
    // however many rounds there are.
    noteSoundNumber(numbers, number);
    noteSoundNumber(numbers, number + 1);
    last = number;
    ASSERT_LE(numbers.chosenAhead.size(), 1u);
  }
}

}  // namespace
