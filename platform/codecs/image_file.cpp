// Reading image files from disk, and the size probe that reads only their leading bytes.
#include "platform/codecs/image_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/codecs/file_source.h"
#include "platform/codecs/image.h"
#include "platform/codecs/image_formats.h"

namespace codecs {

namespace {

// The size probe reads this much first; JPEG files may hold large segments (thumbnails, colour
// profiles) before the frame header, so for them the probe grows up to the second limit.
constexpr size_t kProbeBytes = size_t{64} * 1024;
constexpr size_t kMaxJpegProbeBytes = size_t{16} * 1024 * 1024;
constexpr size_t kProbeGrowth = 4;

size_t fileSize(const ImageFile& file) { return static_cast<size_t>(file.info.st_size); }

}  // namespace

bool openImageFile(const std::string& path, ImageFile* file, std::string* error) {
  if (const std::string* memory = memoryFile(path)) {
    file->memory = memory;
    file->info = {};
    file->info.st_size = static_cast<off_t>(memory->size());
    file->info.st_mtim.tv_sec = static_cast<time_t>(memoryFileVersion(path));
    return true;
  }
  file->fd = openRegularFile(path, O_RDONLY, &file->info);
  if (file->fd < 0) {
    if (error != nullptr) *error = "cannot open " + path + " (missing, or not a regular file)";
    return false;
  }
  return true;
}

void closeImageFile(ImageFile* file) {
  if (file->fd >= 0) close(file->fd);
  file->fd = -1;
  file->memory = nullptr;
}

bool readImageFilePrefix(const ImageFile& file, size_t count, std::vector<uint8_t>* bytes) {
  bytes->resize(std::min(count, fileSize(file)));
  if (file.memory != nullptr) {
    std::copy_n(file.memory->data(), bytes->size(), bytes->begin());
    return true;
  }
  size_t done = 0;
  while (done < bytes->size()) {
    const ssize_t n =
        pread(file.fd, bytes->data() + done, bytes->size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;  // the file shrank since fstat
    done += static_cast<size_t>(n);
  }
  bytes->resize(done);
  return true;
}

bool readImageFileSize(const std::string& resolvedPath, int32_t* width, int32_t* height) {
  ImageFile file;
  if (!openImageFile(resolvedPath, &file, nullptr)) return false;
  // A file too large to load is unreadable for the probe as well.
  if (fileSize(file) > kMaxImageFileBytes) {
    closeImageFile(&file);
    return false;
  }
  std::vector<uint8_t> bytes;
  size_t probe = kProbeBytes;
  bool ok = false;
  while (readImageFilePrefix(file, probe, &bytes)) {
    ok = readImageSize(bytes.data(), bytes.size(), resolvedPath, width, height);
    if (ok || bytes.size() < probe) break;  // found, or the whole file has been seen
    const ImageFormat format = detectImageFormat(bytes.data(), bytes.size(), resolvedPath);
    if (format == ImageFormat::kJpeg && probe < kMaxJpegProbeBytes) {
      probe = std::min(probe * kProbeGrowth, kMaxJpegProbeBytes);
    } else if (format == ImageFormat::kTiff && probe < kMaxImageFileBytes) {
      probe = kMaxImageFileBytes;  // the first directory may lie anywhere, often at the end
    } else {
      break;
    }
  }
  closeImageFile(&file);
  return ok;
}

}  // namespace codecs
