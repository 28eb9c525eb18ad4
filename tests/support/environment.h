// The one test environment, free of any test framework (unit tests, fuzz targets and benchmarks
// use it alike): a fresh engine, a temporary game folder with its content and media writers, and
// main loop passes on the headless clock.
#pragma once

#include "tests/support/content_text.h"
#include "tests/support/engine_reset.h"
#include "tests/support/game_folder.h"
#include "tests/support/stepping.h"
