// Media bytes to and from files.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/media/media.h"

namespace media {

// Moves whole media files between memory and disk in binary mode, making the parent folders before
// writing.
bool writeFile(const std::string& path, const Bytes& bytes) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error shows in the state tested next.
  file.close();
  return static_cast<bool>(file);
}

// A file that cannot be opened gives empty bytes, just like an empty file.
Bytes readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace media
