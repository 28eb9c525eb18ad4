// Tile kinds: the codes of the kinds the actions know, resolved once from `worldFTileIDString`.
#pragma once

#include <cstdint>
#include <string>

// One code per kind name that the actions, the collision step and the dispatch compare against.
// `kKindOther` stands for every other text (the empty one included). The code is resolved when the
// definition reader stores `worldFTileIDString`; whoever writes that text elsewhere sets the code
// with tileKindFromName as well.
enum TileKind : uint8_t {
  kKindOther = 0,
  kKindDefaultZombie,
  kKindBurnedZombie,
  kKindLich,
  kKindLichMini,
  kKindDefaultBullet,
  kKindFunke,
  kKindFlamme,
  kKindWanze,
  kKindBasket,
  kKindNogo,
  kKindSecuDoor,
  kKindIdCard,
  kKindPistol,
  kKindExitStage,
  kKindStuhl,
  kKindFass,
  kKindMetallgitter,
  kKindBoden,
  kKindLaub,
  kKindTransvegi,
  kKindLaubEmitter,
  kKindLaubBlatt,
  kKindWalkDown,
  kKindWalkUp,
  kKindWalkLeft,
  kKindWalkRight,
  kKindLightBlue,  // a moving kind whose touch leaves touch transparency alone
  kKindCount
};

// The kind names by code, exactly as content writes them; entry kKindOther is the empty text.
inline constexpr const char* kTileKindNames[kKindCount] = {
    "",       "DEFAULTZOMBIE", "BURNEDZOMBIE", "LICH",        "LICHMINI",  "DEFAULTBULLET",
    "FUNKE",  "FLAMME",        "WANZE",        "BASKET",      "NOGO",      "SECUDOOR",
    "IDCARD", "PISTOL",        "EXITSTAGE",    "STUHL",       "FASS",      "METALLGITTER",
    "BODEN",  "LAUB",          "TRANSVEGI",    "LAUBEMITTER", "LAUBBLATT", "WALKDOWN",
    "WALKUP", "WALKLEFT",      "WALKRIGHT",    "LIGHTBLUE"};

// The code of a kind name, compared exactly (case-sensitive); kKindOther for any unlisted text.
TileKind tileKindFromName(const std::string& name);
