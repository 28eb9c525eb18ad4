// Player control: input device selection, keyboard and joystick reading, movement restriction.
#include "core/ENV.h"
#include "core/numbers.h"
#include "objects/SGFXCORE.h"
#include "platform/input.h"

namespace {

// One player key: its scan code and what it sets.
enum KeyEffect { kEffectLeft, kEffectRight, kEffectUp, kEffectDown, kEffectFire };
struct PlayerKey {
  int32_t scanCode;
  KeyEffect effect;
};
// Tested in this order: a later key overrides an earlier one on the same axis.
constexpr PlayerKey kPlayerKeys[] = {
    {platform::kKeyLeft, kEffectLeft},  {platform::kKeyRight, kEffectRight},
    {platform::kKeyUp, kEffectUp},      {platform::kKeyDown, kEffectDown},
    {platform::kKeySpace, kEffectFire},
};

// Values of worldFTilePlayerMOVE, rounded.
constexpr int32_t kMoveHorizontalOnly = 1;
constexpr int32_t kMoveVerticalOnly = 2;
// Values 3 to 6 narrow an axis to one sign, while 1 and 2 leave both signs of their axis free.
constexpr int32_t kMoveLeftOnly = 3;
constexpr int32_t kMoveRightOnly = 4;
constexpr int32_t kMoveUpOnly = 5;
constexpr int32_t kMoveDownOnly = 6;

// Writes only the field its effect belongs to, so keys on different axes combine into a diagonal.
// With left and right both held, the table order writes -1 and then 1, and the tile heads right.
void applyKey(WorldTile& t, KeyEffect effect) {
  switch (effect) {
    case kEffectLeft:
      t.worldFTileMoveH = -1.0f;
      break;
    case kEffectRight:
      t.worldFTileMoveH = 1.0f;
      break;
    case kEffectUp:
      t.worldFTileMoveV = -1.0f;
      break;
    case kEffectDown:
      t.worldFTileMoveV = 1.0f;
      break;
    case kEffectFire:
      t.worldFTileFireState = kFireStateFire;
      break;
  }
}

// The device must be set before the read, because readInputDevice picks its reader from
// engine.inputDevice. The setting is shared by all tiles and stays until another call changes it.
void useKeyboard(int32_t tile) {
  engine.inputDevice = kInputKeyboard;
  platform::examineKeyboard();
  readInputDevice(tile);
}

}  // namespace

// Each reader overwrites both directions and the fire state, so the last one to run decides the
// result. A tile that uses both devices with a joystick present ends up with the joystick's
// values.
void controlPlayer(int32_t tile) {
  if (engine.tiles[tile].worldFTileUseKeyboard != 0) useKeyboard(tile);
  if (engine.tiles[tile].worldFTileUseJoyStick != 0 && engine.joystickPresent == 1) {
    engine.inputDevice = kInputJoystick;
    platform::examineJoystick();
    readInputDevice(tile);
  } else {
    useKeyboard(tile);
  }
  if (engine.tiles[tile].worldFTileIsHWMousePointer != 0) {
    platform::examineMouse();
    readInputDevice(tile);
  }
}

// Any other device value leaves the tile's directions and fire state as they were.
void readInputDevice(int32_t tile) {
  if (engine.inputDevice == kInputKeyboard) {
    readKeyboard(tile);
  } else if (engine.inputDevice == kInputJoystick) {
    readJoystick(tile);
  }
}

void readKeyboard(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  // Clearing comes first so that a released key stops the tile, and an inactive tile leaves here
  // with no movement or fire.
  t.worldFTileMoveH = 0.0f;
  t.worldFTileMoveV = 0.0f;
  t.worldFTileFireState = kFireStateNone;
  if (t.worldFTileIsActive != kTileActive) return;
  for (const PlayerKey& key : kPlayerKeys) {
    if (platform::keyDown(key.scanCode)) applyKey(t, key.effect);
  }
  limitPlayerMove(tile);
}

void readJoystick(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  t.worldFTileFireState = kFireStateJoystickIdle;
  t.worldFTileMoveH = static_cast<float>(platform::joystickX());
  t.worldFTileMoveV = static_cast<float>(platform::joystickY());
  limitPlayerMove(tile);
  // Buttons count from 1 and later ones overwrite earlier ones: with 1 and 2 both down, the state
  // ends as 2.
  for (int32_t button = 1; button <= kJoystickButtonCount; ++button) {
    if (platform::joystickButton(button)) t.worldFTileFireState = static_cast<int8_t>(button);
  }
}

// Runs after a reader has set both directions, and can only zero them, never start a movement.
void limitPlayerMove(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  switch (roundToInt(t.worldFTilePlayerMOVE)) {
    case kMoveHorizontalOnly:
      t.worldFTileMoveV = 0.0f;
      break;
    case kMoveVerticalOnly:
      t.worldFTileMoveH = 0.0f;
      break;
    // Left is negative: a MoveH of 1 becomes 0, while -1 passes unchanged.
    case kMoveLeftOnly:
      if (t.worldFTileMoveH > 0.0f) t.worldFTileMoveH = 0.0f;
      t.worldFTileMoveV = 0.0f;
      break;
    case kMoveRightOnly:
      if (t.worldFTileMoveH < 0.0f) t.worldFTileMoveH = 0.0f;
      t.worldFTileMoveV = 0.0f;
      break;
    // Up is negative on the vertical axis, so positive values are the ones dropped.
    case kMoveUpOnly:
      if (t.worldFTileMoveV > 0.0f) t.worldFTileMoveV = 0.0f;
      t.worldFTileMoveH = 0.0f;
      break;
    case kMoveDownOnly:
      if (t.worldFTileMoveV < 0.0f) t.worldFTileMoveV = 0.0f;
      t.worldFTileMoveH = 0.0f;
      break;
    // Any other rounded value leaves both axes unrestricted.
    default:
      break;
  }
}
