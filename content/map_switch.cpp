// The map switch: level sound, map load, frame delay and the missing-sound warning.
#include <string>

#include "content/IO.h"
#include "core/ENV.h"
#include "core/systemcore.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace {

constexpr const char* kLevelSoundPrefix = "#L";
constexpr const char* kMissingSoundWarning = "COULD NOT FIND SOUND:";
// Level sound volumes: levels play quietly, title and text screens at full volume.
constexpr int32_t kLevelVolume = 25;
constexpr int32_t kScreenVolume = 100;
// Maps above this number are the title and text screens.
constexpr int32_t kLastLevelMap = 999;

std::string levelSoundPath(int32_t map) {
  return engine.SOUNDPATH + kLevelSoundPrefix + std::to_string(map) + engine.SOUNDCODEC;
}

}  // namespace

void switchMap() {
  engine.currentMap = engine.nextMap;
  // Files looked for in vain during the last map are looked for again, once, for this one.
  platform::forgetFileLookups();
  loadLevelSound(engine.currentMap);
  loadMap(std::to_string(engine.currentMap));
  engine.multitaskDelay = engine.multitaskConfigured;
  if (engine.levelSound != kNoLevelSound) {
    platform::setSoundVolume(engine.levelSound, kLevelVolume);
    if (engine.currentMap > kLastLevelMap) {
      platform::setSoundVolume(engine.levelSound, kScreenVolume);
    }
    playLevelSound(engine.levelSound, kPlayOnce);
  } else {
    writeWarning(std::string(kMissingSoundWarning) + levelSoundPath(engine.currentMap));
  }
  engine.lastScreenSwitchTick = platform::ticks();
}

void loadLevelSound(int32_t map) {
  if (platform::soundValid(engine.levelSound)) {
    platform::stopSound(engine.levelSound);
    platform::freeSound(engine.levelSound);
    engine.levelSound = kNoLevelSound;
  }
  engine.levelSound = platform::loadSound(levelSoundPath(map));
  if (!platform::soundValid(engine.levelSound)) engine.levelSound = kNoLevelSound;
}

void playLevelSound(int32_t sound, int32_t loop) { platform::playSound(sound, loop == 1); }
