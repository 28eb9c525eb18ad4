// The entry point of the game: start-up, the main loop and shutdown.
#include "core/main_loop.h"

int main() { runEngine(); }
