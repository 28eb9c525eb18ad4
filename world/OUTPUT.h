// The overlay step: hit-point bars, debug overlay and missing-map noise, drawn after the batch.
#pragma once

#include <cstdint>

// Called once per frame by runFrame after endBatch: draws nothing while paused; otherwise clears
// the screen to black when the map is missing, then draws the bars, the debug overlay (when on) and
// the noise (when the map is missing) between startDrawing and stopDrawing.
void drawOverlay();

// With MAXPLAYERS above 1 draws the bar of every tile 0..tileCount whose hpMax is not 0; with
// MAXPLAYERS 1 the bar of playerTileIndex only; otherwise none.
void drawHitPointBars();

// Draws the bar of tile `tile` when its worldFTileShowHP is non-zero, active or not: a grey box
// hpMax wide with a green box hp wide over it, 8 pixels high at the tile's position, each clipped
// to the screen. Out-of-range tile numbers draw nothing.
void drawHitPointBar(int32_t tile);

// Draws the engine lines at x 10 and, below every active tile whose worldFTileVELO is not 0, that
// tile's label lines, in the system font.
void drawDebugOverlay();
