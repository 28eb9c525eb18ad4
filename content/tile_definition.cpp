// The tile definition reader: key and value pairs of GFX + name + ".dll" into one tile record.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "content/IO.h"
#include "content/definition_keys.h"
#include "content/map_load_cache.h"
#include "core/ENV.h"
#include "core/line_records.h"
#include "core/numbers.h"
#include "platform/system.h"

namespace {

using namespace definition_keys;

// The ending of every tile definition file.
constexpr const char* kDefinitionEnding = ".dll";
// The container name that leaves a tile static.
constexpr const char* kNoAnimContainer = "NOPE";
// worldFTileHideOnStart values: start dormant, or start invisible.
constexpr int32_t kHideDormant = 1;
constexpr int32_t kHideInvisible = 2;

// The first key equal to `line`, byte for byte; kDefinitionKeyCount when none is. Looked up by
// hash: definition files are read for every kind of every map.
int32_t findDefinitionKey(const std::string& line) {
  static const std::unordered_map<std::string_view, int32_t> keys = [] {
    std::unordered_map<std::string_view, int32_t> byName;
    for (int32_t key = 0; key < kDefinitionKeyCount; ++key) {
      byName.try_emplace(kDefinitionKeyNames[key], key);
    }
    return byName;
  }();
  const auto found = keys.find(line);
  return found == keys.end() ? kDefinitionKeyCount : found->second;
}

int8_t asInt8(const std::string& value) { return low8(parseInt(value)); }
float intAsFloat(const std::string& value) { return static_cast<float>(parseInt(value)); }

// Frames to try per set: MAXANIMFRAMES, kept to what the frame arrays hold. This is the one place
// the count is limited: the frame-set loader indexes the arrays by it as it stands.
int32_t framesToTry() { return std::clamp(engine.MAXANIMFRAMES, 0, kMaxAnimFrames); }

void applyHideOnStart(WorldTile& t, int32_t value) {
  if (value == kHideDormant) t.worldFTileIsActive = 0;
  if (value == kHideInvisible) t.worldFTileTransparency = 0.0f;
}

void applyAnimContainer(WorldTile& t, const std::string& value) {
  t.animContainer = value;
  if (!value.empty() && value != kNoAnimContainer) {
    t.worldFTileAnimFrames = framesToTry();
    t.worldFTileIsAnim = 1;
  }
}

// Applies one known key's value to the record. The accepted keys without effect fall through.
void applyKey(WorldTile& t, int32_t key, const std::string& v) {
  switch (key) {
    case kIsActive:
      t.worldFTileIsActive = asInt8(v);
      break;
    case kTransparency:
      t.worldFTileTransparency = intAsFloat(v);
      t.worldFTileTransparencyBase = roundToInt(t.worldFTileTransparency);
      break;
    case kRotate:
      t.worldFTileRotate = parseReal(v);
      break;
    case kPostEffect:
      t.postEFFECT = v;
      break;
    case kCollision:
      t.worldFTileCollision = asInt8(v);
      break;
    case kTouchTransparency:
      t.worldFTileTouchTransparency = parseInt(v);
      break;
    case kTouchMove:
      t.worldFTileTouchMove = parseInt(v);
      break;
    case kGoBack:
      t.worldFTileGoBack = parseInt(v);
      break;
    case kTouchRotate:
      t.worldFTileTouchRotate = roundToInt(parseReal(v));
      break;
    case kLifeTime:
      t.worldFTileLifeTime = parseInt(v);
      break;
    case kTimerMs:
      t.worldFTileTimerMS = parseInt(v);
      t.worldFTileTimerStart = platform::ticks();
      break;
    case kFadeIn:
      t.worldFTileFadeIn = parseReal(v);
      break;
    case kFadeOut:
      t.worldFTileFadeOut = parseReal(v);
      break;
    case kIsMirror:
      t.worldFTileIsMirror = parseInt(v);
      break;
    case kWeaponPower:
      t.weaponPower = parseInt(v);
      break;
    case kAiLevel:
      t.worldFTileAILevel = asInt8(v);
      break;
    case kNoStream:
      t.noStream = asInt8(v);
      break;
    case kMirrorAt:
      t.worldFTileMirrorAt = v;
      break;
    case kFlire:
      t.worldFTileFlire = intAsFloat(v);
      break;
    case kRandomMove:
      t.worldFTileRandomMove = parseInt(v);
      break;
    case kFadeInStep:
      t.worldFTileFadeInStep = parseReal(v);
      break;
    case kIsGui:
      t.worldFTileIsGUI = asInt8(v);
      break;
    case kRandomActivateWeapon:
      t.worldFTileRandomActivateWeapon = parseInt(v);
      break;
    case kHp:
      t.hp = parseInt(v);
      t.hpMax = t.hp;
      break;
    case kShowHp:
      t.worldFTileShowHP = asInt8(v);
      break;
    case kStretch:
      t.worldFStretch = asInt8(v);
      break;
    case kKillOutOfScreen:
      t.worldFTileKillOutOfScreen = asInt8(v);
      break;
    case kHideOnStart:
      applyHideOnStart(t, asInt8(v));
      break;
    case kPlayerId:
      t.worldFTilePlayerID = parseInt(v);
      break;
    case kUseKeyboard:
      t.worldFTileUseKeyboard = asInt8(v);
      break;
    case kUseJoyStick:
      t.worldFTileUseJoyStick = asInt8(v);
      break;
    case kMoveH:
      t.worldFTileMoveH = parseReal(v);
      break;
    case kMoveV:
      t.worldFTileMoveV = parseReal(v);
      break;
    case kPlayerMove:
      t.worldFTilePlayerMOVE = intAsFloat(v);
      break;
    case kExpansionH:
      t.worldFTileExpansionValueH = parseReal(v);
      break;
    case kExpansionV:
      t.worldFTileExpansionValueV = parseReal(v);
      break;
    case kVelo:
      t.worldFTileVELO = parseReal(v);
      t.worldFTileVELOH = t.worldFTileVELO;
      t.worldFTileVELOV = t.worldFTileVELO;
      break;
    case kTransport:
      t.worldFTileTransport = asInt8(v);
      break;
    case kFollow:
      t.worldFTileFollow = v;
      break;
    case kFollowObject:
      t.worldFTileFollowObject = parseInt(v);
      break;
    case kIdString:
      t.worldFTileIDString = v;
      t.worldFTileKind = tileKindFromName(v);
      break;
    case kUseWeapon:
      setTileWeapon(t, v);
      break;
    case kRandomRotate:
      t.worldFTileRandomRotate = parseInt(v);
      t.worldFTileRandomRotateOn = 1;
      break;
    case kSoundFile:
      t.worldFTileSoundFile = v;
      break;
    case kSoundPlayOnAction:
      t.worldFTileSoundPlayOnAction = asInt8(v);
      break;
    case kSoundDuration:
      t.worldFTileSoundDuration = parseInt(v);
      t.worldFTileSoundStart = platform::ticks();
      break;
    case kSoundVolume:
      t.worldFTileSoundVolume = asInt8(v);
      break;
    case kRandomSound:
      t.worldFTileRandomSound = parseInt(v);
      break;
    case kWeight:
      t.worldFTileWeight = roundToInt(parseReal(v));
      break;
    case kAnimContainer:
      applyAnimContainer(t, v);
      break;
    case kAnimTimer:
      t.animTimer = parseInt(v);
      break;
    case kIsHwMousePointer:
      t.worldFTileIsHWMousePointer = asInt8(v);
      break;
    default:
      break;  // accepted keys without effect
  }
}

// Reads the known key and value pairs of the definition file at `path`, in file order.
void readDefinitionFile(const std::string& path, DefinitionFileContents* contents) {
  contents->pairs.clear();
  const int32_t file = openRecordFile(path);
  contents->opened = file != 0;
  if (file == 0) return;
  LineRecord record;
  while (readKeyValueRecord(file, kKeyValueRecordLines, kKeyValueValueLine, &record)) {
    const int32_t key = findDefinitionKey(record.key);
    if (key != kDefinitionKeyCount) contents->pairs.push_back({key, std::move(record.value)});
  }
  closeRecordFile(file);
}

}  // namespace

void readTileDefinition(const std::string& name, int32_t tile) {
  if (tile < 0 || static_cast<size_t>(tile) >= engine.tiles.size()) return;
  {
    WorldTile& t = engine.tiles[tile];
    t.worldFTileIsAnim = 0;
    t.worldFTileMoveHAllowed = 1;
    t.worldFTileMoveVAllowed = 1;
    if (t.worldFTileObjectFile.empty()) {
      t.worldFTileObjectFile = engine.GFX + name + engine.GFXCODEC;
      t.worldFTileGfxLoaded = 0;
      t.worldFTileSoundReady = 0;
    }
    t.worldFTileName = name;
  }
  // During a map load the many tiles of one kind share one reading of its file; otherwise (a
  // spawn) the file is read again, so a changed file takes effect.
  const std::string path = engine.GFX + engine.tiles[tile].worldFTileName + kDefinitionEnding;
  bool filled = false;
  DefinitionFileContents* cached = cachedDefinitionFile(path, &filled);
  DefinitionFileContents uncached;
  DefinitionFileContents& contents = cached != nullptr ? *cached : uncached;
  if (cached == nullptr || !filled) readDefinitionFile(path, &contents);
  if (!contents.opened) return;
  for (const DefinitionPair& pair : contents.pairs) {
    applyKey(engine.tiles[tile], pair.key, pair.value);
  }
  WorldTile& t = engine.tiles[tile];
  if (t.worldFTileIsAnim != 0) t.worldFTileActualDirection = kDirectionUp;
}
