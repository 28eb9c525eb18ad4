// The configuration files ini.crc and user.crc: key table, value types and the two readers.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ENV.h"
#include "core/numbers.h"
#include "core/systemcore.h"

namespace {

// Bounds of MULTITASK.
constexpr int32_t kMultitaskMin = 0;
constexpr int32_t kMultitaskMax = 127;

// How a key's value line is read and where it goes.
enum class ConfigValue : uint8_t {
  kText,           // the line kept whole, into a text field
  kInteger,        // parseInt, into an int32 field
  kByte,           // the low 8 bits of parseInt, into an int8 field
  kReal,           // parseReal, into a float field
  kIntegerAsReal,  // parseInt, stored in a float field
  kGridSize,       // parseInt, into both areaHeight and areaWidth
  kMatrixSize,     // parseInt, capped at matrixSizeMax, into MATRIXSIZE
  kMultitask,      // parseInt, clamped to 0..127, into multitaskDelay and multitaskConfigured
  kNoEffect,       // accepted; its value line is consumed and unused
};

// One configuration key: its name, how its value is read, and the field it sets (the one pointer
// its value type uses; the others stay null). Built only through the makers below, which tie the
// value type to a field of the matching type.
struct ConfigKey {
  const char* name;
  ConfigValue value;
  std::string EngineState::*text = nullptr;
  int32_t EngineState::*integer = nullptr;
  int8_t EngineState::*byte = nullptr;
  float EngineState::*real = nullptr;
};

constexpr ConfigKey textKey(const char* name, std::string EngineState::*field) {
  return {.name = name, .value = ConfigValue::kText, .text = field};
}
constexpr ConfigKey integerKey(const char* name, int32_t EngineState::*field) {
  return {.name = name, .value = ConfigValue::kInteger, .integer = field};
}
constexpr ConfigKey byteKey(const char* name, int8_t EngineState::*field) {
  return {.name = name, .value = ConfigValue::kByte, .byte = field};
}
constexpr ConfigKey realKey(const char* name, float EngineState::*field) {
  return {.name = name, .value = ConfigValue::kReal, .real = field};
}
constexpr ConfigKey integerAsRealKey(const char* name, float EngineState::*field) {
  return {.name = name, .value = ConfigValue::kIntegerAsReal, .real = field};
}
// A key whose value sets fields by a rule of its own (grid size, matrix size, multitask), or none.
constexpr ConfigKey ruleKey(const char* name, ConfigValue rule) {
  return {.name = name, .value = rule};
}

constexpr ConfigKey kConfigKeys[] = {
    textKey("SYSTEMTEXT", &EngineState::SYSTEMTEXT),
    ruleKey("GRIDSIZE", ConfigValue::kGridSize),
    ruleKey("MATRIXSIZE", ConfigValue::kMatrixSize),
    integerAsRealKey("MATRIX_OFFSET_X", &EngineState::MATRIX_OFFSET_X),
    integerAsRealKey("MATRIX_OFFSET_Y", &EngineState::MATRIX_OFFSET_Y),
    integerKey("SCRSWITCHMS", &EngineState::SCRSWITCHMS),
    byteKey("BLOOM", &EngineState::BLOOM),
    textKey("CODECS", &EngineState::CODECS),
    textKey("GFX", &EngineState::GFX),
    textKey("SIMCORE", &EngineState::SIMCORE),
    textKey("FONTFUNDAMENT", &EngineState::FONTFUNDAMENT),
    textKey("FONT", &EngineState::FONT),
    realKey("SOURCEWIDTH", &EngineState::SOURCEWIDTH),
    realKey("SOURCEHEIGHT", &EngineState::SOURCEHEIGHT),
    textKey("ANIMSYSTEM", &EngineState::ANIMSYSTEM),
    integerKey("MAXANIMFRAMES", &EngineState::MAXANIMFRAMES),
    textKey("SOUNDPATH", &EngineState::SOUNDPATH),
    textKey("FILELOADMUSIC", &EngineState::FILELOADMUSIC),
    textKey("WARNINGS", &EngineState::WARNINGS),
    byteKey("USRSCROLL", &EngineState::USRSCROLL),
    textKey("VERSION", &EngineState::VERSION),
    byteKey("DYNAMICSCROLL", &EngineState::DYNAMICSCROLL),
    byteKey("PIP", &EngineState::PIP),
    integerKey("APPENTRY", &EngineState::nextMap),
    byteKey("APPSMOOTH", &EngineState::APPSMOOTH),
    ruleKey("MULTITASK", ConfigValue::kMultitask),
    textKey("PATH", &EngineState::PATH),
    integerKey("MAXPLAYERS", &EngineState::MAXPLAYERS),
    realKey("FULLSCREEN", &EngineState::FULLSCREEN),
    byteKey("TEXTSMOOTH", &EngineState::TEXTSMOOTH),
    ruleKey("ATOMSYSTEM", ConfigValue::kNoEffect),
    ruleKey("USEDEBUGLOG", ConfigValue::kNoEffect),
    ruleKey("FRAMECOLLISION", ConfigValue::kNoEffect),
    ruleKey("EFFECT_GFX", ConfigValue::kNoEffect),
    ruleKey("AREACOLLISION", ConfigValue::kNoEffect),
    ruleKey("MAXOBJECTS", ConfigValue::kNoEffect),
    ruleKey("COREBRAIN", ConfigValue::kNoEffect),
    ruleKey("DEBUGLOG", ConfigValue::kNoEffect),
    ruleKey("GLOBAL_GFX_FX", ConfigValue::kNoEffect),
    ruleKey("LOADPIC", ConfigValue::kNoEffect),
    ruleKey("GUI", ConfigValue::kNoEffect),
    ruleKey("IOPREFETCH", ConfigValue::kNoEffect),
    ruleKey("ERRORPATH", ConfigValue::kNoEffect),
    ruleKey("APPMODE", ConfigValue::kNoEffect),
    ruleKey("VSYNC", ConfigValue::kNoEffect),
    ruleKey("CLEARSCREEN", ConfigValue::kNoEffect),
};

// The key's entry, or nullptr when the line is no key. Keys match the whole line, byte for byte.
const ConfigKey* findConfigKey(const std::string& line) {
  static const std::unordered_map<std::string_view, const ConfigKey*> keys = [] {
    std::unordered_map<std::string_view, const ConfigKey*> byName;
    for (const ConfigKey& key : kConfigKeys) byName.try_emplace(key.name, &key);
    return byName;
  }();
  const auto found = keys.find(line);
  return found == keys.end() ? nullptr : found->second;
}

void applyMultitask(int32_t value) {
  const int8_t delay = static_cast<int8_t>(std::clamp(value, kMultitaskMin, kMultitaskMax));
  engine.multitaskDelay = delay;
  engine.multitaskConfigured = delay;
}

// Reads `value` as `key`'s value type and stores it.
void applyConfigValue(const ConfigKey& key, const std::string& value) {
  switch (key.value) {
    case ConfigValue::kText:
      engine.*key.text = value;
      break;
    case ConfigValue::kInteger:
      engine.*key.integer = parseInt(value);
      break;
    case ConfigValue::kByte:
      engine.*key.byte = low8(parseInt(value));
      break;
    case ConfigValue::kReal:
      engine.*key.real = parseReal(value);
      break;
    case ConfigValue::kIntegerAsReal:
      engine.*key.real = static_cast<float>(parseInt(value));
      break;
    case ConfigValue::kGridSize:
      engine.areaHeight = static_cast<float>(parseInt(value));
      engine.areaWidth = engine.areaHeight;
      break;
    case ConfigValue::kMatrixSize:
      engine.MATRIXSIZE = std::min(parseInt(value), engine.matrixSizeMax);
      break;
    case ConfigValue::kMultitask:
      applyMultitask(parseInt(value));
      break;
    case ConfigValue::kNoEffect:
      break;
  }
}

}  // namespace

bool readConfigFile(const std::string& path) {
  const int32_t file = openRecordFile(path);
  if (file == 0) return false;
  LineRecord record;
  while (readKeyValueRecord(file, kKeyValueRecordLines, kKeyValueValueLine, &record)) {
    applyConfigKey(record.key, record.value);
  }
  closeRecordFile(file);
  return true;
}

void applyConfigKey(const std::string& key, const std::string& value) {
  const ConfigKey* found = findConfigKey(key);
  if (found != nullptr) applyConfigValue(*found, value);
}

ConfigValueKind configValueKind(const std::string& key) {
  const ConfigKey* found = findConfigKey(key);
  if (found == nullptr) return ConfigValueKind::kNotAKey;
  switch (found->value) {
    case ConfigValue::kText:
      return ConfigValueKind::kText;
    case ConfigValue::kByte:
      return ConfigValueKind::kByte;
    case ConfigValue::kReal:
      return ConfigValueKind::kReal;
    case ConfigValue::kNoEffect:
      return ConfigValueKind::kNoEffect;
    default:
      return ConfigValueKind::kInteger;  // every integer rule, stored as integer or real
  }
}

std::vector<std::string> configKeyNames() {
  std::vector<std::string> names;
  for (const ConfigKey& key : kConfigKeys) names.emplace_back(key.name);
  return names;
}

void readIniConfig() {
  if (!readConfigFile(engine.engineBasePath + kIniConfigName)) fatalError(kErrorInitInit);
  readCodecFile(engine.CODECS);
  writeSessionLog(engine.PATH);
}

void readUserConfig() { readConfigFile(engine.engineBasePath + kUserConfigName); }
