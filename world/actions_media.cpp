// Releasing a killed tile's media: its own sound, its still quad sprite and its frame sets.
#include "content/IO.h"
#include "platform/quad.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "world/ACTIONS.h"
#include "world/action_rules.h"

using action_rules::tileAt;

namespace {

void freeFrameSets(WorldTile& t) {
  for (int32_t frame = 1; frame <= kMaxAnimFrames; ++frame) {
    for (int32_t set = 0; set < kFrameSetCount; ++set) {
      const FrameSetView view = frameSetView(t, static_cast<FrameSetId>(set));
      if (platform::quadValid(view.quads[frame])) platform::freeQuad(view.quads[frame]);
      if (platform::spriteValid(view.sprites[frame])) platform::freeSprite(view.sprites[frame]);
    }
  }
}

}  // namespace

void releaseTileMedia(int32_t tile) {
  WorldTile& t = tileAt(tile);
  if (platform::soundValid(t.worldFTileSoundID)) {
    platform::stopSound(t.worldFTileSoundID);
    platform::freeSound(t.worldFTileSoundID);
    t.worldFTileSoundReady = 0;
  }
  if (platform::quadValid(t.worldFTileQuadSprite)) platform::freeQuad(t.worldFTileQuadSprite);
  // A tile that never loaded frames has no frame sets to free.
  if (!t.animContainer.empty() && findTileFrameSets(t) != nullptr) freeFrameSets(t);
}
