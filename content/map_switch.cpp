// The map switch.
#include "content/IO.h"

#include "core/ENV.h"

void switchMap() {}
