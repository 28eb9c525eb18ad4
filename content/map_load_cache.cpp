// The caches of one map load: definition file contents and still-image sizes by path.
#include "content/map_load_cache.h"

#include <unordered_map>

namespace {

struct MapLoadCache {
  bool active = false;
  std::unordered_map<std::string, DefinitionFileContents> definitions;
  std::unordered_map<std::string, StillImageSize> imageSizes;
};

MapLoadCache& loadCache() {
  static MapLoadCache cache;
  return cache;
}

// The slot for `path` in `table` while caching, else nullptr; `filled` tells whether it held
// something already.
template <typename Entry>
Entry* slotFor(std::unordered_map<std::string, Entry>& table, const std::string& path,
               bool* filled) {
  if (!loadCache().active) return nullptr;
  const auto [it, inserted] = table.try_emplace(path);
  *filled = !inserted;
  return &it->second;
}

}  // namespace

void beginMapLoadCache() {
  endMapLoadCache();
  loadCache().active = true;
}

void endMapLoadCache() {
  MapLoadCache& cache = loadCache();
  cache.active = false;
  cache.definitions.clear();
  cache.imageSizes.clear();
}

DefinitionFileContents* cachedDefinitionFile(const std::string& path, bool* filled) {
  return slotFor(loadCache().definitions, path, filled);
}

StillImageSize* cachedStillImageSize(const std::string& path, bool* filled) {
  return slotFor(loadCache().imageSizes, path, filled);
}
