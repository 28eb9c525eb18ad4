// The game flow: the attract timer that steps the opening screens, and the start button.
#include <cstdint>

#include "core/ENV.h"
#include "platform/input.h"
#include "platform/system.h"
#include "world/thegame.h"

namespace {

// Where the attract timer leads from each text screen.
struct ScreenStep {
  int32_t fromMap;
  int32_t toMap;
};
constexpr ScreenStep kScreenSteps[] = {
    {kLastTextScreenMap, kSecondTextScreenMap},
    {kSecondTextScreenMap, kFirstTextScreenMap},
    {kFirstTextScreenMap, kTitleMap},
};

// A text screen requests the next screen; the title stays. Both clear the pause; any other map
// is left alone.
void stepScreen() {
  if (engine.currentMap == kTitleMap) {
    engine.gamePaused = 0;
    return;
  }
  for (const ScreenStep& step : kScreenSteps) {
    if (engine.currentMap != step.fromMap) continue;
    engine.nextMap = step.toMap;
    engine.gamePaused = 0;
    return;
  }
}

bool startButtonDown() {
  if (engine.joystickPresent == 1) return platform::joystickButton(kStartJoystickButton);
  return platform::keyDown(platform::kKeySpace);
}

}  // namespace

void restartScreenTimer(int64_t now) {
  engine.lastScreenSwitchTick = static_cast<int32_t>(now);
  stepScreen();
}

void startOnButton() {
  if (startButtonDown()) engine.nextMap = kFirstLevelMap;
}
