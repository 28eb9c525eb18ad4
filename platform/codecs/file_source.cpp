// Opening regular files without blocking, remembered failures, and files held in memory.
#include "platform/codecs/file_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <unordered_map>
#include <unordered_set>

namespace codecs {

namespace {

constexpr int kCreateMode = 0644;  // rw-r--r-- for files the engine creates

struct MemoryFile {
  std::string bytes;
  int64_t version = 0;
};

struct FileSources {
  std::unordered_set<std::string> failedOpens;  // paths whose open for reading failed
  int64_t generation = 1;
  std::unordered_map<std::string, MemoryFile> memory;
  int64_t memoryVersions = 0;
};

FileSources& sources() {
  static FileSources instance;
  return instance;
}

bool creates(int flags) { return (flags & O_CREAT) != 0; }

// Memory files are keyed with slashes, so the engine's backslash paths and resolved paths meet.
std::string memoryKey(const std::string& path) {
  std::string key = path;
  for (size_t at = key.find('\\'); at != std::string::npos; at = key.find('\\', at + 1)) {
    key[at] = '/';
  }
  return key;
}

}  // namespace

bool holdsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

bool statRegularFile(const std::string& path, struct stat* info) {
  if (path.empty() || holdsNul(path)) return false;
  return stat(path.c_str(), info) == 0 && S_ISREG(info->st_mode);
}

int openRegularFile(const std::string& path, int flags, struct stat* info) {
  if (path.empty() || holdsNul(path)) return -1;
  FileSources& s = sources();
  if (!creates(flags) && s.failedOpens.count(path) != 0) return -1;
  // Look before opening: opening a pipe or a device can block or have side effects.
  struct stat before {};
  const bool exists = stat(path.c_str(), &before) == 0;
  if ((exists && !S_ISREG(before.st_mode)) || (!exists && !creates(flags))) {
    if (!creates(flags)) s.failedOpens.insert(path);
    return -1;
  }
  // O_NONBLOCK covers a file swapped for a pipe between the look and the open; regular files
  // ignore it.
  const int descriptor = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, kCreateMode);
  if (descriptor < 0) {
    if (!creates(flags)) s.failedOpens.insert(path);
    return -1;
  }
  if (fstat(descriptor, info) != 0 || !S_ISREG(info->st_mode)) {
    close(descriptor);
    if (!creates(flags)) s.failedOpens.insert(path);
    return -1;
  }
  if (!exists) {
    // A new file changes its folder: what was remembered about it may be wrong now.
    forgetFileLookups();
  }
  return descriptor;
}

void forgetFileLookups() {
  FileSources& s = sources();
  s.failedOpens.clear();
  ++s.generation;
}

int64_t fileLookupGeneration() { return sources().generation; }

void setMemoryFile(const std::string& path, std::string bytes) {
  FileSources& s = sources();
  MemoryFile& file = s.memory[memoryKey(path)];
  file.bytes = std::move(bytes);
  file.version = ++s.memoryVersions;
}

std::string* memoryFile(const std::string& path) {
  FileSources& s = sources();
  if (s.memory.empty()) return nullptr;
  auto it =
      path.find('\\') == std::string::npos ? s.memory.find(path) : s.memory.find(memoryKey(path));
  return it == s.memory.end() ? nullptr : &it->second.bytes;
}

bool memoryFolder(const std::string& path) {
  FileSources& s = sources();
  if (s.memory.empty() || path.empty()) return false;
  std::string prefix = memoryKey(path);
  if (prefix.back() != '/') prefix += '/';
  for (const auto& [key, file] : s.memory) {
    if (key.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

int64_t memoryFileVersion(const std::string& path) {
  FileSources& s = sources();
  auto it = s.memory.find(memoryKey(path));
  return it == s.memory.end() ? 0 : it->second.version;
}

void clearMemoryFiles() { sources().memory.clear(); }

}  // namespace codecs
