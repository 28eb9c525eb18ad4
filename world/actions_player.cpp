// The player's action: obstacles, scenery, pick-ups, security doors and the stage exit.
#include <string>
#include <vector>

#include "objects/SGFXCORE.h"
#include "text/font_glyph.h"
#include "world/ACTIONS.h"
#include "world/action_rules.h"

using action_rules::deactivate;
using action_rules::kindName;
using action_rules::letPass;
using action_rules::tileAt;

namespace {

// Inventory slots the player's action looks at: all but the last, which stays unused.
constexpr int32_t kUsableInventorySlots = kInventorySlots - 1;
constexpr int32_t kNoSlot = -1;
// Alpha an opened security door is drawn with.
constexpr float kOpenDoorAlpha = 100.0f;

// The stage each level's exit leads to.
struct StageExit {
  int32_t fromMap;
  int32_t toMap;
};
constexpr StageExit kStageExits[] = {{0, 1}, {1, 2}};

// The first of the usable inventory slots holding `item`; kNoSlot when none does.
int32_t findSlot(std::vector<std::string>& inventory, const std::string& item) {
  for (int32_t slot = 0; slot < kUsableInventorySlots; ++slot) {
    if (inventory[static_cast<size_t>(slot)] == item) return slot;
  }
  return kNoSlot;
}

void pickUpIdCard(int32_t a, int32_t b) {
  letPass(a);
  deactivate(b);
  engine.hudMessage += kIdCardGlyph;
  std::vector<std::string>& inventory = tileInventory(tileAt(a));
  // A full inventory stores nothing; the character is shown all the same.
  const int32_t slot = findSlot(inventory, "");
  if (slot != kNoSlot) inventory[static_cast<size_t>(slot)] = tileAt(b).worldFTileIDString;
}

// The player is not released this step: the opened door lets it through from the next one on.
void openDoor(int32_t a, int32_t b) {
  std::vector<std::string>& inventory = tileInventory(tileAt(a));
  const int32_t slot = findSlot(inventory, kindName(kKindIdCard));
  if (slot == kNoSlot) return;
  if (!engine.hudMessage.empty()) engine.hudMessage.pop_back();
  tileAt(b).worldFTileTransparency = kOpenDoorAlpha;
  tileAt(b).worldFTileCollision = 0;
  inventory[static_cast<size_t>(slot)].clear();
}

}  // namespace

void playerTouches(int32_t a, int32_t b) {
  switch (tileAt(b).worldFTileKind) {
    case kKindLich:
    case kKindLichMini:
    case kKindFunke:
    case kKindMetallgitter:
    case kKindDefaultBullet:
    case kKindBoden:
    case kKindLaub:
    case kKindWanze:
    case kKindFlamme:
    case kKindTransvegi:
      letPass(a);
      break;
    case kKindLaubEmitter:
      letPass(a);
      setTileWeapon(tileAt(b), kindName(kKindLaubBlatt));  // the emitter spawns leaves from now on
      break;
    case kKindIdCard:
      pickUpIdCard(a, b);
      break;
    case kKindPistol:
      deactivate(b);
      letPass(a);
      break;
    case kKindSecuDoor:
      openDoor(a, b);
      break;
    case kKindExitStage:
      exitStage(engine.currentMap);
      break;
    default:
      break;  // "NOGO", "STUHL", "FASS" and every unlisted kind block the player
  }
}

void exitStage(int32_t mapNumber) {
  for (const StageExit& exit : kStageExits) {
    if (exit.fromMap == mapNumber) engine.nextMap = exit.toMap;
  }
}
