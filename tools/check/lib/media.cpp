// Checks of the images and sounds the game loads: they decode, and pictures that must not use the
// transparent colour do not.
#include <string>

#include "core/ENV.h"
#include "platform/codecs/audio.h"
#include "platform/codecs/image.h"
#include "platform/files.h"
#include "tools/check/lib/context.h"

namespace check {

namespace {

// The transparent colour of every map: pure green.
constexpr uint8_t kKeyRed = 0;
constexpr uint8_t kKeyGreen = 255;
constexpr uint8_t kKeyBlue = 0;
constexpr const char* kPlingName = "PLING";
constexpr const char* kLevelSoundPrefix = "#L";

int32_t keyColourPixels(const codecs::Image& image) {
  int32_t count = 0;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    if (image.rgba[i] == kKeyRed && image.rgba[i + 1] == kKeyGreen &&
        image.rgba[i + 2] == kKeyBlue && image.rgba[i + 3] != 0) {
      ++count;
    }
  }
  return count;
}

// Error when the sound at `enginePath` is missing or does not decode; `what` names it.
void checkSound(Context* ctx, const std::string& enginePath, const std::string& what,
                const std::string& consequence) {
  const std::string resolved = resolveGamePath(*ctx, enginePath);
  const std::string shown = shownPath(*ctx, resolved);
  std::string bytes;
  if (!isRegularFile(resolved) || !platform::readWholeFile(resolved, &bytes)) {
    ctx->error(shown, 1, what + " is missing: " + consequence);
    return;
  }
  codecs::Sound sound;
  std::string why;
  if (!codecs::decodeSound(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &sound,
                           &why)) {
    ctx->error(shown, 1, what + " does not decode (" + why + "): " + consequence);
  }
}

}  // namespace

bool checkImage(Context* ctx, const std::string& resolved, bool forbidKeyColour,
                const std::string& why, int32_t* width, int32_t* height) {
  std::string error;
  const std::shared_ptr<const codecs::Image> image = codecs::loadImageCached(resolved, &error);
  const bool first = ctx->imagesChecked.insert(resolved).second;
  if (image == nullptr) {
    // The decoder names the file by its full path; findings show it relative to the game.
    const std::string shown = shownPath(*ctx, resolved);
    for (size_t at = error.find(resolved); at != std::string::npos; at = error.find(resolved)) {
      error.replace(at, resolved.size(), shown);
    }
    if (first) ctx->error(shown, 1, "the image does not decode: " + error);
    return false;
  }
  if (width != nullptr) *width = image->width;
  if (height != nullptr) *height = image->height;
  if (forbidKeyColour && first) {
    const int32_t keyed = keyColourPixels(*image);
    if (keyed > 0) {
      ctx->warning(shownPath(*ctx, resolved), 1,
                   std::to_string(keyed) + " pixel" + (keyed == 1 ? "" : "s") +
                       " of the transparent colour (pure green): " + why);
    }
  }
  return true;
}

void checkSounds(Context* ctx) {
  const Config& c = ctx->config;
  checkSound(ctx, c.SOUNDPATH + kPlingName + c.SOUNDCODEC, "the PLING sound",
             "kills make no sound");
  for (const auto& [map, tiles] : ctx->maps) {
    checkSound(ctx, c.SOUNDPATH + kLevelSoundPrefix + std::to_string(map) + c.SOUNDCODEC,
               "the level sound of map " + std::to_string(map),
               "the map plays no sound and writes a warning at every load");
  }
}

}  // namespace check
