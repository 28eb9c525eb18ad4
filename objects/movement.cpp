// Movement: wandering, axis steps, push slowdown, return to start, following and steering.
#include <cmath>

#include "core/ENV.h"
#include "objects/SGFXCORE.h"
#include "platform/system.h"

namespace {

// A pushed tile loses this much speed per frame on each axis it moves on.
constexpr float kPushSlowdown = 0.1f;
// A returning tile stops on an axis once it is this close to its start, in pixels.
constexpr float kReturnTolerance = 2.0f;

// One try of the random wandering: the directions and the direction code it sets.
struct WanderTry {
  float moveV;
  float moveH;
  int32_t direction;
};
constexpr WanderTry kWanderTries[] = {
    {0.0f, 1.0f, kDirectionRight}, {1.0f, 0.0f, kDirectionDown},    {-1.0f, 0.0f, kDirectionUp},
    {0.0f, -1.0f, kDirectionLeft}, {0.0f, 0.0f, kDirectionDefault},
};

// Tries the random changes of direction in order; true when one drew 0 and turned the tile.
bool wander(WorldTile& t) {
  for (const WanderTry& w : kWanderTries) {
    if (platform::randomInt(t.worldFTileRandomMove) == 0) {
      t.worldFTileMoveV = w.moveV;
      t.worldFTileMoveH = w.moveH;
      t.worldFTileActualDirection = w.direction;
      return true;
    }
  }
  return false;
}

// The new direction of one steered axis: toward the target's coordinate, unchanged when level.
float steerAxis(float direction, float own, float target) {
  if (target > own) return 1.0f;
  if (target < own) return -1.0f;
  return direction;
}

}  // namespace

void moveTile(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  if (t.worldFTilePlayerID == 0) {
    if (t.worldFTileRandomMove != 0 && t.worldFTileMovesBoth != 0 && wander(t)) return;
    if (engine.tiles[tile].worldFTileMoveV != 0.0f) stepV(tile);
    if (engine.tiles[tile].worldFTileMoveH != 0.0f) stepH(tile);
  } else {
    if (engine.tiles[tile].worldFTileMoveH != 0.0f) stepH(tile);
    if (engine.tiles[tile].worldFTileMoveV != 0.0f) stepV(tile);
  }
}

void stepH(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  t.worldFTileMapX +=
      t.worldFTileMoveH * t.worldFTileVELOH * static_cast<float>(t.worldFTileMoveHAllowed);
  stepHorizontalAnim(tile);
}

void stepV(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  t.worldFTileMapY +=
      t.worldFTileMoveV * t.worldFTileVELOV * static_cast<float>(t.worldFTileMoveVAllowed);
  stepVerticalAnim(tile);
}

void slowDownPushed(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  if (t.worldFTileMoveV != 0.0f) t.worldFTileVELOV += -kPushSlowdown;
  if (t.worldFTileMoveH != 0.0f) t.worldFTileVELOH += -kPushSlowdown;
  if (t.worldFTileVELOV < 0.0f) {
    t.worldFTileVELOV = 0.0f;
    t.worldFTileVELO = 0.0f;
  }
  if (t.worldFTileVELOH < 0.0f) {
    t.worldFTileVELOH = 0.0f;
    t.worldFTileVELO = 0.0f;
  }
}

void returnToStart(int32_t tile) {
  WorldTile& t = engine.tiles[tile];
  const float dx = t.worldFTileMapX - t.worldFTileStartX;
  const float dy = t.worldFTileMapY - t.worldFTileStartY;
  if (dx < 0.0f) t.worldFTileMoveH = 1.0f;
  if (dx > 0.0f) t.worldFTileMoveH = -1.0f;
  if (dy > 0.0f) t.worldFTileMoveV = -1.0f;
  if (dy < 0.0f) t.worldFTileMoveV = 1.0f;
  if (std::fabs(dx) <= kReturnTolerance) t.worldFTileMoveH = 0.0f;
  if (std::fabs(dy) <= kReturnTolerance) t.worldFTileMoveV = 0.0f;
}

void followTarget(const std::string& kind, int32_t follower) {
  const int32_t chosen = engine.tiles[follower].worldFTileFollowObjectID;
  if (chosen >= 1) {
    if (chosen <= engine.tileCount) steerToward(chosen, follower);
    return;
  }
  for (int32_t i = 0; i <= engine.tileCount; ++i) {
    const WorldTile& candidate = engine.tiles[i];
    if (candidate.worldFTileInView == 1 && candidate.worldFTileIsActive != 0 &&
        candidate.worldFTileIDString == kind) {
      engine.tiles[follower].worldFTileFollowObjectID = i;
      steerToward(i, follower);
      return;
    }
  }
}

void steerToward(int32_t target, int32_t follower) {
  const WorldTile& g = engine.tiles[target];
  WorldTile& t = engine.tiles[follower];
  if (t.worldFTileMoveH != 0.0f) {
    t.worldFTileMoveH = steerAxis(t.worldFTileMoveH, t.worldFTileMapX, g.worldFTileMapX);
  }
  if (t.worldFTileMoveV != 0.0f) {
    t.worldFTileMoveV = steerAxis(t.worldFTileMoveV, t.worldFTileMapY, g.worldFTileMapY);
  }
  const float factor = static_cast<float>(t.worldFTileFollowObject);
  t.worldFTileMoveH *= factor;
  t.worldFTileMoveV *= factor;
}
