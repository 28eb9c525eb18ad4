// The codec file: the file endings of images and sounds, in four-line records.
#include "core/ENV.h"
#include "core/systemcore.h"

namespace {

inline constexpr const char* kGfxCodecKey = "GFXCODEC";
inline constexpr const char* kSoundCodecKey = "SOUNDCODEC";
// Accepted without effect: "MUSICCODEC".

}  // namespace

void applyCodecKey(const std::string& key, const std::string& value) {
  if (key == kGfxCodecKey) {
    engine.GFXCODEC = value;
  } else if (key == kSoundCodecKey) {
    engine.SOUNDCODEC = value;
  }
}

void readCodecFile(const std::string& path) {
  const int32_t file = openRecordFile(path);
  if (file == 0) return;
  LineRecord record;
  while (readKeyValueRecord(file, kCodecRecordLines, kCodecValueLine, &record)) {
    applyCodecKey(record.key, record.value);
  }
  closeRecordFile(file);
}
