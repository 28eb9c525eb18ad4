// platform::resolvePath: backslashes to slashes, then a case-insensitive match per component.
//
// Until the remembered look-ups are forgotten (each map switch), a folder is listed once and a
// path that needed the case-insensitive match is resolved once.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/codecs/file_source.h"
#include "platform/common/file_table.h"
#include "platform/files.h"

namespace platform {

namespace {

constexpr char kSeparator = '/';
constexpr char kForeignSeparator = '\\';

// A folder's entries by their ASCII-folded name: of several names that fold alike, the smallest
// byte by byte, so that the choice does not depend on the order the folder lists them in.
using FoldedListing = std::unordered_map<std::string, std::string>;

struct ResolveCache {
  int64_t generation = 0;
  std::unordered_map<std::string, std::optional<FoldedListing>> listings;  // by folder
  std::unordered_map<std::string, std::string> resolved;                   // slashed path -> result
  int64_t folderReads = 0;
};

ResolveCache& resolveCache() {
  static ResolveCache cache;
  if (cache.generation != codecs::fileLookupGeneration()) {
    cache.generation = codecs::fileLookupGeneration();
    cache.listings.clear();
    cache.resolved.clear();
  }
  return cache;
}

bool pathExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string foldName(const std::string& name) {
  std::string folded = name;
  std::transform(folded.begin(), folded.end(), folded.begin(), foldAscii);
  return folded;
}

std::optional<FoldedListing> readListing(const std::string& folder) {
  ++resolveCache().folderReads;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  FoldedListing listing;
  while (const dirent* entry = readdir(dir)) {
    const std::string candidate = entry->d_name;
    const auto [it, inserted] = listing.try_emplace(foldName(candidate), candidate);
    if (!inserted && candidate < it->second) it->second = candidate;
  }
  closedir(dir);
  return listing;
}

// The entry of `folder` whose name equals `name` in ASCII case folding.
std::optional<std::string> findEntryIgnoringCase(const std::string& folder,
                                                 const std::string& name) {
  ResolveCache& cache = resolveCache();
  auto it = cache.listings.find(folder);
  if (it == cache.listings.end()) it = cache.listings.emplace(folder, readListing(folder)).first;
  if (!it->second) return std::nullopt;
  const auto match = it->second->find(foldName(name));
  if (match == it->second->end()) return std::nullopt;
  return match->second;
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

// The case-insensitive match of a slashed path that does not exist as written.
std::string resolveIgnoringCase(const std::string& slashed) {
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

}  // namespace

std::string resolvePath(const std::string& path) {
  if (codecs::holdsNul(path)) return std::string();
  std::string slashed = path;
  for (size_t at = slashed.find(kForeignSeparator); at != std::string::npos;
       at = slashed.find(kForeignSeparator, at + 1)) {
    slashed[at] = kSeparator;
  }
  if (slashed.empty() || codecs::memoryFile(slashed) != nullptr) return slashed;
  ResolveCache& cache = resolveCache();
  const auto known = cache.resolved.find(slashed);
  if (known != cache.resolved.end()) return known->second;
  if (pathExists(slashed)) return slashed;
  std::string result = resolveIgnoringCase(slashed);
  resolveCache().resolved.emplace(std::move(slashed), result);
  return result;
}

}  // namespace platform

namespace platform::common {

int64_t folderReadCount() { return resolveCache().folderReads; }

}  // namespace platform::common
