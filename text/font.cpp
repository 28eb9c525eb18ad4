// The bitmap font loader.
#include "text/FONT_ENGINE.h"

#include "core/ENV.h"

void initFonts() {}
