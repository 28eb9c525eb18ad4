// Map numbers with a role of their own: the first level, the title and the text screens.
#pragma once

#include <cstdint>

// The first level, requested by the start button.
constexpr int32_t kFirstLevelMap = 0;
// A level that also reads the start button, as the title does.
constexpr int32_t kStartButtonMap = 999;
// The title screen with the blinking press-start line.
constexpr int32_t kTitleMap = 1000;
// The text screens, showing the "copyright" file; the game opens on the last and steps down.
constexpr int32_t kFirstTextScreenMap = 1001;
constexpr int32_t kSecondTextScreenMap = 1002;
constexpr int32_t kLastTextScreenMap = 1003;
// Maps from this number on are title and text screens: no pause, no delay key.
constexpr int32_t kFirstScreenMap = kTitleMap;
