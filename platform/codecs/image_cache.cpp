// The decoded-image cache: one decode per file version, keyed by path, modification time and size,
// within a byte budget that lets go of the least recently used pictures first.
#include <list>
#include <unordered_map>

#include "platform/codecs/image.h"
#include "platform/codecs/image_file.h"

namespace codecs {

namespace {

struct CachedImage {
  std::string path;  // resolved path, the key
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
  int64_t fileSize = 0;
  std::shared_ptr<const Image> image;
};

// Entries most recently used first; `byPath` points into the list.
struct ImageCache {
  std::list<CachedImage> entries;
  std::unordered_map<std::string, std::list<CachedImage>::iterator> byPath;
  int64_t bytes = 0;  // pixel bytes of every cached picture
  int64_t budget = kImageCacheBudgetBytes;
  int64_t decodeCount = 0;
};

ImageCache cache;

int64_t pixelBytes(const Image& image) { return static_cast<int64_t>(image.rgba.size()); }

bool sameVersion(const CachedImage& entry, const struct stat& info) {
  return entry.modifiedSeconds == info.st_mtim.tv_sec &&
         entry.modifiedNanoseconds == info.st_mtim.tv_nsec && entry.fileSize == info.st_size;
}

void dropEntry(std::list<CachedImage>::iterator entry) {
  cache.bytes -= pixelBytes(*entry->image);
  cache.byPath.erase(entry->path);
  cache.entries.erase(entry);
}

void dropPath(const std::string& path) {
  const auto found = cache.byPath.find(path);
  if (found != cache.byPath.end()) dropEntry(found->second);
}

// Drops the least recently used pictures until the cache fits its budget.
void evictToBudget() {
  while (cache.bytes > cache.budget && !cache.entries.empty())
    dropEntry(std::prev(cache.entries.end()));
}

// Keeps a freshly decoded picture, unless it alone is larger than the whole budget.
void keep(const std::string& path, const struct stat& info, std::shared_ptr<const Image> image) {
  dropPath(path);
  if (pixelBytes(*image) > cache.budget) return;
  cache.entries.push_front(
      CachedImage{path, info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_size, std::move(image)});
  cache.byPath[path] = cache.entries.begin();
  cache.bytes += pixelBytes(*cache.entries.front().image);
  evictToBudget();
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
  // A missing file is the common failure: its reason is only put together for a caller who asks.
  if (!openImageFile(resolvedPath, &file, error != nullptr ? &reason : nullptr)) {
    dropPath(resolvedPath);
    if (error != nullptr) *error = reason;
    return nullptr;
  }
  const auto found = cache.byPath.find(resolvedPath);
  if (found != cache.byPath.end() && sameVersion(*found->second, file.info)) {
    closeImageFile(&file);
    cache.entries.splice(cache.entries.begin(), cache.entries, found->second);
    return found->second->image;
  }
  std::shared_ptr<const Image> image = decodeFile(file, resolvedPath, &reason);
  const struct stat info = file.info;
  closeImageFile(&file);
  if (image == nullptr) {
    dropPath(resolvedPath);
    if (error != nullptr) *error = reason;
    return nullptr;
  }
  keep(resolvedPath, info, image);
  return image;
}

int64_t imageDecodeCount() { return cache.decodeCount; }

int64_t imageCacheBytes() { return cache.bytes; }

void setImageCacheBudget(int64_t bytes) {
  cache.budget = bytes < 0 ? 0 : bytes;
  evictToBudget();
}

void clearImageCache() {
  cache.entries.clear();
  cache.byPath.clear();
  cache.bytes = 0;
}

}  // namespace codecs
