// Platform service: files and folders, with the engine's path rules.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Resolves an engine path to one the file system knows: backslashes become slashes and, when the
// exact path does not exist, each component is matched case-insensitively (ASCII; of several
// matches the byte-wise smallest name). From the first component that matches nothing on, the rest
// stays as given, so a file to be created lands in the folder found; a path that matches nothing
// comes back with its slashes converted only. A path holding a NUL byte gives the empty path,
// which opens nothing. Folder listings and corrected paths are remembered until
// forgetFileLookups.
std::string resolvePath(const std::string& path);

// Forgets what the files service remembers about the file system: failed opens for reading,
// folder listings and corrected paths. The map switch calls it before each load, so a missing file
// costs one look-up per load however often content names it. Creating a file forgets as well.
void forgetFileLookups();

// Only regular files open: a folder, a pipe, a device or a socket is treated as missing, and
// nothing on the way can block.

// Opens an existing file for reading; returns a file number, 0 when it cannot be opened.
int32_t openFileRead(const std::string& path);
// Opens a file for reading and writing at its start, creating it when missing and keeping what it
// holds; 0 on failure.
int32_t openFileReadWrite(const std::string& path);
// Opens a file for appending at its end, creating it when missing; 0 on failure.
int32_t openFileAppend(const std::string& path);

// Reads one line; the line ends at CR, LF or CR LF, which are not returned. Any bytes, NUL
// included, are kept. At end of file returns what was left (possibly empty).
std::string readLine(int32_t file);
// True when no byte is left to read (also for an invalid number).
bool endOfFile(int32_t file);
// Writes `text` followed by CR LF at the current position.
void writeLine(int32_t file, const std::string& text);
void closeFile(int32_t file);

// Largest file readWholeFile reads (the sound files); larger ones fail before any byte is read.
constexpr int64_t kMaxWholeFileBytes = int64_t{128} * 1024 * 1024;

// Reads a whole file into `bytes`; false when it cannot be read or is larger than
// kMaxWholeFileBytes.
bool readWholeFile(const std::string& path, std::string* bytes);

// What tells one version of a file from the next: its size and modification time.
struct FileStamp {
  int64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};
// The stamp of the regular file at `path`; false (and `stamp` untouched) when there is none.
bool fileStamp(const std::string& path, FileStamp* stamp);

// Examines a folder: returns a non-zero number when it can be listed, 0 otherwise; finish with
// finishFolder.
int32_t examineFolder(const std::string& path);
void finishFolder(int32_t folder);

}  // namespace platform
