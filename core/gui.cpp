// The global keys, read once per pass before the map switch and the frame.
#include "core/gui.h"

#include <algorithm>

#include "content/IO.h"
#include "core/ENV.h"
#include "core/map_numbers.h"
#include "core/numbers.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace {

// One pixel of view offset per pass and direction.
constexpr float kScrollStep = 1.0f;

bool altHeld() { return platform::keyDown(platform::kKeyLeftAlt); }
bool altControlHeld() {
  return platform::keyDown(platform::kKeyLeftAlt) && platform::keyDown(platform::kKeyLeftControl);
}

void readJoystickAxes() {
  if (engine.joystickPresent != 1) return;
  platform::examineJoystick();
  engine.joyAxisX = low8(platform::joystickX());
  engine.joyAxisY = low8(platform::joystickY());
}

// Arrow keys and joystick axes move the view offset; opposite directions cancel out. Up raises the
// Y offset and down lowers it.
void scrollView() {
  if (engine.USRSCROLL == 0) return;
  if (platform::keyDown(platform::kKeyLeft) || engine.joyAxisX < 0)
    engine.MATRIX_OFFSET_X -= kScrollStep;
  if (platform::keyDown(platform::kKeyRight) || engine.joyAxisX > 0)
    engine.MATRIX_OFFSET_X += kScrollStep;
  if (platform::keyDown(platform::kKeyUp) || engine.joyAxisY > 0)
    engine.MATRIX_OFFSET_Y += kScrollStep;
  if (platform::keyDown(platform::kKeyDown) || engine.joyAxisY < 0)
    engine.MATRIX_OFFSET_Y -= kScrollStep;
}

void readEngineKeys() {
  if (altControlHeld() && platform::keyReleased(platform::kKeyD))
    engine.debugOverlay = 1 - engine.debugOverlay;
  // Takes effect at the main loop's next test: the rest of this pass still runs.
  if (altHeld() && platform::keyDown(platform::kKeyEscape)) engine.quitRequested = 1;
  // Map numbers are stepped by exactly one and not bounded; the wrap is defined.
  if (altControlHeld() && platform::keyReleased(platform::kKeyPageUp)) {
    engine.nextMap = static_cast<int32_t>(static_cast<uint32_t>(engine.nextMap) + 1u);
  }
  if (altControlHeld() && platform::keyReleased(platform::kKeyPageDown)) {
    engine.nextMap = static_cast<int32_t>(static_cast<uint32_t>(engine.nextMap) - 1u);
  }
}

void toggleLevelSound() {
  engine.soundOn = static_cast<int8_t>(1 - engine.soundOn);
  if (engine.soundOn == 0) {
    platform::stopSound(engine.levelSound);  // the platform ignores kNoLevelSound
  } else if (engine.currentMap == 0) {
    if (platform::randomInt(kMapZeroSoundChance) == 0) playLevelSound(engine.levelSound, kPlayOnce);
  } else {
    playLevelSound(engine.levelSound, kPlayLooped);
  }
}

void togglePause() { engine.gamePaused = 1 - engine.gamePaused; }

void readGameKeys() {
  if (engine.currentMap >= kFirstScreenMap) return;
  if (altHeld() && platform::keyReleased(platform::kKeyM) &&
      platform::keyDown(platform::kKeyLeftControl))
    engine.multitaskDelay = 0;
  if (platform::keyReleased(platform::kKeyP)) togglePause();
  // The button's state counts, not its release: held, it flips the pause on every pass.
  if (platform::joystickButton(kPauseButton) && engine.joystickPresent == 1) togglePause();
}

}  // namespace

void noteJoystickAttachment() { engine.joystickPresent = platform::joystickAttached() ? 1 : 0; }

void handleGlobalInput() {
  if (engine.joystickPresent == 1) platform::examineJoystick();
  platform::examineKeyboard();
  readGlobalKeys();
  platform::examineMouse();
}

void readGlobalKeys() {
  readJoystickAxes();
  scrollView();
  readEngineKeys();
  if (altControlHeld() && platform::keyReleased(platform::kKeyS)) toggleLevelSound();
  if (platform::keyReleased(platform::kKeyF10))
    engine.mirrorsOff = static_cast<int8_t>(1 - engine.mirrorsOff);
  readGameKeys();
  if (altControlHeld() && platform::keyReleased(platform::kKeyK)) deactivatePlayers();
}

void deactivatePlayers() {
  if (engine.tiles.empty()) return;
  const int32_t last = std::min(engine.tileCount, static_cast<int32_t>(engine.tiles.size()) - 1);
  for (int32_t i = 0; i <= last; ++i) {
    WorldTile& tile = engine.tiles[static_cast<size_t>(i)];
    if (tile.worldFTilePlayerID != 0) tile.worldFTileIsActive = 0;
  }
}
