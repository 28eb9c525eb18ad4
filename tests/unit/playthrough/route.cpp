// The route a player takes through the shipped levels: every ID card, every door, every exit.
#include "tests/unit/playthrough/route.h"

namespace playthrough {

namespace {
constexpr bool kFire = true;
constexpr bool kHold = false;
}  // namespace

const std::vector<LevelRoute>& scriptedRoute() {
  static const std::vector<LevelRoute> route = {
      // The courtyard: shoot the guard, go down the middle path through its zombies to the card in
      // the garden, back up the west path, east through the plaza to the foyer, through the door
      // and round the hedge to the gate.
      {0,
       6,
       10,
       {{Step::kRight, 17, kFire},
        {Step::kDown, 42.5f, kFire},
        {Step::kRight, 34, kFire},
        {Step::kLeft, 3, kFire},
        {Step::kUp, 10, kFire},
        {Step::kRight, 48, kFire},
        {Step::kDown, 26, kFire},
        {Step::kRight, 58, kFire},
        {Step::kRight, 78, kFire},
        {Step::kDown, 41, kFire},
        {Step::kRight, 84, kHold}}},
  };
  return route;
}

}  // namespace playthrough
