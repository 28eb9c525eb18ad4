// The scripted route through the three levels, written as data: per level, moves along one axis
// to a cell of the level's layout (tools/contentgen/source/maps), with or without the trigger held.
#pragma once

#include <cstdint>
#include <vector>

namespace playthrough {

enum class Step { kRight, kLeft, kUp, kDown, kNone };

struct Move {
  Step step;
  // Layout column (kRight, kLeft) or row (kUp, kDown) that the player's top-left corner reaches,
  // in cells.
  float to;
  bool fire;  // Space held during the move
};

struct LevelRoute {
  int32_t map;
  float startCol, startRow;  // the player's cell in the level's layout
  std::vector<Move> moves;   // the last one leaves through the exit, or reaches the last room
};

// Levels 0, 1 and 2 in order.
const std::vector<LevelRoute>& scriptedRoute();

}  // namespace playthrough
