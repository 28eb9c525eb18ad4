// The route a player takes through the shipped levels: every ID card, every door, every exit.
#include "tests/game/route.h"

namespace playthrough {

namespace {
constexpr bool kFire = true;
constexpr bool kNoFire = false;
}  // namespace

const std::vector<LevelRoute>& scriptedRoute() {
  static const std::vector<LevelRoute> route = {
      // The courtyard: shoot the guard, go down the middle path through its zombies to the card in
      // the garden, back up the west path, east through the plaza to the foyer, through the door
      // and round the hedge to the gate.
      {0,
       10,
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
        {Step::kRight, 84, kNoFire}}},
      // The labs: shoot the guard, push the crates up the north lane and take the card in the
      // store room, go down the south corridor to the card in the flame lab, and back through the
      // hub's two doors, across the conveyor, to the lift.
      {1,
       10,
       21,
       {{Step::kRight, 49.3f, kFire},
        {Step::kUp, 8.2f, kNoFire},
        {Step::kRight, 68, kFire},
        {Step::kUp, 3, kFire},
        {Step::kDown, 8.3f, kNoFire},
        {Step::kLeft, 49.3f, kFire},
        {Step::kDown, 21, kFire},
        {Step::kRight, 56.3f, kFire},
        {Step::kDown, 40, kFire},
        {Step::kLeft, 40, kFire},
        {Step::kDown, 45.8f, kFire},
        {Step::kUp, 40, kFire},
        {Step::kRight, 56.3f, kFire},
        {Step::kUp, 21, kFire},
        {Step::kRight, 96, kFire}}},
      // The crypt: shoot the guard, cross the lich's hall up into the north crypt and along it to
      // the chamber of the card, back down the hall and east through the last door.
      {2,
       10,
       26,
       {{Step::kRight, 46, kFire},
        {Step::kUp, 4.5f, kFire},
        {Step::kRight, 70, kFire},
        {Step::kUp, 3.5f, kFire},
        {Step::kRight, 84.5f, kFire},
        {Step::kUp, 2, kFire},
        {Step::kDown, 3.5f, kFire},
        {Step::kLeft, 70, kFire},
        {Step::kDown, 4.5f, kFire},
        {Step::kLeft, 46, kFire},
        {Step::kDown, 26, kFire},
        {Step::kRight, 80, kFire}}},
  };
  return route;
}

}  // namespace playthrough
