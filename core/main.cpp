// The entry point of the game.
#include "core/ENV.h"

int main() {
  initEngineState();
  return 0;
}
