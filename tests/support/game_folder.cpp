// The temporary game folder and its writers.
#include "tests/support/game_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/ENV.h"
#include "core/systemcore.h"
#include "text/FONT_ENGINE.h"

namespace test_support {

namespace {

// Definitions are plain CR LF text despite this ending: kind "tile" is written to gfx/tile.dll.
constexpr const char* kDefinitionEnding = ".dll";
constexpr const char* kCoreFolder = "CORE";

// mkdtemp creates the folder and overwrites the X's with a unique suffix in place, so `pattern`
// must be writable and holds the real path afterwards. Folders alive at the same time therefore
// never share a name.
std::filesystem::path makeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();  // no test can run without its folder
  return pattern;
}

}  // namespace

GameFolder::GameFolder() : root_(makeTemporaryFolder()) {}

// Leaves the root before deleting it, so the process does not stay in a removed folder. The
// error_code overloads report failures without throwing filesystem errors out of the destructor.
GameFolder::~GameFolder() {
  std::error_code ignored;
  if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(root_, ignored);
}

std::string GameFolder::path(const std::string& relative) const {
  return root_.string() + "/" + relative;
}

// Sets engine strings only; no folder is created until a writer puts a file in it. The four folder
// paths end in a slash, while FONT and WARNINGS do not.
void GameFolder::useContentFolders() const {
  engine.GFX = path(kGfx) + "/";
  engine.GFXCODEC = ".tga";
  engine.SIMCORE = path(kMaps) + "/";
  engine.ANIMSYSTEM = path(kAnim) + "/";
  engine.SOUNDPATH = path(kSound) + "/";
  engine.SOUNDCODEC = ".wav";
  engine.FONT = path(kFont);
  engine.WARNINGS = path(kWarnings);
}

void GameFolder::enter() {
  // Saved on the first call only: a second enter() would otherwise record the root itself, and the
  // destructor would return to the folder it is about to delete.
  if (previous_.empty()) previous_ = std::filesystem::current_path();
  std::filesystem::current_path(root_);
}

// Files already in the root are replaced when the source has the same relative path, and others
// stay. Failure throws, unlike in clear() and remove().
void GameFolder::copyFrom(const std::filesystem::path& source) const {
  std::filesystem::copy(
      source, root_,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void GameFolder::clear() const {
  std::error_code ignored;
  // Only the top level is walked, as remove_all takes each entry with its whole subtree.
  for (const auto& entry : std::filesystem::directory_iterator(root_, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

void GameFolder::writeFile(const std::string& relative, const std::string& bytes) const {
  // `relative` must not start with a slash: operator/ lets an absolute path replace the root,
  // whereas path() joins plain strings.
  const std::filesystem::path target = root_ / relative;
  // An ofstream creates no folders, so the parents must exist first.
  std::filesystem::create_directories(target.parent_path());
  // Binary mode keeps the CR LF pairs and media bytes unchanged, and trunc replaces earlier
  // content. The temporary stream closes at the end of the statement, so the file can be read back
  // at once.
  std::ofstream(target, std::ios::binary | std::ios::trunc) << bytes;
}

void GameFolder::writeFile(const std::string& relative, const media::Bytes& bytes) const {
  writeFile(relative, asText(bytes));
}

void GameFolder::writeLines(const std::string& relative,
                            const std::vector<std::string>& lines) const {
  writeFile(relative, crlfText(lines));
}

// A missing file reads as empty text, the same as an empty one; exists() tells them apart.
std::string GameFolder::readFile(const std::string& relative) const {
  std::ifstream in(root_ / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool GameFolder::exists(const std::string& relative) const {
  return std::filesystem::exists(root_ / relative);
}

// Takes a file or a whole folder; a path that does not exist is no error.
void GameFolder::remove(const std::string& relative) const {
  std::error_code ignored;
  std::filesystem::remove_all(root_ / relative, ignored);
}

void GameFolder::writeConfiguration(const Pairs& pairs) const {
  writeFile(std::string(kCoreFolder) + "/" + kIniConfigName, pairsText(pairs));
}

void GameFolder::writeDefinition(const std::string& kind, const Pairs& pairs) const {
  writeFile(std::string(kGfx) + "/" + kind + kDefinitionEnding, pairsText(pairs));
}

void GameFolder::writeKeyedDefinition(const std::string& kind, const KeyPairs& pairs) const {
  writeDefinition(kind, namedPairs(pairs));
}

// Map 3, segment 7 goes to maps/3/7, a file name without an ending.
void GameFolder::writeSegment(int32_t map, int32_t segment,
                              const std::vector<MapTile>& tiles) const {
  writeFile(std::string(kMaps) + "/" + std::to_string(map) + "/" + std::to_string(segment),
            segmentText(tiles));
}

void GameFolder::writeFont(const std::string& folder, const std::string& characters,
                           const media::Bytes& glyph, const std::string& ending) const {
  // The whole character list is one line, so "AB" gives a single-line list.txt and two glyph
  // files.
  writeLines(folder + "/list.txt", {characters});
  for (const char c : characters) {
    // The cast keeps codes in 0 to 255 where char is signed: byte 0xC4 is 196, not -60. A repeated
    // character just rewrites the same file.
    writeFile(folder + "/" + glyphFileName(static_cast<uint8_t>(c)) + ending, glyph);
  }
}

void GameFolder::writeFrameSets(const std::string& container, const std::vector<std::string>& sets,
                                int32_t count, int32_t width, int32_t height) const {
  for (const std::string& set : sets) {
    // Frame numbers start at 1, so two sets with a count of 3 give six files, 1.tga to 3.tga in
    // each set's folder. A count of 0 writes nothing.
    for (int32_t n = 1; n <= count; ++n) {
      writeTga(std::string(kAnim) + "/" + container + "/" + set + "/" + std::to_string(n) + ".tga",
               width, height);
    }
  }
}

void GameFolder::writeTga(const std::string& relative, int32_t width, int32_t height,
                          uint32_t colour) const {
  writeFile(relative, tgaText(width, height, colour));
}

void GameFolder::writeWav(const std::string& relative, uint32_t frames, uint32_t rate) const {
  writeFile(relative, media::silentWav(frames, rate));
}

std::string tgaText(int32_t width, int32_t height, uint32_t colour) {
  // The casts keep the low eight bits after each shift: 0xC08040 splits into red 0xC0, green 0x80
  // and blue 0x40.
  return asText(media::encodeTga(
      media::solidPicture(width, height, static_cast<uint8_t>(colour >> 16),
                          static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour))));
}

// Built from the iterator range, so zero bytes are kept and do not end the text.
std::string asText(const media::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace test_support
