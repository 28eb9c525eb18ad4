// The enemy reaction to an obstacle: turning back along the axis the tile faces.
#include "world/AI.h"

#include "core/ENV.h"

namespace {

// The AI level that never reacts; every other level (0 included) turns back.
constexpr int8_t kAiLevelNoReaction = 1;

// One row of the turn table: the direction faced, the new directions per axis and the new code.
struct Turn {
  int32_t before;
  float moveH;
  float moveV;
  int32_t after;
};
constexpr Turn kTurns[] = {
    {kDirectionDown, 0.0f, -1.0f, kDirectionUp},
    {kDirectionUp, 0.0f, 1.0f, kDirectionDown},
    {kDirectionLeft, 1.0f, 0.0f, kDirectionRight},
    {kDirectionRight, -1.0f, 0.0f, kDirectionLeft},
};

}  // namespace

void aiOnObstacle(int32_t a, int32_t) {
  if (engine.tiles[static_cast<size_t>(a)].worldFTileAILevel == kAiLevelNoReaction) return;
  reverseDirection(a);
}

void reverseDirection(int32_t tile) {
  WorldTile& t = engine.tiles[static_cast<size_t>(tile)];
  if (t.worldFTileMovesBoth == 0) return;
  for (const Turn& turn : kTurns) {
    if (t.worldFTileActualDirection == turn.before) {
      t.worldFTileMoveH = turn.moveH;
      t.worldFTileMoveV = turn.moveV;
      t.worldFTileActualDirection = turn.after;
      return;
    }
  }
}
