// The size limit both backends keep for zoomed quads, grabs and boxes; the headless backend cuts
// the sizes of its windows and its screen to it as well.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform::common {

// The largest side, in pixels, the platform takes: a larger width or height counts as this one.
constexpr int32_t kMaxSide = 32768;

// `side` cut to 0..kMaxSide.
constexpr int32_t clampSide(int32_t side) { return std::clamp(side, 0, kMaxSide); }

}  // namespace platform::common
