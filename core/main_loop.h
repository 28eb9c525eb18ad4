// The start-up sequence and the main loop that main runs.
#pragma once

// Start-up steps in their order: decoders, initEngineState, ini.crc (with the codec file and the
// session log), user.crc, error codes, platform layers, screen, start sound, font. A failure in any
// of them ends the process through fatalError.
void startEngine();

// One pass of the main loop: polls one window event (not examined), noteJoystickAttachment,
// handleGlobalInput, switchMap when nextMap differs from currentMap, runFrame.
void runMainLoopPass();

// Runs passes while quitRequested is 0; the flag is tested before each pass, so a pass once begun
// always completes.
void runMainLoop();

// The whole run: startEngine, then (only when a screen is open) one keyboard examination and the
// main loop, then shutdown. Never returns.
[[noreturn]] void runEngine();
