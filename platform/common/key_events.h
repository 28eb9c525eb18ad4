// Key presses and releases as they arrive, split into keyboard examinations so that every tap and
// chord is seen as pressed: a backend that learns of keys by events queues them here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/input.h"

namespace platform::common {

// Waiting events beyond which an examination takes them all.
constexpr size_t kMaxQueuedKeyEvents = 256;

struct KeyEvent {
  int32_t scanCode = 0;
  bool down = false;
};

struct KeyEventQueue {
  std::deque<KeyEvent> events;
  std::array<bool, kKeyCount> down{};  // the keys down as of the events taken so far
};

// Queues a press (`down`) or release of `scanCode`; codes outside 0..kKeyCount-1 are ignored.
void queueKeyEvent(KeyEventQueue& queue, int32_t scanCode, bool down);

// Takes the events of one examination off the queue into `down`; returns whether it took any. An
// examination ends before a release of a key it saw go down and before a second release, so a key
// pressed and released between two examinations is down at one and released at the next, and the
// keys of a chord are still down when its last key is released. Past kMaxQueuedKeyEvents waiting
// events everything is taken at once, so a backlog cannot grow.
bool takeExamination(KeyEventQueue& queue);

}  // namespace platform::common
