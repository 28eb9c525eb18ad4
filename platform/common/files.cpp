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

#include "platform/common/file_table.h"
#include "platform/common/handles.h"

namespace platform {

namespace {

constexpr size_t kReadChunk = 64 * 1024;  // bytes read from the file system per refill
constexpr int kCreateMode = 0644;         // rw-r--r-- for files the engine creates
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kLineEnd[] = "\r\n";

// One open file: its descriptor, the position of the next read or write, and a window of bytes
// read ahead from `bufferStart` (dropped on every write, so reads always see what was written).
struct OpenFile {
  int descriptor = -1;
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

// Opens `path` (resolved) with `flags`; only regular files count, so a folder never opens.
int32_t openNumbered(const std::string& path, int flags, bool append) {
  const std::string resolved = resolvePath(path);
  if (resolved.empty()) return 0;
  const int descriptor = open(resolved.c_str(), flags | O_CLOEXEC, kCreateMode);
  if (descriptor < 0) return 0;
  struct stat info {};
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return 0;
  }
  const int32_t number = common::takeHandle(table().fileNumbers);
  if (number == 0) {
    close(descriptor);
    return 0;
  }
  OpenFile file;
  file.descriptor = descriptor;
  file.append = append;
  file.position = append ? static_cast<int64_t>(info.st_size) : 0;
  file.bufferSize = std::min(kReadChunk, static_cast<size_t>(info.st_size) + 1);
  table().files[number] = std::move(file);
  return number;
}

// Makes sure the byte at the file's position is in its buffer; false at end of file or on error.
bool bufferCurrentByte(OpenFile& file) {
  const int64_t offset = file.position - file.bufferStart;
  if (offset >= 0 && offset < static_cast<int64_t>(file.bufferLength)) return true;
  // Allocated once per file, no larger than the file: an end-of-file test then costs one read call
  // and no allocation, and opening many small files costs no large buffers.
  if (file.buffer.size() != file.bufferSize) file.buffer.resize(file.bufferSize);
  ssize_t got;
  do {
    got = pread(file.descriptor, file.buffer.data(), file.bufferSize, file.position);
  } while (got < 0 && errno == EINTR);
  file.bufferStart = file.position;
  file.bufferLength = got > 0 ? static_cast<size_t>(got) : 0;
  return got > 0;
}

// The byte at the file's position, or -1 at end of file; does not move the position.
int peekByte(OpenFile& file) {
  if (!bufferCurrentByte(file)) return -1;
  return static_cast<unsigned char>(file.buffer[file.position - file.bufferStart]);
}

bool writeAll(OpenFile& file, const std::string& bytes) {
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

}  // namespace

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
  for (;;) {
    const int c = peekByte(*file);
    if (c < 0) break;
    ++file->position;
    if (c == kLineFeed) break;
    if (c == kCarriageReturn) {
      if (peekByte(*file) == kLineFeed) ++file->position;
      break;
    }
    line += static_cast<char>(c);
  }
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
  close(it->second.descriptor);
  table().files.erase(it);
}

bool readWholeFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  const int32_t number = openFileRead(path);
  if (number == 0) return false;
  const int descriptor = findFile(number)->descriptor;
  std::string chunk(kReadChunk, '\0');
  bool ok = true;
  for (;;) {
    const ssize_t got = read(descriptor, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    bytes->append(chunk, 0, static_cast<size_t>(got));
  }
  closeFile(number);
  if (!ok) bytes->clear();
  return ok;
}

int32_t examineFolder(const std::string& path) {
  const std::string resolved = resolvePath(path);
  if (resolved.empty()) return 0;
  DIR* dir = opendir(resolved.c_str());
  if (dir == nullptr) return 0;
  const int32_t number = common::takeHandle(table().folderNumbers);
  if (number == 0) {
    closedir(dir);
    return 0;
  }
  table().folders[number] = dir;
  return number;
}

void finishFolder(int32_t folder) {
  auto it = table().folders.find(folder);
  if (it == table().folders.end()) return;
  closedir(it->second);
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
