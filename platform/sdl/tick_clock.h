// The SDL backend's millisecond tick count: the system clock, read again only when it may have
// moved on.
#pragma once

#include <cstdint>

namespace platform::sdl {

// Milliseconds since the first call, as the system's monotonic clock gives them. Never goes back,
// and never lags the system clock by a millisecond or more. Cheap enough to be read several times
// per tile per frame.
uint64_t readTickClock();

}  // namespace platform::sdl
