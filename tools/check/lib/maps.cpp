// Checks of the map folders: which maps the game reaches, and the segment files' records.
#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "content/IO.h"
#include "core/ENV.h"
#include "core/map_numbers.h"
#include "core/numbers.h"
#include "tools/check/lib/context.h"
#include "world/ACTIONS.h"

namespace check {

namespace {

// Reads the numbered map folders as the game would and follows the game's flow from the start map
// to find maps that are missing. checkMaps fills ctx->maps with an entry for each folder it finds,
// even one without tiles, and reports a missing start map. checkMapsReached has to run after it,
// since a map counts as present when it has an entry; it also needs ctx->kinds, through which a
// tile's name is recognised as an exit. Within a segment file, checkSegment finds the records and
// checkTileRecord judges the seven lines of one.
constexpr const char* kTileLine = "TILE";
constexpr const char* kEndLine = "ENGINETILEINFOEND";
constexpr int32_t kTileRecordLines = 7;
constexpr int32_t kHeaderLines = 2;
// Kinds whose touch sends the player to another map.
constexpr const char* kExitKind = "EXITSTAGE";

std::string mapFolder(const Context& ctx, int32_t map) {
  return ctx.config.SIMCORE + std::to_string(map);
}

// Every folder directly under SIMCORE named by a number (as the map switch would reach it).
std::set<int32_t> numberedMapFolders(const Context& ctx) {
  std::set<int32_t> numbers;
  std::string folder = resolveGamePath(ctx, ctx.config.SIMCORE);
  // opendir fails on an empty path, so an empty one becomes the current folder.
  if (folder.empty()) folder.assign(1, '.');
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return numbers;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    const bool digits =
        !name.empty() && name.size() < 10 &&
        std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Fewer than ten digits keep stoi within 32 bits. The round trip drops names with leading
    // zeros: 007 turns into 7, and mapFolder would never build the longer name.
    if (!digits || name != std::to_string(std::stoi(name))) continue;
    if (isFolder(folder + "/" + name)) numbers.insert(std::stoi(name));
  }
  closedir(dir);
  return numbers;
}

// The caller must make sure that seven lines start at `at`, because they are indexed without a
// check. checkSegment drops a tile whose name is left empty; one with a slip further down is kept
// under its name, even when its numbers were not read.
void checkTileRecord(Context* ctx, const TextFile& file, size_t at, MapTile* tile, bool* slipped) {
  const std::vector<std::string>& lines = file.lines;
  tile->file = file.shown;
  tile->line = static_cast<int32_t>(at) + 1;
  tile->name = lines[at];
  int32_t slipLine = kTileRecordLines;
  for (int32_t k = 0; k < kTileRecordLines; ++k) {
    const std::string& line = lines[at + static_cast<size_t>(k)];
    if (line == kTileLine || line == kEndLine) {
      // The loader reads it as part of this record all the same; what follows it until the next
      // TILE is skipped.
      ctx->error(file.shown, tile->line + k,
                 quoted(line) + " is read as line " + std::to_string(k + 1) +
                     " of the tile record above, which has lines missing, so the record starting "
                     "here is not read (a tile record is TILE and 7 lines)");
      *slipped = true;
      slipLine = k;
      if (k == 0) tile->name.clear();
      break;
    }
  }
  // Only the record's last line (which the loader ignores) may be lost without harm to its numbers.
  if (slipLine < kTileRecordLines - 1) return;
  if (tile->name.empty()) {
    ctx->error(file.shown, tile->line, "tile record without a kind name");
    return;
  }
  const char* const kNumberNames[] = {"X", "Y", "width", "height"};
  float* const numbers[] = {&tile->x, &tile->y, &tile->width, &tile->height};
  for (int32_t k = 0; k < 4; ++k) {
    const std::string& value = lines[at + 2 + static_cast<size_t>(k)];
    const std::string problem = valueProblem(definition_keys::ValueType::kReal, value);
    if (!problem.empty()) {
      ctx->error(file.shown, tile->line + 2 + k,
                 std::string("tile ") + kNumberNames[k] + ": " + problem);
    }
    *numbers[k] = parseReal(value);
  }
  if (tile->width <= 0.0f || tile->height <= 0.0f) {
    ctx->warning(file.shown, tile->line + 4,
                 "tile " + quoted(tile->name) + " has no area: it is never on screen or drawn");
  }
}

// Reads one segment file as the map loader does, checking its records.
void checkSegment(Context* ctx, const TextFile& file, std::vector<MapTile>* tiles) {
  const std::vector<std::string>& lines = file.lines;
  for (size_t i = 0; i < static_cast<size_t>(kHeaderLines) && i < lines.size(); ++i) {
    if (lines[i] == kTileLine) {
      ctx->error(file.shown, static_cast<int32_t>(i) + 1,
                 "TILE on a header line: a segment file starts with two lines (the X and Y "
                 "offsets), so this record is not read");
    } else if (!valueProblem(definition_keys::ValueType::kInteger, lines[i]).empty() &&
               !lines[i].empty()) {
      ctx->warning(file.shown, static_cast<int32_t>(i) + 1,
                   std::string(i == 0 ? "X" : "Y") +
                       " offset: " + valueProblem(definition_keys::ValueType::kInteger, lines[i]));
    }
  }
  size_t pos = kHeaderLines;
  std::string line;
  bool slipped = false;  // the last record swallowed the next TILE: its remains are not reported
  do {
    if (pos >= lines.size()) break;
    line = lines[pos];
    const size_t at = pos++;
    if (line == kTileLine) {
      // pos is already past TILE. A TILE at index 2 makes pos 3, so the file needs at least 10
      // lines; with 9 the finding says 6 of 7.
      if (pos + kTileRecordLines > lines.size()) {
        ctx->error(file.shown, static_cast<int32_t>(at) + 1,
                   "tile record cut short by the end of the file: " +
                       std::to_string(lines.size() - pos) + " of its 7 lines");
        break;
      }
      MapTile tile;
      slipped = false;
      checkTileRecord(ctx, file, pos, &tile, &slipped);
      pos += kTileRecordLines;
      if (!tile.name.empty()) tiles->push_back(tile);
    } else if (line != kEndLine && !line.empty() && !slipped) {
      ctx->warning(file.shown, static_cast<int32_t>(at) + 1,
                   quoted(line) + " is neither TILE nor ENGINETILEINFOEND and is skipped");
    }
  } while (line != kEndLine && pos < lines.size());
  if (line == kEndLine) {
    const int32_t unread = static_cast<int32_t>(
        std::count(lines.begin() + static_cast<long>(pos), lines.end(), std::string(kTileLine)));
    if (unread > 0) {
      // pos is the index after the end line, which equals the end line's own number counted from
      // 1, so the finding points at ENGINETILEINFOEND.
      ctx->warning(file.shown, static_cast<int32_t>(pos),
                   std::to_string(unread) + " tile record" + (unread == 1 ? "" : "s") +
                       " after ENGINETILEINFOEND " + (unread == 1 ? "is" : "are") + " never read");
    }
  }
}

void checkMap(Context* ctx, int32_t map) {
  // Indexing creates the entry even when no segment file opens, and that entry is what marks the
  // map as existing for the later checks.
  std::vector<MapTile>& tiles = ctx->maps[map];
  for (int32_t s = 0; s < kMapSegmentCount; ++s) {
    const TextFile file = readTextFile(*ctx, mapFolder(*ctx, map) + "\\" + std::to_string(s));
    if (file.opened) checkSegment(ctx, file, &tiles);
  }
}

// Where the game goes from map `map` without the map stepping keys: the screens' timer and start
// button, and the exits of the levels (those that hold an exit tile).
std::vector<int32_t> mapsReachedFrom(int32_t map) {
  switch (map) {
    case kLastTextScreenMap:
      return {kSecondTextScreenMap};
    case kSecondTextScreenMap:
      return {kFirstTextScreenMap};
    case kFirstTextScreenMap:
      return {kTitleMap};
    case kTitleMap:
    case kStartButtonMap:
      return {kFirstLevelMap};
    default:
      break;
  }
  // The answer comes back through the global engine, so nextMap is preset to the map itself; if it
  // is unchanged after the call, the map leads nowhere. Whatever engine.nextMap held before is
  // overwritten.
  engine.nextMap = map;
  exitStage(map);
  if (engine.nextMap != map) return {engine.nextMap};
  return {};
}

// The pointer handed back refers into ctx.maps and lasts only while those vectors stay unchanged.
// Without an exit tile *exitTile is left as it was, so the caller must preset it.
bool holdsExit(const Context& ctx, int32_t map, const MapTile** exitTile) {
  auto found = ctx.maps.find(map);
  if (found == ctx.maps.end()) return false;
  for (const MapTile& t : found->second) {
    auto kind = ctx.kinds.find(t.name);
    if (kind != ctx.kinds.end() && kind->second.idString == kExitKind) {
      *exitTile = &t;
      return true;
    }
  }
  return false;
}

}  // namespace

void checkMaps(Context* ctx) {
  for (int32_t map : numberedMapFolders(*ctx)) checkMap(ctx, map);
  // The start map, and every map the game's own flow leads to from a map that exists.
  const int32_t first = ctx->config.firstMap;
  if (!ctx->maps.count(first)) {
    const auto [shown, line] = ctx->keyPlace("APPENTRY");
    ctx->error(shown, line,
               "APPENTRY starts the game on map " + std::to_string(first) +
                   ", but there is no folder " +
                   quoted(shownPath(*ctx, resolveGamePath(*ctx, mapFolder(*ctx, first)))) +
                   ": the game shows only noise");
  }
}

void checkMapsReached(Context* ctx) {
  std::set<int32_t> seen;
  std::vector<int32_t> queue = {ctx->config.firstMap};
  while (!queue.empty()) {
    const int32_t map = queue.back();
    queue.pop_back();
    // seen ends the walk where maps lead back to each other. A start map without a folder is
    // dropped here, as checkMaps reports it.
    if (!seen.insert(map).second || !ctx->maps.count(map)) continue;
    for (int32_t next : mapsReachedFrom(map)) {
      // An existing target is followed even when this map holds no exit tile; the tile matters
      // only for reporting a missing target.
      if (ctx->maps.count(next)) {
        queue.push_back(next);
        continue;
      }
      const MapTile* exitTile = nullptr;
      // Screens leave by timer or button, so for them exitTile stays null and the finding names
      // the map's folder. A level without an exit tile cannot lead on, so its missing target is
      // not reported.
      const bool byExit = map < kFirstScreenMap && map != kStartButtonMap;
      if (byExit && !holdsExit(*ctx, map, &exitTile)) continue;
      const std::string folder =
          quoted(shownPath(*ctx, resolveGamePath(*ctx, mapFolder(*ctx, next))));
      const std::string message = "map " + std::to_string(map) + " leads to map " +
                                  std::to_string(next) + ", but there is no folder " + folder;
      if (exitTile != nullptr) {
        ctx->error(exitTile->file, exitTile->line, message);
      } else {
        ctx->error(shownPath(*ctx, resolveGamePath(*ctx, mapFolder(*ctx, map))), 1, message);
      }
    }
  }
}

}  // namespace check
