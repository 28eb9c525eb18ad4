// The caches of one map load: definition files read once, still images measured once.
//
// Each distinct tile definition file is read once and each still image measured once per path while
// the loader runs; outside a load nothing is cached.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One key and value pair of a definition file whose key the reader knows: `key` is the reader's
// own index of the key, `value` the value line as read.
struct DefinitionPair {
  int32_t key;
  std::string value;
};

// What reading a definition file gave: whether it could be opened, and its known pairs in order.
struct DefinitionFileContents {
  bool opened = false;
  std::vector<DefinitionPair> pairs;
};

// What measuring a still image gave: whether its size could be read, and the size.
struct StillImageSize {
  bool known = false;
  int32_t width = 0;
  int32_t height = 0;
};

// Starts caching (empty); the map loader calls it before reading the first segment file.
void beginMapLoadCache();

// Drops everything cached and stops caching; the map loader calls it after the last segment, so
// a definition read later (a spawn) or an image measured later reads its file again.
void endMapLoadCache();

// While caching: the slot for `path` and whether it was already filled; the caller fills a new
// one. Outside a load: nullptr, and the caller reads the file itself.
DefinitionFileContents* cachedDefinitionFile(const std::string& path, bool* filled);
StillImageSize* cachedStillImageSize(const std::string& path, bool* filled);
