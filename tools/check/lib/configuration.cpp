// Checks of the configuration files, the codec file and the error-code file.
#include <algorithm>

#include "content/world_tile.h"
#include "core/ENV.h"
#include "core/numbers.h"
#include "core/systemcore.h"
#include "tools/check/lib/context.h"

namespace check {

namespace {

using definition_keys::ValueType;

constexpr const char* kIniFile = "CORE\\ini.crc";
constexpr const char* kUserFile = "CORE\\user.crc";
constexpr int32_t kMultitaskMax = 127;

// Folder keys that names are appended to directly.
constexpr const char* kPrefixKeys[] = {"GFX", "SIMCORE", "ANIMSYSTEM", "SOUNDPATH"};
// Keys that only ini.crc sets.
constexpr const char* kIniOnlyKeys[] = {"CODECS", "PATH"};

bool isTextConfigKey(const std::string& key) {
  return configValueKind(key) == ConfigValueKind::kText;
}

bool endsInSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

void checkConfigValue(Context* ctx, const TextFile& file, const KeyedValue& r) {
  const int32_t line = r.keyLine + 1;
  std::string problem;
  switch (configValueKind(r.key)) {
    case ConfigValueKind::kInteger:
      problem = valueProblem(ValueType::kInteger, r.value);
      break;
    case ConfigValueKind::kByte:
      problem = valueProblem(ValueType::kByte, r.value);
      break;
    case ConfigValueKind::kReal:
      problem = valueProblem(ValueType::kReal, r.value);
      break;
    default:
      break;
  }
  if (!problem.empty()) {
    ctx->error(file.shown, line, r.key + ": " + problem);
    return;
  }
  const int32_t n = parseInt(r.value);
  if (r.key == "MATRIXSIZE" && n > kMatrixSizeMax) {
    ctx->warning(
        file.shown, line,
        "MATRIXSIZE " + std::to_string(n) + " is cut to " + std::to_string(kMatrixSizeMax));
  } else if (r.key == "MULTITASK" && (n < 0 || n > kMultitaskMax)) {
    ctx->warning(file.shown, line,
                 "MULTITASK " + std::to_string(n) + " is kept within 0 to 127 (reads as " +
                     std::to_string(std::clamp(n, 0, kMultitaskMax)) + ")");
  } else if (r.key == "MAXANIMFRAMES" && (n < 0 || n > kMaxAnimFrames)) {
    ctx->warning(file.shown, line,
                 "MAXANIMFRAMES " + std::to_string(n) + " is kept within 0 to 32 frames a set");
  } else if ((r.key == "SOURCEWIDTH" || r.key == "SOURCEHEIGHT") && !(parseReal(r.value) > 0.0f)) {
    ctx->error(file.shown, line, r.key + " must be above 0: it divides the screen size");
  }
}

// Checks one configuration file and applies its records to the engine state; false when it
// cannot be read.
bool checkConfigFile(Context* ctx, const std::string& enginePath, bool isUserFile) {
  const TextFile file = readTextFile(*ctx, enginePath);
  if (!file.opened) return false;
  const std::vector<KeyedValue> records =
      checkKeyValueFile(ctx, file, configKeyNames(), /*unknownIsError=*/false, isTextConfigKey);
  for (const KeyedValue& r : records) {
    checkConfigValue(ctx, file, r);
    if (isUserFile && std::find(std::begin(kIniOnlyKeys), std::end(kIniOnlyKeys), r.key) !=
                          std::end(kIniOnlyKeys)) {
      ctx->warning(file.shown, r.keyLine,
                   r.key + " has no effect in user.crc: only ini.crc's counts");
      continue;
    }
    applyConfigKey(r.key, r.value);
    ctx->config.where[r.key] = {file.shown, r.keyLine + 1};
  }
  return true;
}

void checkCodecFile(Context* ctx) {
  const auto [iniShown, iniLine] = ctx->keyPlace("CODECS");
  if (engine.CODECS.empty()) {
    ctx->warning(iniShown, iniLine,
                 "no CODECS key: images and sounds are looked for under their bare names");
    return;
  }
  const TextFile file = readTextFile(*ctx, engine.CODECS);
  if (!file.opened) {
    ctx->error(iniShown, iniLine,
               "the codec file " + quoted(file.shown) +
                   " cannot be read: images and sounds are looked for under their bare names");
    return;
  }
  const std::vector<std::string> known = {"GFXCODEC", "SOUNDCODEC", "MUSICCODEC"};
  for (size_t i = 0; i < file.lines.size(); i += kCodecRecordLines) {
    const std::string& key = file.lines[i];
    const int32_t line = static_cast<int32_t>(i) + 1;
    const std::string value =
        i + kCodecValueLine < file.lines.size() ? file.lines[i + kCodecValueLine] : "";
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      const std::string near = nearestName(key, known);
      ctx->warning(file.shown, line,
                   "unknown codec key " + quoted(key) + " is skipped with its record" +
                       (near.empty() ? "" : " (did you mean " + quoted(near) + "?)"));
      continue;
    }
    if (key != "MUSICCODEC" && !value.empty() && value.front() != '.') {
      ctx->warning(file.shown, line + kCodecValueLine,
                   key + " " + quoted(value) +
                       " is appended directly to every name: it usually starts with a dot");
    }
    applyCodecKey(key, value);
  }
}

void checkErrorCodeFile(Context* ctx) {
  const auto [shown, line] = ctx->keyPlace("SYSTEMTEXT");
  const TextFile file = readTextFile(*ctx, engine.SYSTEMTEXT);
  if (engine.SYSTEMTEXT.empty() || !file.opened) {
    ctx->error(shown, line,
               engine.SYSTEMTEXT.empty()
                   ? "no SYSTEMTEXT key: the game stops at start with error 6"
                   : "the error-code file " + quoted(file.shown) +
                         " cannot be read: the game stops at start with error 6");
    return;
  }
  checkKeyValueFile(ctx, file, {std::begin(kErrorCodeKeys), std::end(kErrorCodeKeys)},
                    /*unknownIsError=*/false, [](const std::string&) { return true; });
}

void checkFolderKeys(Context* ctx) {
  for (const char* key : kPrefixKeys) {
    std::string value;
    if (std::string(key) == "GFX") value = engine.GFX;
    if (std::string(key) == "SIMCORE") value = engine.SIMCORE;
    if (std::string(key) == "ANIMSYSTEM") value = engine.ANIMSYSTEM;
    if (std::string(key) == "SOUNDPATH") value = engine.SOUNDPATH;
    const auto [shown, line] = ctx->keyPlace(key);
    if (!value.empty() && !endsInSeparator(value)) {
      ctx->warning(shown, line,
                   std::string(key) + " " + quoted(value) +
                       " does not end in '\\': names are appended to it directly");
    } else if (!value.empty() && !isFolder(resolveGamePath(*ctx, value))) {
      ctx->error(
          shown, line,
          std::string(key) + " names the folder " + quoted(value) + ", which does not exist");
    }
  }
}

}  // namespace

bool checkConfiguration(Context* ctx) {
  engine = EngineState{};
  if (!checkConfigFile(ctx, kIniFile, /*isUserFile=*/false)) return false;
  checkCodecFile(ctx);
  checkConfigFile(ctx, kUserFile, /*isUserFile=*/true);
  checkErrorCodeFile(ctx);
  checkFolderKeys(ctx);
  Config& c = ctx->config;
  c.GFX = engine.GFX;
  c.SIMCORE = engine.SIMCORE;
  c.ANIMSYSTEM = engine.ANIMSYSTEM;
  c.SOUNDPATH = engine.SOUNDPATH;
  c.FONT = engine.FONT;
  c.FONTFUNDAMENT = engine.FONTFUNDAMENT;
  c.SYSTEMTEXT = engine.SYSTEMTEXT;
  c.CODECS = engine.CODECS;
  c.GFXCODEC = engine.GFXCODEC;
  c.SOUNDCODEC = engine.SOUNDCODEC;
  c.VERSION = engine.VERSION;
  c.MAXANIMFRAMES = std::clamp(engine.MAXANIMFRAMES, 0, kMaxAnimFrames);
  c.firstMap = engine.nextMap;
  return true;
}

}  // namespace check
