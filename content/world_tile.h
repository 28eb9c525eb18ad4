// The world tile record: one object of the loaded map.
#pragma once

#include <cstdint>
#include <string>

struct WorldTile {
  // Fields are filled in by the content loader.
};
