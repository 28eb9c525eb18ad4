// What each frame of a run did to the world (the dispatched pairs and every tile's state), for
// holding two runs of one world under the two collision searches against each other.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "core/ENV.h"
#include "objects/SGFXCORE.h"

namespace contact_trace {

struct FrameRecord {
  std::vector<ContactPair> pairs;  // in dispatch order
  std::vector<uint64_t> tiles;     // the state of each tile after the frame
};

inline void hashBytes(uint64_t& h, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
}

// The bytes of a record that belong to its numbers and flags (all fields up to the texts, which
// follow the last 8-bit field), padding left out: the record is built once over zero bytes and once
// over 0xFF bytes, and the bytes that differ are the padding no constructor writes.
inline const std::vector<size_t>& numberBytes() {
  static const std::vector<size_t> offsets = [] {
    alignas(WorldTile) unsigned char zeros[sizeof(WorldTile)];
    alignas(WorldTile) unsigned char ones[sizeof(WorldTile)];
    std::fill(std::begin(zeros), std::end(zeros), 0x00);
    std::fill(std::begin(ones), std::end(ones), 0xFF);
    WorldTile* a = new (zeros) WorldTile;
    WorldTile* b = new (ones) WorldTile;
    const size_t end =
        static_cast<size_t>(reinterpret_cast<unsigned char*>(&a->worldFTileMovesBoth) - zeros) + 1;
    std::vector<size_t> kept;
    for (size_t i = 0; i < end; ++i) {
      if (zeros[i] == ones[i]) kept.push_back(i);
    }
    a->~WorldTile();
    b->~WorldTile();
    return kept;
  }();
  return offsets;
}

// Every number and flag of the record but its platform handles, whose numbers a second run does
// not reuse; its texts and the sizes of its tables.
inline uint64_t tileState(const WorldTile& t) {
  uint64_t h = 0xCBF29CE484222325ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&t);
  const size_t quad =
      static_cast<size_t>(reinterpret_cast<const unsigned char*>(&t.worldFTileQuadSprite) - bytes);
  const size_t sprite =
      static_cast<size_t>(reinterpret_cast<const unsigned char*>(&t.worldFTileSprite) - bytes);
  for (const size_t i : numberBytes()) {
    const bool handle =
        (i >= quad && i < quad + sizeof(int32_t)) || (i >= sprite && i < sprite + sizeof(int32_t));
    if (!handle) h = (h ^ bytes[i]) * 0x100000001B3ull;
  }
  for (const std::string* text :
       {&t.useWeapon, &t.postEFFECT, &t.worldFTileObjectFile, &t.worldFTileName, &t.animContainer,
        &t.worldFTileFollow, &t.worldFTileIDString, &t.worldFTileMirrorAt}) {
    hashBytes(h, text->data(), text->size());
    const size_t size = text->size();
    hashBytes(h, &size, sizeof size);
  }
  const size_t tables[] = {t.frameSets.size(), t.worldFTileInventory.size()};
  hashBytes(h, tables, sizeof tables);
  return h;
}

inline std::vector<uint64_t> worldState() {
  std::vector<uint64_t> states;
  states.reserve(engine.tiles.size());
  for (const WorldTile& t : engine.tiles) states.push_back(tileState(t));
  return states;
}

// Runs `frame` once with the dispatched pairs recorded, then takes every tile's state.
template <typename Frame>
FrameRecord recordFrame(Frame frame) {
  FrameRecord record;
  recordContacts(&record.pairs);
  frame();
  recordContacts(nullptr);
  record.tiles = worldState();
  return record;
}

// "" when both runs agree frame by frame, else where they first part.
inline std::string firstDifference(const std::vector<FrameRecord>& reference,
                                   const std::vector<FrameRecord>& other) {
  std::ostringstream out;
  if (reference.size() != other.size()) {
    out << "frame counts " << reference.size() << " and " << other.size();
    return out.str();
  }
  for (size_t f = 0; f < reference.size(); ++f) {
    const FrameRecord& r = reference[f];
    const FrameRecord& o = other[f];
    const size_t pairs = std::min(r.pairs.size(), o.pairs.size());
    for (size_t p = 0; p < pairs; ++p) {
      if (!(r.pairs[p] == o.pairs[p])) {
        out << "frame " << f << ", contact " << p << ": (" << r.pairs[p].a << ", " << r.pairs[p].b
            << ") against (" << o.pairs[p].a << ", " << o.pairs[p].b << ")";
        return out.str();
      }
    }
    if (r.pairs.size() != o.pairs.size()) {
      out << "frame " << f << ": " << r.pairs.size() << " contacts against " << o.pairs.size();
      return out.str();
    }
    if (r.tiles.size() != o.tiles.size()) {
      out << "frame " << f << ": tile counts differ";
      return out.str();
    }
    for (size_t t = 0; t < r.tiles.size(); ++t) {
      if (r.tiles[t] != o.tiles[t]) {
        out << "frame " << f << ": state of tile " << t;
        return out.str();
      }
    }
  }
  return "";
}

inline size_t contactCount(const std::vector<FrameRecord>& run) {
  size_t n = 0;
  for (const FrameRecord& r : run) n += r.pairs.size();
  return n;
}

// Chooses a collision search for the scope's lifetime, then restores the one before.
class SearchScope {
 public:
  explicit SearchScope(CollisionSearch search) : previous_(collisionSearch()) {
    setCollisionSearch(search);
  }
  ~SearchScope() { setCollisionSearch(previous_); }
  SearchScope(const SearchScope&) = delete;
  SearchScope& operator=(const SearchScope&) = delete;

 private:
  CollisionSearch previous_;
};

}  // namespace contact_trace
