// The player's action: obstacles, scenery, pick-ups, security doors and the stage exit.
#include <string>
#include <vector>

#include "objects/SGFXCORE.h"
#include "world/ACTIONS.h"
#include "world/action_rules.h"

using action_rules::letPass;
using action_rules::tileAt;

namespace {

// What a touched leaf emitter emits from then on, and the inventory text of a carried ID card.
inline constexpr const char* kLeafKind = "LAUBBLATT";
inline constexpr const char* kIdCardItem = "IDCARD";
constexpr int32_t kNoSlot = -1;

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
  tileAt(b).worldFTileIsActive = kTileInactive;
  engine.hudMessage += kIdCardGlyph;
  std::vector<std::string>& inventory = tileInventory(tileAt(a));
  // A full inventory stores nothing; the character is shown all the same.
  const int32_t slot = findSlot(inventory, "");
  if (slot != kNoSlot) inventory[static_cast<size_t>(slot)] = tileAt(b).worldFTileIDString;
}

// The player is not released this step: the opened door lets it through from the next one on.
void openDoor(int32_t a, int32_t b) {
  std::vector<std::string>& inventory = tileInventory(tileAt(a));
  const int32_t slot = findSlot(inventory, kIdCardItem);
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
      tileAt(b).useWeapon = kLeafKind;
      break;
    case kKindIdCard:
      pickUpIdCard(a, b);
      break;
    case kKindPistol:
      tileAt(b).worldFTileIsActive = kTileInactive;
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
