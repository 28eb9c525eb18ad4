// platform::resolvePath: backslashes to slashes, then a case-insensitive match per component.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

namespace {

constexpr char kSeparator = '/';
constexpr char kForeignSeparator = '\\';

bool pathExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return foldAscii(x) == foldAscii(y);
         });
}

// The entry of `folder` whose name equals `name` in ASCII case folding; of several, the smallest
// name byte by byte, so that the choice does not depend on the order the folder lists them in.
std::optional<std::string> findEntryIgnoringCase(const std::string& folder,
                                                 const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir)) {
    const std::string candidate = entry->d_name;
    if (!equalsIgnoringCase(candidate, name)) continue;
    if (!best || candidate < *best) best = candidate;
  }
  closedir(dir);
  return best;
}

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == kSeparator) return folder + name;
  return folder + kSeparator + name;
}

std::vector<std::string> splitComponents(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find(kSeparator, start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::string resolvePath(const std::string& path) {
  std::string slashed = path;
  std::replace(slashed.begin(), slashed.end(), kForeignSeparator, kSeparator);
  if (slashed.empty() || pathExists(slashed)) return slashed;

  const std::vector<std::string> parts = splitComponents(slashed);
  std::string current = slashed.front() == kSeparator ? std::string(1, kSeparator) : std::string();
  bool corrected = false;
  size_t index = 0;
  for (; index < parts.size(); ++index) {
    const std::string& part = parts[index];
    const std::string exact = joinPath(current, part);
    if (part == "." || part == ".." || pathExists(exact)) {
      current = exact;
      continue;
    }
    const std::optional<std::string> match = findEntryIgnoringCase(current, part);
    if (!match) break;
    current = joinPath(current, *match);
    corrected = true;
  }
  // Nothing matched differently: the caller gets its own path back, slashes converted.
  if (!corrected) return slashed;
  // The components from the first one that matches nothing stay as given, so that a file about to
  // be created lands in the folder the case-insensitive match found.
  for (; index < parts.size(); ++index) current = joinPath(current, parts[index]);
  if (slashed.back() == kSeparator && current.back() != kSeparator) current += kSeparator;
  return current;
}

}  // namespace platform
