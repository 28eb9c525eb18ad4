// The frame driver.
#include "world/DDD_NODE.h"

#include "core/ENV.h"

void runFrame() {}
