// Headless window service: scripted desktops, logged windows, scripted events and focus.
#include "platform/window.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/common/sizes.h"
#include "platform/headless/state.h"
#include "platform/quad.h"
#include "platform/screen.h"

namespace headless {

// Simulates windows in the shared headless state, without creating real ones. The headless setters
// script what the platform queries report: the desktop list, the number of waiting events and the
// foreground number. Opening or moving a window changes its record in that state and appends a log
// entry. Desktop width and height come from the copy taken by examineDesktops, so a newly scripted
// list shows there only after another examination, while openWindow reads the scripted list
// directly.
void setDesktops(const std::vector<DesktopSize>& desktops) { state().desktops = desktops; }

void queueWindowEvents(int32_t count) {
  if (count > 0) state().pendingWindowEvents += count;
}

// The number is stored unchecked; foregroundWindow reports 0 while no window record has it.
void setForegroundWindow(int32_t window) { state().foreground = window; }

int32_t openTestScreen(int32_t width, int32_t height) {
  // Order matters: the quad layer needs the sprite layer, and so does openWindow.
  if (!platform::startSpriteLayer() || !platform::startQuadLayer()) return 0;
  const int32_t window = platform::openWindow(0, 0, width, height, "", platform::kWindowBorderless);
  if (window == 0) return 0;
  if (platform::openScreen(window, 0, 0, width, height) == 0) return 0;
  return window;
}

}  // namespace headless

namespace platform {

using headless::state;

int32_t examineDesktops() {
  state().examinedDesktops = state().desktops;
  return static_cast<int32_t>(state().examinedDesktops.size());
}

int32_t desktopWidth(int32_t index) {
  const auto& desktops = state().examinedDesktops;
  if (index < 0 || index >= static_cast<int32_t>(desktops.size())) return 0;
  return desktops[index].width;
}

int32_t desktopHeight(int32_t index) {
  const auto& desktops = state().examinedDesktops;
  if (index < 0 || index >= static_cast<int32_t>(desktops.size())) return 0;
  return desktops[index].height;
}

int32_t openWindow(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& title,
                   int32_t style) {
  headless::State& s = state();
  // Checked before a number is taken, so a scripted failure leaves no window, log entry or gap in
  // the numbering.
  if (headless::isFailing(headless::Operation::kOpenWindow)) return 0;
  headless::Window window;
  window.width = common::clampSide(width);
  window.height = common::clampSide(height);
  if (!s.desktops.empty()) {
    const headless::DesktopSize desktop = s.desktops.front();
    // A borderless window covers the desktop at most; a titled one keeps the size asked for.
    if (style & kWindowBorderless) {
      window.width = std::min(window.width, std::max(desktop.width, 0));
      window.height = std::min(window.height, std::max(desktop.height, 0));
    }
    if (style & kWindowCentred) {
      // Uses the size after limiting: an 800 wide window on a 1920 wide desktop gets x = 560, and
      // a titled one wider than the desktop gets a negative x.
      x = (desktop.width - window.width) / 2;
      y = (desktop.height - window.height) / 2;
    }
  }
  window.x = x;
  window.y = y;
  window.title = title;
  window.style = style;
  const int32_t number = common::takeHandle(headless::sequences().windows);
  if (number == 0) return 0;
  s.windows[number] = window;
  s.foreground = number;

  headless::LogEntry entry;
  entry.kind = headless::LogKind::kWindowOpen;
  entry.handle = number;
  entry.x = window.x;
  entry.y = window.y;
  entry.width = window.width;
  entry.height = window.height;
  entry.title = title;
  entry.style = style;
  headless::appendLog(entry);
  return number;
}

// Each call uses up one event: after queueing two on an empty count, the results are 1, 1, 0.
int32_t pollWindowEvent() {
  if (state().pendingWindowEvents <= 0) return 0;
  --state().pendingWindowEvents;
  return 1;
}

int32_t foregroundWindow() {
  return state().windows.count(state().foreground) ? state().foreground : 0;
}

void moveWindow(int32_t window, int32_t x, int32_t y) {
  auto it = state().windows.find(window);
  if (it == state().windows.end()) return;
  it->second.x = x;
  it->second.y = y;
  headless::LogEntry entry;
  entry.kind = headless::LogKind::kWindowMove;
  entry.handle = window;
  entry.x = x;
  entry.y = y;
  headless::appendLog(entry);
}

std::string currentDirectory() {
  std::string path(PATH_MAX, '\0');
  if (getcwd(path.data(), path.size()) == nullptr) return {};
  // Cuts the buffer at the terminator getcwd wrote. The root directory then loses its only slash
  // and comes back empty, just as a failure does.
  path.resize(path.find('\0'));
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace platform
