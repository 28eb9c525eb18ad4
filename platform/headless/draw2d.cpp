// Headless two-dimensional drawing: boxes and system texts logged with their colours.
#include "platform/draw2d.h"

#include "platform/common/sizes.h"
#include "platform/headless/state.h"

namespace platform {

using headless::state;

// Turns each drawing call into a log entry instead of pixels. Starting and stopping set a shared
// flag and leave marker entries around what is drawn between them; boxes and texts are logged
// whether or not the flag is set. The text mode lives in the shared state, so it must be set
// before the texts it is meant to govern.
void startDrawing() {
  state().drawing = true;
  headless::logMarker(headless::LogKind::kStartDrawing);
}

void stopDrawing() {
  state().drawing = false;
  headless::logMarker(headless::LogKind::kStopDrawing);
}

void setTextTransparent(bool transparent) {
  state().textTransparent = transparent;
  headless::LogEntry entry;
  entry.kind = headless::LogKind::kTextMode;
  entry.transparent = transparent;
  headless::appendLog(entry);
}

void drawBox(int32_t x, int32_t y, int32_t width, int32_t height, Rgb colour) {
  if (width <= 0 || height <= 0) return;
  headless::LogEntry entry;
  entry.kind = headless::LogKind::kBox;
  entry.x = x;
  entry.y = y;
  entry.width = platform::common::clampSide(width);
  entry.height = platform::common::clampSide(height);
  entry.colour = colour;
  headless::appendLog(entry);
}

void drawSystemText(int32_t x, int32_t y, const std::string& text, Rgb front, Rgb back) {
  headless::LogEntry entry;
  entry.kind = headless::LogKind::kText;
  entry.x = x;
  entry.y = y;
  entry.text = text;
  entry.colour = front;
  entry.backColour = back;
  // Copies the mode in force now, so a later setTextTransparent leaves this entry unchanged.
  entry.transparent = state().textTransparent;
  headless::appendLog(entry);
}

}  // namespace platform
