// Fuzz target: path resolution of content names over a small folder tree of mixed-case names. The
// resolved path differs from the name only in case and separators, a NUL gives the empty path, and
// remembered listings give what a fresh look gives.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "tests/fuzz/fuzz_common.h"
#include "tests/support/game_folder.h"

namespace {

void fail(bool condition, const char* what) { check(condition, "path resolve", what); }

std::string setUp() {
  static const test_support::GameFolder folder;
  for (const char* file : {"Gfx/Wall.tga", "Gfx/wall.TGA", "Gfx/Sub Dir/File.dll", "MAPS/1/0",
                           "maps/2/24", "Core/ini.crc", "anim/Walker/LEFT/1.png"}) {
    folder.writeFile(file, std::string("x"));
  }
  return folder.root().string() + "/";
}

// ASCII-folded, backslashes as slashes, runs of slashes as one.
std::string normalForm(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '\\') c = '/';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = setUp();
  const std::string name = root + inputBytes(data, size);
  // Listings remembered from earlier runs; every so often compared with a fresh look.
  const std::string remembered = platform::resolvePath(name);
  fail(platform::resolvePath(name) == remembered, "the same name resolves alike");
  constexpr int kRunsBetweenFreshLooks = 32;
  static int runs = 0;
  std::string fresh = remembered;
  if (++runs % kRunsBetweenFreshLooks == 0) {
    platform::forgetFileLookups();
    fresh = platform::resolvePath(name);
    fail(fresh == remembered, "remembered look-up gives the fresh result");
  }
  if (name.find('\0') != std::string::npos) {
    fail(fresh.empty(), "a NUL gives the empty path");
    return 0;
  }
  fail(fresh.find('\\') == std::string::npos, "no backslash left");
  std::string slashed = name;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  if (fresh != slashed) fail(normalForm(fresh) == normalForm(name), "only case and separators");
  return 0;
}
