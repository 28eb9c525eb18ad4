// A small complete game folder written by the tests of the tools: one level with a player who
// fires bullets from a pool, an animated walker, a font and sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/game_folder.h"

namespace tools_test {

class MiniGame {
 public:
  // Writes the clean game into a fresh folder named `name` inside a temporary folder.
  explicit MiniGame(const std::string& name);

  const std::string& root() const { return root_; }
  std::string path(const std::string& relative) const { return root_ + "/" + relative; }

  void write(const std::string& relative, const std::string& bytes) const;
  // Lines joined with CR LF, as the engine's files are written.
  void writeLines(const std::string& relative, const std::vector<std::string>& lines) const;
  // A solid opaque picture as PNG, with an alpha channel when `withAlpha`.
  void writePng(const std::string& relative, int32_t width, int32_t height, uint8_t r, uint8_t g,
                uint8_t b, bool withAlpha = false) const;
  void writeWav(const std::string& relative) const;
  void remove(const std::string& relative) const;
  // The lines of a text file of the game.
  std::vector<std::string> lines(const std::string& relative) const;

  // The level's segment file and its lines: the player at (8, 8) and the walker at (40, 24), both
  // 16 x 16 design pixels, and one dormant bullet at (0, 0).
  static constexpr const char* kSegment = "MAPS/0/0";
  static std::vector<std::string> segmentLines();

 private:
  test_support::GameFolder base_;
  std::string name_;
  std::string root_;
};

}  // namespace tools_test
