// The frame driver: one frame of update, world draw, overlay, flip and sleep; the window drag.
#pragma once

// Runs one frame of the loaded map.
void runFrame();
