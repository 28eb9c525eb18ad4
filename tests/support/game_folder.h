// A temporary game folder for one test: made on construction, removed with everything in it on
// destruction. It holds the content folders the engine's paths point at (useContentFolders) and
// writes content files and media into them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/content_text.h"
#include "tools/media/media.h"

namespace test_support {

class GameFolder {
 public:
  // The folders below the root that useContentFolders points the engine at.
  static constexpr const char* kGfx = "gfx";
  static constexpr const char* kMaps = "maps";
  static constexpr const char* kAnim = "anim";
  static constexpr const char* kSound = "snd";
  static constexpr const char* kFont = "FONT";
  static constexpr const char* kWarnings = "warnings.txt";

  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Absolute path of `relative` below the root, with forward slashes.
  std::string path(const std::string& relative) const;

  // Points GFX, SIMCORE, ANIMSYSTEM, SOUNDPATH, FONT and WARNINGS at the folders below the root,
  // images ending .tga and sounds .wav.
  void useContentFolders() const;
  // Makes the root the working folder until the folder is destroyed (the engine's start-up reads
  // CORE/ from there).
  void enter();
  // Copies the tree at `source` into the root.
  void copyFrom(const std::filesystem::path& source) const;
  // Removes everything below the root (the root stays, and stays the working folder if it is).
  void clear() const;

  // ---- Files (relative to the root; folders are made as needed)
  void writeFile(const std::string& relative, const std::string& bytes) const;
  void writeFile(const std::string& relative, const media::Bytes& bytes) const;
  void writeLines(const std::string& relative, const std::vector<std::string>& lines) const;
  std::string readFile(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  void remove(const std::string& relative) const;

  // ---- Content, in the engine's own layout
  // CORE/ini.crc with the given keys and values.
  void writeConfiguration(const Pairs& pairs) const;
  // The definition of kind `kind` in the graphics folder, its keys named or from the engine's key
  // table.
  void writeDefinition(const std::string& kind, const Pairs& pairs) const;
  void writeKeyedDefinition(const std::string& kind, const KeyPairs& pairs) const;
  // Segment `segment` of map `map` in the map folder.
  void writeSegment(int32_t map, int32_t segment, const std::vector<MapTile>& tiles) const;
  // A bitmap font in `folder`: the character list list.txt holding `characters`, and for each of
  // them the image `glyph` under the name the engine gives its glyph file, with `ending`.
  void writeFont(const std::string& folder, const std::string& characters,
                 const media::Bytes& glyph, const std::string& ending) const;
  // `count` frames (1.tga ...) of `width` by `height` in each named set of frame container
  // `container`.
  void writeFrameSets(const std::string& container, const std::vector<std::string>& sets,
                      int32_t count, int32_t width, int32_t height) const;

  // ---- Media
  // An uncompressed 32-bit TGA of one opaque colour (0xRRGGBB).
  void writeTga(const std::string& relative, int32_t width, int32_t height,
                uint32_t colour = 0xFFFFFF) const;
  // A short silent 16-bit mono PCM WAV.
  void writeWav(const std::string& relative, uint32_t frames = 64, uint32_t rate = 22050) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;  // the working folder before enter(), when entered
};

// The bytes of a TGA file of one opaque colour (0xRRGGBB), as text.
std::string tgaText(int32_t width, int32_t height, uint32_t colour = 0xFFFFFF);
// Media bytes as text, for the file services that take text.
std::string asText(const media::Bytes& bytes);

}  // namespace test_support
