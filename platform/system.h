// Platform service: layer start-up and shutdown, time, random numbers, maths and the message box.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Registers the image decoders (PNG, JPEG, TGA, TIFF) and the sound decoder (Ogg Vorbis); until
// this is called, loading an image or a sound file fails. Safe to call more than once.
void registerDecoders();

// Releases every layer that was started (windows, screen, sprites, quad sprites, sounds, input,
// open files). Safe to call at any time, also when nothing was started; the process goes on
// running.
void shutdownAll();

// Milliseconds since the platform was first used in this run (signed 32-bit; compare signed).
int32_t ticks();

// Blocks the thread for at least `ms` milliseconds (0 or below returns at once).
void sleepMs(int32_t ms);

// The current local date and time formatted by `mask`: %yyyy (4-digit year), %yy (2-digit year),
// %mm (month), %dd (day), %hh (hour, 24h), %ii (minutes), %ss (seconds), each zero-padded to two
// digits except %yyyy; every other byte is copied as it stands.
std::string formatDate(const std::string& mask);

// A uniform random integer from 0 to n inclusive; 0 when n is 0 or below.
int32_t randomInt(int32_t n);

// Arctangent of x in radians, single precision.
float arcTan(float x);

// Shows a message box with `title`, `text` and an OK button and waits until it is closed; the same
// title and text are written to standard error, first, as two lines ("<title>\n<text>\n").
// Returns at once when no display is available.
void messageBox(const std::string& title, const std::string& text);

// Writes `line` and a line feed to standard error at once: a report for whoever started the game
// from a terminal, while the game goes on.
void writeStandardError(const std::string& line);

}  // namespace platform
