// The configuration files ini.crc and user.crc: key table, value types and the two readers.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "core/ENV.h"
#include "core/numbers.h"
#include "core/systemcore.h"

namespace {

// Bounds of MULTITASK.
constexpr int32_t kMultitaskMin = 0;
constexpr int32_t kMultitaskMax = 127;

// Every key a configuration file may hold, in the order of kConfigKeyNames.
enum ConfigKey : int32_t {
  kKeySystemText,
  kKeyGridSize,
  kKeyMatrixSize,
  kKeyMatrixOffsetX,
  kKeyMatrixOffsetY,
  kKeyScrSwitchMs,
  kKeyBloom,
  kKeyCodecs,
  kKeyGfx,
  kKeySimCore,
  kKeyFontFundament,
  kKeyFont,
  kKeySourceWidth,
  kKeySourceHeight,
  kKeyAnimSystem,
  kKeyMaxAnimFrames,
  kKeySoundPath,
  kKeyFileLoadMusic,
  kKeyWarnings,
  kKeyUsrScroll,
  kKeyVersion,
  kKeyDynamicScroll,
  kKeyPip,
  kKeyAppEntry,
  kKeyAppSmooth,
  kKeyMultitask,
  kKeyPath,
  kKeyMaxPlayers,
  kKeyFullscreen,
  kKeyTextSmooth,
  kFirstNoEffectKey,  // from here on: accepted, their value read and unused
};

constexpr const char* kConfigKeyNames[] = {
    "SYSTEMTEXT",
    "GRIDSIZE",
    "MATRIXSIZE",
    "MATRIX_OFFSET_X",
    "MATRIX_OFFSET_Y",
    "SCRSWITCHMS",
    "BLOOM",
    "CODECS",
    "GFX",
    "SIMCORE",
    "FONTFUNDAMENT",
    "FONT",
    "SOURCEWIDTH",
    "SOURCEHEIGHT",
    "ANIMSYSTEM",
    "MAXANIMFRAMES",
    "SOUNDPATH",
    "FILELOADMUSIC",
    "WARNINGS",
    "USRSCROLL",
    "VERSION",
    "DYNAMICSCROLL",
    "PIP",
    "APPENTRY",
    "APPSMOOTH",
    "MULTITASK",
    "PATH",
    "MAXPLAYERS",
    "FULLSCREEN",
    "TEXTSMOOTH",
    // Accepted without effect.
    "ATOMSYSTEM",
    "USEDEBUGLOG",
    "FRAMECOLLISION",
    "EFFECT_GFX",
    "AREACOLLISION",
    "MAXOBJECTS",
    "COREBRAIN",
    "DEBUGLOG",
    "GLOBAL_GFX_FX",
    "LOADPIC",
    "GUI",
    "IOPREFETCH",
    "ERRORPATH",
    "APPMODE",
    "VSYNC",
    "CLEARSCREEN",
};
constexpr int32_t kConfigKeyCount = static_cast<int32_t>(std::size(kConfigKeyNames));
static_assert(kFirstNoEffectKey < kConfigKeyCount);

// The key's number, or -1 when the line is no key. Keys match the whole line, byte for byte.
int32_t findConfigKey(const std::string& line) {
  for (int32_t i = 0; i < kConfigKeyCount; ++i) {
    if (line == kConfigKeyNames[i]) return i;
  }
  return -1;
}

// Applies a text, integer, real or 8-bit value to its field.
void applyTextKey(int32_t key, const std::string& value) {
  switch (key) {
    case kKeySystemText:
      engine.SYSTEMTEXT = value;
      break;
    case kKeyCodecs:
      engine.CODECS = value;
      break;
    case kKeyGfx:
      engine.GFX = value;
      break;
    case kKeySimCore:
      engine.SIMCORE = value;
      break;
    case kKeyFontFundament:
      engine.FONTFUNDAMENT = value;
      break;
    case kKeyFont:
      engine.FONT = value;
      break;
    case kKeyAnimSystem:
      engine.ANIMSYSTEM = value;
      break;
    case kKeySoundPath:
      engine.SOUNDPATH = value;
      break;
    case kKeyFileLoadMusic:
      engine.FILELOADMUSIC = value;
      break;
    case kKeyWarnings:
      engine.WARNINGS = value;
      break;
    case kKeyVersion:
      engine.VERSION = value;
      break;
    case kKeyPath:
      engine.PATH = value;
      break;
    default:
      break;
  }
}

void applyIntegerKey(int32_t key, int32_t value) {
  switch (key) {
    case kKeyGridSize:
      engine.areaHeight = static_cast<float>(value);
      engine.areaWidth = static_cast<float>(value);
      break;
    case kKeyMatrixSize:
      engine.MATRIXSIZE = std::min(value, engine.matrixSizeMax);
      break;
    case kKeyMatrixOffsetX:
      engine.MATRIX_OFFSET_X = static_cast<float>(value);
      break;
    case kKeyMatrixOffsetY:
      engine.MATRIX_OFFSET_Y = static_cast<float>(value);
      break;
    case kKeyScrSwitchMs:
      engine.SCRSWITCHMS = value;
      break;
    case kKeyMaxAnimFrames:
      engine.MAXANIMFRAMES = value;
      break;
    case kKeyAppEntry:
      engine.nextMap = value;
      break;
    case kKeyMultitask: {
      const int8_t delay = static_cast<int8_t>(std::clamp(value, kMultitaskMin, kMultitaskMax));
      engine.multitaskDelay = delay;
      engine.multitaskConfigured = delay;
      break;
    }
    case kKeyMaxPlayers:
      engine.MAXPLAYERS = value;
      break;
    default:
      break;
  }
}

void applyByteKey(int32_t key, int8_t value) {
  switch (key) {
    case kKeyBloom:
      engine.BLOOM = value;
      break;
    case kKeyUsrScroll:
      engine.USRSCROLL = value;
      break;
    case kKeyDynamicScroll:
      engine.DYNAMICSCROLL = value;
      break;
    case kKeyPip:
      engine.PIP = value;
      break;
    case kKeyAppSmooth:
      engine.APPSMOOTH = value;
      break;
    case kKeyTextSmooth:
      engine.TEXTSMOOTH = value;
      break;
    default:
      break;
  }
}

void applyRealKey(int32_t key, float value) {
  switch (key) {
    case kKeySourceWidth:
      engine.SOURCEWIDTH = value;
      break;
    case kKeySourceHeight:
      engine.SOURCEHEIGHT = value;
      break;
    case kKeyFullscreen:
      engine.FULLSCREEN = value;
      break;
    default:
      break;
  }
}

// Reads every record of an open configuration file and applies it.
void applyConfigRecords(int32_t file) {
  LineRecord record;
  while (readKeyValueRecord(file, kKeyValueRecordLines, kKeyValueValueLine, &record)) {
    applyConfigKey(record.key, record.value);
  }
}

}  // namespace

void applyConfigKey(const std::string& key, const std::string& value) {
  const int32_t found = findConfigKey(key);
  if (found < 0 || found >= kFirstNoEffectKey) return;
  // Each helper ignores the keys of other types, so every value is parsed by its own key's type.
  applyTextKey(found, value);
  switch (found) {
    case kKeySourceWidth:
    case kKeySourceHeight:
    case kKeyFullscreen:
      applyRealKey(found, parseReal(value));
      break;
    case kKeyBloom:
    case kKeyUsrScroll:
    case kKeyDynamicScroll:
    case kKeyPip:
    case kKeyAppSmooth:
    case kKeyTextSmooth:
      applyByteKey(found, low8(parseInt(value)));
      break;
    default:
      applyIntegerKey(found, parseInt(value));
      break;
  }
}

void readIniConfig() {
  const int32_t file = openRecordFile(engine.engineBasePath + kIniConfigName);
  if (file == 0) fatalError(kErrorInitInit);
  applyConfigRecords(file);
  closeRecordFile(file);
  readCodecFile(engine.CODECS);
  writeSessionLog(engine.PATH);
}

void readUserConfig() {
  const int32_t file = openRecordFile(engine.engineBasePath + kUserConfigName);
  if (file == 0) return;
  applyConfigRecords(file);
  closeRecordFile(file);
}
