// The session log: where this run found its folders and which file endings it uses.
#include "core/ENV.h"
#include "core/systemcore.h"
#include "platform/files.h"

void writeSessionLog(const std::string& path) {
  const int32_t file = platform::openFileReadWrite(path);
  if (file == 0) {
    reportUnwritable("session log", path);
    return;
  }
  // Written from the file's start over whatever it held; a longer old text keeps its tail.
  platform::writeLine(file, "ENGINE LOCAL BASE: " + engine.engineBasePath);
  platform::writeLine(file, " ");
  platform::writeLine(file, "QUORVEL SETTINGS FOR ACTUAL SESSION:");
  platform::writeLine(file, "SOUNDS LOCATED: " + engine.SOUNDPATH);
  platform::writeLine(file, "SOUND CODEC: " + engine.SOUNDCODEC);
  platform::writeLine(file, "2DGFX LOCATED: " + engine.GFX);
  platform::writeLine(file, "GFX CODEC: " + engine.GFXCODEC);
  platform::writeLine(file, "ANIMS LOCATED: " + engine.ANIMSYSTEM);
  platform::writeLine(file, "MAPS LOCATED: " + engine.SIMCORE);
  platform::writeLine(file, "ENGINE BASE: " + engine.engineBasePath);
  platform::closeFile(file);
}
