// The decoded-image cache: one decode per file version, keyed by path, modification time and size.
#include <map>

#include "platform/codecs/image.h"
#include "platform/codecs/image_file.h"

namespace codecs {

namespace {

struct CachedImage {
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
  int64_t fileSize = 0;
  std::shared_ptr<const Image> image;
};

struct ImageCache {
  std::map<std::string, CachedImage> entries;  // by resolved path
  int64_t decodeCount = 0;
};

ImageCache cache;

bool sameVersion(const CachedImage& entry, const struct stat& info) {
  return entry.modifiedSeconds == info.st_mtim.tv_sec &&
         entry.modifiedNanoseconds == info.st_mtim.tv_nsec && entry.fileSize == info.st_size;
}

// Reads and decodes the open file; nullptr with the reason in `error`.
std::shared_ptr<const Image> decodeFile(const ImageFile& file, const std::string& path,
                                        std::string* error) {
  if (static_cast<uint64_t>(file.info.st_size) > kMaxImageFileBytes) {
    *error = "image file too large: " + path;
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  if (!readImageFilePrefix(file, kMaxImageFileBytes, &bytes)) {
    *error = "cannot read " + path;
    return nullptr;
  }
  ++cache.decodeCount;
  auto image = std::make_shared<Image>();
  std::string reason;
  if (!decodeImage(bytes.data(), bytes.size(), path, image.get(), &reason)) {
    *error = reason + " (" + path + ")";
    return nullptr;
  }
  return image;
}

}  // namespace

std::shared_ptr<const Image> loadImageCached(const std::string& resolvedPath, std::string* error) {
  std::string reason;
  ImageFile file;
  if (!openImageFile(resolvedPath, &file, &reason)) {
    cache.entries.erase(resolvedPath);
    if (error != nullptr) *error = reason;
    return nullptr;
  }
  auto found = cache.entries.find(resolvedPath);
  if (found != cache.entries.end() && sameVersion(found->second, file.info)) {
    closeImageFile(&file);
    return found->second.image;
  }
  std::shared_ptr<const Image> image = decodeFile(file, resolvedPath, &reason);
  const struct stat info = file.info;
  closeImageFile(&file);
  if (image == nullptr) {
    cache.entries.erase(resolvedPath);
    if (error != nullptr) *error = reason;
    return nullptr;
  }
  cache.entries[resolvedPath] =
      CachedImage{info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_size, image};
  return image;
}

int64_t imageDecodeCount() { return cache.decodeCount; }

void clearImageCache() { cache.entries.clear(); }

}  // namespace codecs
