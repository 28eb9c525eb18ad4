// Reading image files from disk for the size probe and the decode cache.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace codecs {

// Largest image file read whole; larger files fail cleanly.
constexpr size_t kMaxImageFileBytes = size_t{256} * 1024 * 1024;

// An open file and what fstat said of it (for bytes held in memory: their size, and their version
// as the modification time); close with closeImageFile.
struct ImageFile {
  int fd = -1;
  const std::string* memory = nullptr;
  struct stat info = {};
};

// Opens a regular file (or bytes registered in memory under `path`) for reading; false with the
// reason in `error` (unless it is null). Anything but a regular file is refused without being
// opened.
bool openImageFile(const std::string& path, ImageFile* file, std::string* error);
void closeImageFile(ImageFile* file);

// Reads up to `count` bytes from the start of the file into `bytes` (fewer at the end of the file);
// false on a read error.
bool readImageFilePrefix(const ImageFile& file, size_t count, std::vector<uint8_t>* bytes);

}  // namespace codecs
