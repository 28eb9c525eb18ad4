// The files service: numbered files read and written line by line, whole-file reads and folders.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <utility>

#include "platform/codecs/file_source.h"
#include "platform/common/file_table.h"
#include "platform/common/handles.h"

namespace platform {

namespace {

constexpr size_t kReadChunk = 64 * 1024;  // bytes read from the file system per refill
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kLineEnd[] = "\r\n";

// One open file: its descriptor (or its bytes in memory), the position of the next read or write,
// and a window of bytes read ahead from `bufferStart` (dropped on every write, so reads always see
// what was written).
struct OpenFile {
  int descriptor = -1;
  std::string* memory = nullptr;  // a file registered in memory: read and written there
  bool append = false;
  int64_t position = 0;
  int64_t bufferStart = 0;
  size_t bufferLength = 0;  // valid bytes of `buffer`, which keeps its size once allocated
  size_t bufferSize = 0;    // read-ahead size: the file's size at opening (+1), at most kReadChunk
  std::string buffer;
};

struct FileTable {
  common::HandleSequence fileNumbers;
  common::HandleSequence folderNumbers;
  std::map<int32_t, OpenFile> files;
  std::map<int32_t, DIR*> folders;
};

FileTable& table() {
  static FileTable instance;
  return instance;
}

OpenFile* findFile(int32_t file) {
  auto it = table().files.find(file);
  return it == table().files.end() ? nullptr : &it->second;
}

int32_t storeFile(OpenFile file) {
  const int32_t number = common::takeHandle(table().fileNumbers);
  if (number == 0) {
    if (file.descriptor >= 0) close(file.descriptor);
    return 0;
  }
  table().files[number] = std::move(file);
  return number;
}

int32_t openMemoryFile(std::string* bytes, bool append) {
  OpenFile file;
  file.memory = bytes;
  file.append = append;
  file.position = append ? static_cast<int64_t>(bytes->size()) : 0;
  return storeFile(std::move(file));
}

// Opens `path` (resolved) with `flags`; only regular files count, so a folder never opens.
int32_t openNumbered(const std::string& path, int flags, bool append) {
  // A path registered in memory resolves to itself with slashes, under which it is registered.
  const std::string resolved = resolvePath(path);
  if (std::string* memory = codecs::memoryFile(resolved)) return openMemoryFile(memory, append);
  struct stat info {};
  const int descriptor = codecs::openRegularFile(resolved, flags, &info);
  if (descriptor < 0) return 0;
  OpenFile file;
  file.descriptor = descriptor;
  file.append = append;
  file.position = append ? static_cast<int64_t>(info.st_size) : 0;
  file.bufferSize = std::min(kReadChunk, static_cast<size_t>(info.st_size) + 1);
  return storeFile(std::move(file));
}

// The bytes at the file's position that are at hand without another read: a pointer to them and
// their count (0 at end of file or on error).
std::pair<const char*, size_t> bytesAtPosition(OpenFile& file) {
  if (file.memory != nullptr) {
    const int64_t size = static_cast<int64_t>(file.memory->size());
    if (file.position >= size) return {nullptr, 0};
    return {file.memory->data() + file.position, static_cast<size_t>(size - file.position)};
  }
  int64_t offset = file.position - file.bufferStart;
  if (offset < 0 || offset >= static_cast<int64_t>(file.bufferLength)) {
    // Allocated once per file, no larger than the file: an end-of-file test then costs one read
    // call and no allocation, and opening many small files costs no large buffers.
    if (file.buffer.size() != file.bufferSize) file.buffer.resize(file.bufferSize);
    ssize_t got;
    do {
      got = pread(file.descriptor, file.buffer.data(), file.bufferSize, file.position);
    } while (got < 0 && errno == EINTR);
    file.bufferStart = file.position;
    file.bufferLength = got > 0 ? static_cast<size_t>(got) : 0;
    offset = 0;
  }
  return {file.buffer.data() + offset, file.bufferLength - static_cast<size_t>(offset)};
}

// The byte at the file's position, or -1 at end of file; does not move the position.
int peekByte(OpenFile& file) {
  const auto [bytes, count] = bytesAtPosition(file);
  return count == 0 ? -1 : static_cast<unsigned char>(bytes[0]);
}

void writeToMemory(OpenFile& file, const std::string& bytes) {
  std::string& memory = *file.memory;
  if (file.append) file.position = static_cast<int64_t>(memory.size());
  const size_t at = static_cast<size_t>(file.position);
  if (memory.size() < at + bytes.size()) memory.resize(at + bytes.size());
  memory.replace(at, bytes.size(), bytes);
  file.position += static_cast<int64_t>(bytes.size());
}

bool writeAll(OpenFile& file, const std::string& bytes) {
  if (file.memory != nullptr) {
    writeToMemory(file, bytes);
    return true;
  }
  if (file.append) {
    struct stat info {};
    if (fstat(file.descriptor, &info) == 0) file.position = info.st_size;
  }
  file.bufferLength = 0;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        pwrite(file.descriptor, bytes.data() + done, bytes.size() - done, file.position);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
    file.position += put;
  }
  return true;
}

bool isLineEnd(char c) { return c == kCarriageReturn || c == kLineFeed; }

}  // namespace

void forgetFileLookups() { codecs::forgetFileLookups(); }

int32_t openFileRead(const std::string& path) { return openNumbered(path, O_RDONLY, false); }

int32_t openFileReadWrite(const std::string& path) {
  return openNumbered(path, O_RDWR | O_CREAT, false);
}

int32_t openFileAppend(const std::string& path) {
  return openNumbered(path, O_RDWR | O_CREAT, true);
}

std::string readLine(int32_t number) {
  OpenFile* file = findFile(number);
  std::string line;
  if (file == nullptr) return line;
  // Whole runs of bytes up to the line's end are taken at once from what is at hand.
  for (;;) {
    const auto [bytes, count] = bytesAtPosition(*file);
    if (count == 0) return line;
    const char* end = std::find_if(bytes, bytes + count, isLineEnd);
    line.append(bytes, static_cast<size_t>(end - bytes));
    file->position += end - bytes;
    if (end != bytes + count) break;
  }
  const int c = peekByte(*file);
  ++file->position;
  if (c == kCarriageReturn && peekByte(*file) == kLineFeed) ++file->position;
  return line;
}

bool endOfFile(int32_t number) {
  OpenFile* file = findFile(number);
  return file == nullptr || peekByte(*file) < 0;
}

void writeLine(int32_t number, const std::string& text) {
  OpenFile* file = findFile(number);
  if (file == nullptr) return;
  writeAll(*file, text + kLineEnd);
}

void closeFile(int32_t number) {
  auto it = table().files.find(number);
  if (it == table().files.end()) return;
  if (it->second.descriptor >= 0) close(it->second.descriptor);
  table().files.erase(it);
}

bool readWholeFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  if (const std::string* memory = codecs::memoryFile(path)) {
    if (static_cast<int64_t>(memory->size()) > kMaxWholeFileBytes) return false;
    *bytes = *memory;
    return true;
  }
  struct stat info {};
  const int descriptor = codecs::openRegularFile(resolvePath(path), O_RDONLY, &info);
  if (descriptor < 0) return false;
  // The size is checked before anything is read; a file that grows meanwhile is cut at the limit.
  bool ok = info.st_size <= kMaxWholeFileBytes;
  if (ok) bytes->reserve(static_cast<size_t>(info.st_size));
  std::string chunk(ok ? kReadChunk : 0, '\0');
  while (ok) {
    const ssize_t got = read(descriptor, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    bytes->append(chunk, 0, static_cast<size_t>(got));
    if (static_cast<int64_t>(bytes->size()) > kMaxWholeFileBytes) ok = false;
  }
  close(descriptor);
  if (!ok) bytes->clear();
  return ok;
}

bool fileStamp(const std::string& path, FileStamp* stamp) {
  if (codecs::memoryFile(path) != nullptr) {
    *stamp = FileStamp{static_cast<int64_t>(codecs::memoryFile(path)->size()),
                       codecs::memoryFileVersion(path), 0};
    return true;
  }
  struct stat info {};
  if (!codecs::statRegularFile(resolvePath(path), &info)) return false;
  *stamp = FileStamp{static_cast<int64_t>(info.st_size), static_cast<int64_t>(info.st_mtim.tv_sec),
                     static_cast<int64_t>(info.st_mtim.tv_nsec)};
  return true;
}

int32_t examineFolder(const std::string& path) {
  // A folder holding files in memory is examined without a listing (it has no DIR).
  DIR* dir = nullptr;
  if (!codecs::memoryFolder(path)) {
    const std::string resolved = resolvePath(path);
    if (resolved.empty()) return 0;
    // opendir refuses anything but a folder without opening it for reading first.
    dir = opendir(resolved.c_str());
    if (dir == nullptr) return 0;
  }
  const int32_t number = common::takeHandle(table().folderNumbers);
  if (number == 0) {
    if (dir != nullptr) closedir(dir);
    return 0;
  }
  table().folders[number] = dir;
  return number;
}

void finishFolder(int32_t folder) {
  auto it = table().folders.find(folder);
  if (it == table().folders.end()) return;
  if (it->second != nullptr) closedir(it->second);
  table().folders.erase(it);
}

}  // namespace platform

namespace platform::common {

int32_t openFileCount() { return static_cast<int32_t>(table().files.size()); }

int32_t openFolderCount() { return static_cast<int32_t>(table().folders.size()); }

void closeAllFilesAndFolders() {
  while (!table().files.empty()) closeFile(table().files.begin()->first);
  while (!table().folders.empty()) finishFolder(table().folders.begin()->first);
}

}  // namespace platform::common
