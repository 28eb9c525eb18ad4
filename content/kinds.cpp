// Tile kinds: name lookup.
#include "content/kinds.h"

#include <array>
#include <string_view>

namespace {

// The names with their lengths, so that most names are told apart by their length alone.
constexpr std::array<std::string_view, kKindCount> kindNameViews() {
  std::array<std::string_view, kKindCount> views{};
  for (int32_t code = 0; code < kKindCount; ++code) views[code] = kTileKindNames[code];
  return views;
}
constexpr std::array<std::string_view, kKindCount> kKindNameViews = kindNameViews();

}  // namespace

TileKind tileKindFromName(const std::string& name) {
  const std::string_view text = name;
  for (int32_t code = kKindOther + 1; code < kKindCount; ++code) {
    if (text == kKindNameViews[code]) return static_cast<TileKind>(code);
  }
  return kKindOther;
}
