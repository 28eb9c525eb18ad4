// Atlas pages on SDL: decoded images packed into shared textures, entries counted by holder.
#include "platform/sdl/atlas.h"

#include <algorithm>
#include <vector>

#include "platform/sdl/sdl_state.h"

namespace platform::sdl {

namespace {

// Side of a page unless the renderer's textures must be smaller.
constexpr int32_t kPageSide = 4096;
// Larger images keep a texture of their own: they are drawn a few times a frame at most, and would
// take a page's height for themselves.
constexpr int32_t kMaxAtlasImageSide = 1024;
// Edge pixels repeated around each image, so that bilinear filtering at the image's edge reads the
// image's own pixels, exactly as clamping at the edge of a texture of its own does.
constexpr int32_t kBorder = 2;
constexpr int32_t kBytesPerPixel = 4;

int32_t choosePageSide() {
  SDL_RendererInfo info;
  int32_t side = kPageSide;
  if (SDL_GetRendererInfo(sdlState.renderer, &info) == 0) {
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
  }
  return side;
}

int64_t pageBytes() {
  return int64_t{sdlState.atlas.pageSide} * sdlState.atlas.pageSide * kBytesPerPixel;
}

// Number of a new, empty page; 0 when the texture cannot be made.
int32_t addPage() {
  AtlasState& atlas = sdlState.atlas;
  const int32_t number = common::takeHandle(atlas.pageNumbers);
  if (number == 0) {
    return 0;
  }
  // Only the packed cells of a page are ever drawn, so the spare's old pixels do no harm.
  SDL_Texture* texture = atlas.spare;
  atlas.spare = nullptr;
  if (texture == nullptr) {
    texture = SDL_CreateTexture(sdlState.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                atlas.pageSide, atlas.pageSide);
    if (texture == nullptr) {
      return 0;
    }
    sdlState.textureBytes += pageBytes();
  }
  AtlasPage& page = atlas.pages[number];
  page.texture = texture;
  page.packer = makeShelfPacker(atlas.pageSide);
  return number;
}

void removePage(int32_t number) {
  AtlasState& atlas = sdlState.atlas;
  const auto found = atlas.pages.find(number);
  if (found == atlas.pages.end()) {
    return;
  }
  flushQuads();  // quads of this page may still wait in the batch
  if (atlas.spare == nullptr) {
    atlas.spare = found->second.texture;
  } else {
    SDL_DestroyTexture(found->second.texture);
    sdlState.textureBytes -= pageBytes();
  }
  atlas.pages.erase(found);
}

// Packs a cell of `width` by `height` on the first page with room, or on a new page. The page's
// number, 0 when no page can take it.
int32_t packOnSomePage(int32_t width, int32_t height, PackedCell* cell) {
  for (auto& [number, page] : sdlState.atlas.pages) {
    if (packCell(page.packer, width, height, cell)) {
      return number;
    }
  }
  const int32_t number = addPage();
  if (number == 0) {
    return 0;
  }
  if (!packCell(sdlState.atlas.pages[number].packer, width, height, cell)) {
    removePage(number);
    return 0;
  }
  return number;
}

// The image's pixels with its edge pixels repeated kBorder times on every side.
std::vector<uint8_t> borderedPixels(const uint8_t* pixels, int32_t width, int32_t height) {
  const int32_t outWidth = width + 2 * kBorder;
  const int32_t outHeight = height + 2 * kBorder;
  std::vector<uint8_t> out(static_cast<size_t>(outWidth) * outHeight * kBytesPerPixel);
  for (int32_t y = 0; y < outHeight; ++y) {
    const int32_t sourceY = std::clamp(y - kBorder, 0, height - 1);
    const uint8_t* sourceRow = pixels + static_cast<size_t>(sourceY) * width * kBytesPerPixel;
    uint8_t* row = out.data() + static_cast<size_t>(y) * outWidth * kBytesPerPixel;
    for (int32_t x = 0; x < outWidth; ++x) {
      const int32_t sourceX = std::clamp(x - kBorder, 0, width - 1);
      std::copy_n(sourceRow + static_cast<size_t>(sourceX) * kBytesPerPixel, kBytesPerPixel,
                  row + static_cast<size_t>(x) * kBytesPerPixel);
    }
  }
  return out;
}

bool uploadCell(SDL_Texture* texture, const PackedCell& cell, const uint8_t* pixels, int32_t width,
                int32_t height) {
  const std::vector<uint8_t> bordered = borderedPixels(pixels, width, height);
  const SDL_Rect rect{cell.x, cell.y, cell.width, cell.height};
  flushQuads();  // quads already displayed from the page show what it held before
  return SDL_UpdateTexture(texture, &rect, bordered.data(), cell.width * kBytesPerPixel) == 0;
}

void releaseEntry(int32_t number) {
  AtlasState& atlas = sdlState.atlas;
  const auto found = atlas.entries.find(number);
  if (found == atlas.entries.end()) {
    return;
  }
  AtlasEntry& entry = found->second;
  if (--entry.holders > 0) {
    return;
  }
  atlas.byImage.erase(AtlasKey{entry.source.get(), entry.keyed, entry.key});
  const int32_t pageNumber = entry.page;
  const PackedCell cell = entry.cell;
  atlas.entries.erase(found);
  const auto page = atlas.pages.find(pageNumber);
  if (page == atlas.pages.end()) {
    return;
  }
  releaseCell(page->second.packer, cell);
  if (--page->second.entries == 0) {
    removePage(pageNumber);
  }
}

}  // namespace

int32_t shareAtlasImage(const std::shared_ptr<const codecs::Image>& source, bool keyed,
                        uint32_t key) {
  AtlasState& atlas = sdlState.atlas;
  const auto shared = atlas.byImage.find(AtlasKey{source.get(), keyed, keyed ? key : 0});
  if (!atlas.enabled || shared == atlas.byImage.end()) {
    return 0;
  }
  ++atlas.entries[shared->second].holders;
  return shared->second;
}

int32_t holdAtlasImage(const std::shared_ptr<const codecs::Image>& source, bool keyed, uint32_t key,
                       const uint8_t* pixels) {
  AtlasState& atlas = sdlState.atlas;
  if (!atlas.enabled || sdlState.renderer == nullptr || source == nullptr) {
    return 0;
  }
  const int32_t shared = shareAtlasImage(source, keyed, key);
  if (shared != 0) {
    return shared;
  }
  const AtlasKey identity{source.get(), keyed, keyed ? key : 0};
  if (atlas.pageSide == 0) {
    atlas.pageSide = choosePageSide();
  }
  const int32_t width = source->width;
  const int32_t height = source->height;
  const int32_t largest = std::min(kMaxAtlasImageSide, atlas.pageSide - 2 * kBorder);
  if (width <= 0 || height <= 0 || width > largest || height > largest) {
    return 0;
  }
  PackedCell cell;
  const int32_t pageNumber = packOnSomePage(width + 2 * kBorder, height + 2 * kBorder, &cell);
  if (pageNumber == 0) {
    return 0;
  }
  AtlasPage& page = atlas.pages[pageNumber];
  const int32_t number = common::takeHandle(atlas.entryNumbers);
  if (number == 0 || !uploadCell(page.texture, cell, pixels, width, height)) {
    releaseCell(page.packer, cell);
    if (page.entries == 0) {
      removePage(pageNumber);
    }
    return 0;
  }
  ++page.entries;
  AtlasEntry& entry = atlas.entries[number];
  entry.page = pageNumber;
  entry.cell = cell;
  entry.image = SDL_Rect{cell.x + kBorder, cell.y + kBorder, width, height};
  entry.holders = 1;
  entry.source = source;
  entry.keyed = std::get<1>(identity);
  entry.key = std::get<2>(identity);
  atlas.byImage[identity] = number;
  return number;
}

Picture sharePicture(const Picture& picture) {
  if (picture.entry != 0) {
    ++sdlState.atlas.entries[picture.entry].holders;
  }
  return picture;
}

void dropPicture(Picture& picture) {
  if (picture.entry != 0) {
    releaseEntry(picture.entry);
    picture.entry = 0;
  }
  picture.own.reset();
}

SDL_Texture* pictureTexture(const Picture& picture, SDL_FRect* coords) {
  *coords = SDL_FRect{0.0f, 0.0f, 1.0f, 1.0f};
  if (picture.entry == 0) {
    return picture.own.get();
  }
  const AtlasState& atlas = sdlState.atlas;
  const auto entry = atlas.entries.find(picture.entry);
  if (entry == atlas.entries.end()) {
    return nullptr;
  }
  const auto page = atlas.pages.find(entry->second.page);
  if (page == atlas.pages.end()) {
    return nullptr;
  }
  const auto side = static_cast<float>(atlas.pageSide);
  const SDL_Rect& image = entry->second.image;
  *coords = SDL_FRect{static_cast<float>(image.x) / side, static_cast<float>(image.y) / side,
                      static_cast<float>(image.w) / side, static_cast<float>(image.h) / side};
  return page->second.texture;
}

void releaseAtlas() {
  flushQuads();
  AtlasState& atlas = sdlState.atlas;
  for (auto& [number, page] : atlas.pages) {
    SDL_DestroyTexture(page.texture);
    sdlState.textureBytes -= pageBytes();
  }
  atlas.pages.clear();
  if (atlas.spare != nullptr) {
    SDL_DestroyTexture(atlas.spare);
    sdlState.textureBytes -= pageBytes();
    atlas.spare = nullptr;
  }
  atlas.entries.clear();
  atlas.byImage.clear();
  // A later screen may come with another renderer and its own limits.
  atlas.pageSide = 0;
}

}  // namespace platform::sdl
