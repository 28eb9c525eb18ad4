// Checks of the tile definitions that maps name: the files, their keys and values, the still
// images and the frame sets.
#include <dirent.h>

#include <algorithm>
#include <set>

#include "content/IO.h"
#include "core/ENV.h"
#include "core/numbers.h"
#include "tools/check/lib/context.h"

namespace check {

namespace {

using definition_keys::kDefinitionKeyCount;
using definition_keys::kDefinitionKeyInfo;
using definition_keys::kDefinitionKeyNames;

constexpr const char* kDefinitionEnding = ".dll";
constexpr int32_t kMaxAlpha = 255;
constexpr int32_t kMaxVolume = 100;
// The names of the set folders, in the order of FrameSetId.
constexpr const char* kSetNames[kFrameSetCount] = {"LEFT", "RIGHT", "UP", "DOWN", "DEFAULT"};

std::vector<std::string> definitionKeyNames() {
  return {std::begin(kDefinitionKeyNames), std::end(kDefinitionKeyNames)};
}

int32_t keyIndex(const std::string& key) {
  for (int32_t k = 0; k < kDefinitionKeyCount; ++k) {
    if (key == kDefinitionKeyNames[k]) return k;
  }
  return kDefinitionKeyCount;
}

bool isTextDefinitionKey(const std::string& key) {
  const int32_t k = keyIndex(key);
  return k != kDefinitionKeyCount &&
         kDefinitionKeyInfo[k].type == definition_keys::ValueType::kText;
}

// Names of the definition files in the GFX folder, without their ending, for suggestions.
std::vector<std::string> definitionNames(const Context& ctx) {
  std::vector<std::string> names;
  std::string folder = resolveGamePath(ctx, ctx.config.GFX);
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return names;
  const std::string ending = kDefinitionEnding;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() > ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
      names.push_back(name.substr(0, name.size() - ending.size()));
    }
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

void checkDefinitionValues(Context* ctx, const TextFile& file, Kind* kind) {
  const std::vector<KeyedValue> records = checkKeyValueFile(
      ctx, file, definitionKeyNames(), /*unknownIsError=*/true, isTextDefinitionKey);
  for (const KeyedValue& r : records) {
    const int32_t key = keyIndex(r.key);
    if (key == kDefinitionKeyCount) continue;
    const int32_t line = r.keyLine + 1;
    const definition_keys::DefinitionKeyInfo& info = kDefinitionKeyInfo[key];
    if (!info.hasEffect) {
      ctx->warning(file.shown, r.keyLine, quoted(r.key) + " is accepted but has no effect");
      continue;
    }
    const std::string problem = valueProblem(info.type, r.value);
    if (!problem.empty()) {
      ctx->error(file.shown, line, r.key + ": " + problem);
      continue;
    }
    const int32_t n = parseInt(r.value);
    if (key == definition_keys::kTransparency && (n < 0 || n > kMaxAlpha)) {
      ctx->warning(file.shown, line,
                   "opacity " + std::to_string(n) + " is drawn as " +
                       std::to_string(std::clamp(n, 0, kMaxAlpha)) + " (kept within 0 to 255)");
    } else if (key == definition_keys::kSoundVolume && (n < 0 || n > kMaxVolume)) {
      ctx->warning(file.shown, line,
                   "sound volume " + std::to_string(n) + " is kept within 0 to 100");
    } else if (key == definition_keys::kUseWeapon) {
      kind->useWeaponLine = line;
    } else if ((key == definition_keys::kIsActive && low8(n) == 0) ||
               (key == definition_keys::kHideOnStart && low8(n) == 1)) {
      kind->redormantLine = line;
    }
  }
}

// The value line of `key` in a definition file, or 1.
int32_t lineOfKey(const TextFile& file, const std::string& key) {
  for (size_t i = 0; i + 1 < file.lines.size(); i += 2) {
    if (file.lines[i] == key) return static_cast<int32_t>(i) + 2;
  }
  return 1;
}

// The frame sets of one container, checked once per container.
void checkFrameSets(Context* ctx, const std::string& container, const std::string& defShown,
                    int32_t line, int32_t stillWidth, int32_t stillHeight) {
  const Config& c = ctx->config;
  for (int32_t set = 0; set < kFrameSetCount; ++set) {
    const std::string setPath = c.ANIMSYSTEM + container + kFrameSetFolders[set];
    const std::string setShown = shownPath(*ctx, resolveGamePath(*ctx, setPath));
    bool exists[kMaxAnimFrames + 2] = {};
    for (int32_t n = 1; n <= kMaxAnimFrames; ++n) {
      exists[n] = isRegularFile(resolveGamePath(*ctx, setPath + std::to_string(n) + c.GFXCODEC));
    }
    if (!exists[1]) {
      ctx->error(defShown, line,
                 std::string("frame set ") + kSetNames[set] + " of " + quoted(container) +
                     " has no frame 1 (" + quoted(setShown + "1" + c.GFXCODEC) +
                     "): the tile draws nothing in that set");
      continue;
    }
    int32_t last = 1;
    while (last < kMaxAnimFrames && exists[last + 1]) ++last;
    int32_t beyond = 0;
    for (int32_t n = last + 2; n <= kMaxAnimFrames; ++n) {
      if (exists[n]) beyond = n;
    }
    if (beyond > 0 && last < c.MAXANIMFRAMES) {
      ctx->error(defShown, line,
                 std::string("frame set ") + kSetNames[set] + " of " + quoted(container) +
                     " has no frame " + std::to_string(last + 1) +
                     ": the frames after it are never loaded");
    }
    if (std::max(last, beyond) > c.MAXANIMFRAMES) {
      ctx->warning(defShown, line,
                   std::string("frame set ") + kSetNames[set] + " of " + quoted(container) +
                       " has frames above MAXANIMFRAMES " + std::to_string(c.MAXANIMFRAMES) +
                       ", which are never loaded");
    }
    int32_t firstW = 0, firstH = 0;
    for (int32_t n = 1; n <= std::min(last, c.MAXANIMFRAMES); ++n) {
      int32_t w = 0, h = 0;
      const std::string frame = resolveGamePath(*ctx, setPath + std::to_string(n) + c.GFXCODEC);
      if (!checkImage(ctx, frame, false, "", &w, &h)) continue;
      if (n == 1) {
        firstW = w;
        firstH = h;
        if (stillWidth > 0 && (w != stillWidth || h != stillHeight)) {
          ctx->warning(shownPath(*ctx, frame), 1,
                       "frame is " + std::to_string(w) + "x" + std::to_string(h) +
                           " but the still image is " + std::to_string(stillWidth) + "x" +
                           std::to_string(stillHeight) +
                           ": frames are scaled by the still image's size");
        }
      } else if (w != firstW || h != firstH) {
        ctx->warning(shownPath(*ctx, frame), 1,
                     "frame is " + std::to_string(w) + "x" + std::to_string(h) +
                         " but frame 1 of its set is " + std::to_string(firstW) + "x" +
                         std::to_string(firstH));
      }
    }
  }
}

// The first tile that names `name`, and how many do.
const MapTile* firstTileNamed(const Context& ctx, const std::string& name, int32_t* count) {
  const MapTile* first = nullptr;
  *count = 0;
  for (const auto& [map, tiles] : ctx.maps) {
    for (const MapTile& t : tiles) {
      if (t.name != name) continue;
      if (first == nullptr) first = &t;
      ++*count;
    }
  }
  return first;
}

// Reads the definition into a scratch tile with the engine's own reader.
void readWithEngine(const Context& ctx, const std::string& name, Kind* kind) {
  std::string gfx = ctx.config.GFX;
  std::replace(gfx.begin(), gfx.end(), '\\', '/');
  engine.GFX =
      (!gfx.empty() && gfx.front() == '/') ? ctx.config.GFX : ctx.root + "/" + ctx.config.GFX;
  engine.GFXCODEC = ctx.config.GFXCODEC;
  engine.MAXANIMFRAMES = ctx.config.MAXANIMFRAMES;
  engine.tiles.assign(1, WorldTile{});
  readTileDefinition(name, 0);
  const WorldTile& t = engine.tiles[0];
  kind->idString = t.worldFTileIDString;
  kind->useWeapon = t.useWeapon;
  kind->dormant = t.worldFTileIsActive == 0;
  kind->stretched = t.worldFStretch == 1;
  kind->animated = t.worldFTileIsAnim != 0;
  kind->lifeTime = t.worldFTileLifeTime;
  kind->container = t.animContainer;
}

}  // namespace

void checkDefinitions(Context* ctx) {
  const Config& c = ctx->config;
  const std::vector<std::string> known = definitionNames(*ctx);
  std::set<std::string> names;
  for (const auto& [map, tiles] : ctx->maps) {
    for (const MapTile& t : tiles) names.insert(t.name);
  }
  std::set<std::string> containersChecked;
  for (const std::string& name : names) {
    Kind& kind = ctx->kinds[name];
    int32_t uses = 0;
    const MapTile* first = firstTileNamed(*ctx, name, &uses);
    const std::string more =
        uses > 1 ? " (" + std::to_string(uses) + " tiles name it)" : std::string();
    const TextFile def = readTextFile(*ctx, c.GFX + name + kDefinitionEnding);
    kind.definitionFile = def.shown;
    if (!def.opened) {
      const std::string near = nearestName(name, known);
      ctx->error(first->file, first->line,
                 "kind " + quoted(name) + " has no definition file " + quoted(def.shown) +
                     (near.empty() ? "" : " (did you mean " + quoted(near) + "?)") + more);
    } else {
      kind.hasDefinition = true;
      checkDefinitionValues(ctx, def, &kind);
      readWithEngine(*ctx, name, &kind);
    }
    const std::string still = resolveGamePath(*ctx, c.GFX + name + c.GFXCODEC);
    int32_t w = 0, h = 0;
    if (!isRegularFile(still)) {
      ctx->error(
          first->file, first->line,
          "kind " + quoted(name) + " has no still image " + quoted(shownPath(*ctx, still)) + more);
    } else {
      checkImage(ctx, still, kind.stretched,
                 "a background is drawn with pure green as its transparent colour, so these "
                 "pixels show as holes",
                 &w, &h);
    }
    if (kind.animated && containersChecked.insert(kind.container).second) {
      checkFrameSets(ctx, kind.container, def.shown, lineOfKey(def, "animContainer"), w, h);
    }
  }
}

}  // namespace check
