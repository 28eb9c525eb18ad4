// Key presses and releases split into keyboard examinations.
#include "platform/common/key_events.h"

namespace platform::common {

void queueKeyEvent(KeyEventQueue& queue, int32_t scanCode, bool down) {
  if (scanCode < 0 || scanCode >= kKeyCount) return;
  queue.events.push_back(KeyEvent{scanCode, down});
}

bool takeExamination(KeyEventQueue& queue) {
  if (queue.events.empty()) return false;  // the common case, once per map line during a load
  const bool takeAll = queue.events.size() > kMaxQueuedKeyEvents;
  std::array<bool, kKeyCount> pressed{};   // went down in this examination
  std::array<bool, kKeyCount> released{};  // went up in this examination
  bool anyReleased = false;
  bool took = false;
  while (!queue.events.empty()) {
    const KeyEvent event = queue.events.front();
    bool& down = queue.down[event.scanCode];
    if (event.down == down) {  // autorepeat, or a release of a key never seen down
      queue.events.pop_front();
      continue;
    }
    if (!takeAll) {
      if (event.down && released[event.scanCode]) break;  // pressed again: show the release first
      if (!event.down && (pressed[event.scanCode] || anyReleased)) break;
    }
    down = event.down;
    (event.down ? pressed : released)[event.scanCode] = true;
    anyReleased = anyReleased || !event.down;
    took = true;
    queue.events.pop_front();
  }
  return took;
}

}  // namespace platform::common
