// Platform service: files and folders, with the engine's path rules.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Resolves an engine path to one the file system knows: backslashes become slashes and, when the
// exact path does not exist, each component is matched case-insensitively (ASCII; of several
// matches the byte-wise smallest name). From the first component that matches nothing on, the rest
// stays as given, so a file to be created lands in the folder found; a path that matches nothing
// comes back with its slashes converted only.
std::string resolvePath(const std::string& path);

// Opens an existing file for reading; returns a file number, 0 when it cannot be opened.
int32_t openFileRead(const std::string& path);
// Opens a file for reading and writing at its start, creating it when missing and keeping what it
// holds; 0 on failure.
int32_t openFileReadWrite(const std::string& path);
// Opens a file for appending at its end, creating it when missing; 0 on failure.
int32_t openFileAppend(const std::string& path);

// Reads one line; the line ends at CR, LF or CR LF, which are not returned. Any bytes, NUL included,
// are kept. At end of file returns what was left (possibly empty).
std::string readLine(int32_t file);
// True when no byte is left to read (also for an invalid number).
bool endOfFile(int32_t file);
// Writes `text` followed by CR LF at the current position.
void writeLine(int32_t file, const std::string& text);
void closeFile(int32_t file);

// Reads a whole file into `bytes`; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string* bytes);

// Examines a folder: returns a non-zero number when it can be listed, 0 otherwise; finish with
// finishFolder.
int32_t examineFolder(const std::string& path);
void finishFolder(int32_t folder);

}  // namespace platform
