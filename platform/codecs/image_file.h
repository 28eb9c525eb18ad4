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

// An open file and what fstat said of it; close with closeImageFile.
struct ImageFile {
  int fd = -1;
  struct stat info = {};
};

// Opens a regular file for reading; false with the reason in `error`.
bool openImageFile(const std::string& path, ImageFile* file, std::string* error);
void closeImageFile(ImageFile* file);

// Reads up to `count` bytes from the start of the file into `bytes` (fewer at the end of the file);
// false on a read error.
bool readImageFilePrefix(const ImageFile& file, size_t count, std::vector<uint8_t>* bytes);

}  // namespace codecs
