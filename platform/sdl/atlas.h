// Atlas pages on SDL, and the picture (own texture or atlas entry) that sprites and quads hold.
//
// Decoded images are packed into shared textures so that quads of different images still draw in
// one batch: SDL's renderer merges consecutive draws only while the texture stays the same.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "platform/codecs/image.h"
#include "platform/common/handles.h"
#include "platform/sdl/atlas_packer.h"

namespace platform::sdl {

// A texture shared by a sprite and the quad sprites made from it; destroyed with its last holder.
using TexturePtr = std::shared_ptr<SDL_Texture>;

// One atlas texture and the packing of its area.
struct AtlasPage {
  SDL_Texture* texture = nullptr;
  ShelfPacker packer;
  int32_t entries = 0;  // live entries on this page
};

// One decoded image on a page, with a border of its own edge pixels around it; shared by every
// sprite of the same image and colour key, and by the quads made from them.
struct AtlasEntry {
  int32_t page = 0;
  PackedCell cell;  // the image and its border
  SDL_Rect image{0, 0, 0, 0};
  int32_t holders = 0;                          // sprites and quads that draw this entry
  std::shared_ptr<const codecs::Image> source;  // keeps the image (and so its address) alive
  bool keyed = false;
  uint32_t key = 0;  // 0xRRGGBB of the colour key when keyed
};

// What identifies an entry for sharing: the decoded image, whether it is keyed, and its key.
using AtlasKey = std::tuple<const codecs::Image*, bool, uint32_t>;

struct AtlasState {
  bool enabled = true;   // false: every image gets a texture of its own (for comparisons in tests)
  int32_t pageSide = 0;  // side of every page; chosen when the first page is made
  std::map<int32_t, AtlasPage> pages;  // oldest first: new images fill older pages first
  common::HandleSequence pageNumbers;
  std::unordered_map<int32_t, AtlasEntry> entries;
  common::HandleSequence entryNumbers;
  std::map<AtlasKey, int32_t> byImage;  // live entries by what they show
  // The texture of the last page that emptied, kept for the next page: a map switch empties every
  // page and fills new ones at once, and making a page's texture costs tens of milliseconds.
  SDL_Texture* spare = nullptr;
};

// The picture a sprite or quad draws: a texture of its own, or an atlas entry.
struct Picture {
  TexturePtr own;
  int32_t entry = 0;
};

// The live entry showing `source` (keyed with `key` when `keyed`) with one more holder; 0 when no
// entry shows it yet.
int32_t shareAtlasImage(const std::shared_ptr<const codecs::Image>& source, bool keyed,
                        uint32_t key);

// The entry showing `source` (keyed with `key` when `keyed`, packed 0xRRGGBB) with one more
// holder, made and uploaded from `pixels` when there is none yet. 0 when the image does not suit a
// page (too large), atlases are off, or no page can take it.
int32_t holdAtlasImage(const std::shared_ptr<const codecs::Image>& source, bool keyed, uint32_t key,
                       const uint8_t* pixels);

// A second holder of the same picture (createQuad): own textures are shared, entries counted.
Picture sharePicture(const Picture& picture);

// Lets go of the picture; an entry without holders gives its space back, and an empty page goes.
void dropPicture(Picture& picture);

// The texture the picture draws from and the image's rectangle on it in texture coordinates
// (0..1); nullptr for an empty picture.
SDL_Texture* pictureTexture(const Picture& picture, SDL_FRect* coords);

// Destroys every page and forgets every entry (before the renderer goes).
void releaseAtlas();

}  // namespace platform::sdl
