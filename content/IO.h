// Content loading: tile records, tile definitions, map segments and the map switch, sprite sets,
// screen scaling.
#pragma once

// Loads map engine.nextMap into the world tile array and makes it the current map.
void switchMap();
