// Where the platform's file readers get their bytes: regular files opened without blocking, or
// bytes held in memory under a path (the seam the fuzz targets feed their input through).
//
// Failed opens for reading are remembered until forgetFileLookups, so content that names a
// missing file many times a frame costs one look-up, not one per use.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace codecs {

// Opens `path` with the open(2) `flags` when it is a regular file (or, with O_CREAT, when it does
// not exist yet and can be created). Anything else (a folder, a pipe, a device, a socket, a path
// holding a NUL byte) opens nothing, and nothing on the way can block. Returns the descriptor with
// its fstat in `info`, -1 on failure. Creating a file forgets the remembered look-ups.
int openRegularFile(const std::string& path, int flags, struct stat* info);

// True when `path` names a regular file, with its fstat in `info`; false for anything else.
bool statRegularFile(const std::string& path, struct stat* info);

// A path holding a NUL byte names nothing: the file system would see only the part before it.
bool holdsNul(const std::string& path);

// Forgets every remembered failed open and everything else remembered about the file system
// (the path resolver's folder listings too); the map switch calls it before each load.
void forgetFileLookups();
// Increases every time the remembered look-ups are forgotten; caches above keyed on it.
int64_t fileLookupGeneration();

// ---- Bytes in memory ----

// Registers `bytes` as the content of the file at `path` (as the engine names it; backslashes and
// slashes alike): opens, reads and writes of that path use the memory copy and never the file
// system. Replacing a registration counts as a change of the file (a new modification time).
void setMemoryFile(const std::string& path, std::string bytes);
// The bytes registered for `path`, nullptr when none; the pointer stays valid until the
// registration is replaced or cleared.
std::string* memoryFile(const std::string& path);
// True when a file registered in memory lies somewhere below the folder `path`: such a folder
// can be examined although it exists nowhere on disk.
bool memoryFolder(const std::string& path);
// The change count of a registration, used as its modification time; 0 when none.
int64_t memoryFileVersion(const std::string& path);
void clearMemoryFiles();

}  // namespace codecs
