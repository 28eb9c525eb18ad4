// The game's application icon: the guard's standing frame, drawn at each usual icon size.
#include <string>

#include "contentgen.h"

namespace contentgen {

namespace {

struct IconLayer {
  const char* grid;
  int x;
  int y;
};

// The same picture as the player's still image, on a transparent ground.
constexpr IconLayer kIconLayers[] = {{"player_front", 0, 0}, {"legs_front_stand", 0, 13}};
constexpr int kIconBase = 16;  // pixels of the source picture per side
// The freedesktop hicolor sizes that are whole multiples of the source picture.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace

void writeIcons(Sources* src, const std::string& iconDir, const std::string& iconName) {
  Canvas icon = makeCanvas(kIconBase, kIconBase, kTransparentIndex);
  for (const IconLayer& layer : kIconLayers) {
    auto it = src->grids.find(layer.grid);
    if (it == src->grids.end()) {
      src->errors.push_back(std::string("icon: no grid named ") + layer.grid);
      return;
    }
    blitCanvas(&icon, it->second, layer.x, layer.y);
  }
  for (int size : kIconSizes) {
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    const std::string path = iconDir + "/hicolor/" + dim + "/apps/" + iconName + ".png";
    if (!writeIndexedPng(path, scaleCanvas(icon, size / kIconBase), src->palette, true)) {
      src->errors.push_back("icon: cannot write " + path);
    }
  }
}

}  // namespace contentgen
