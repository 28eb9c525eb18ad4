// checkGameFolder: the checks in order, and the findings sorted by file and line.
#include <algorithm>

#include "core/ENV.h"
#include "tools/check/lib/context.h"

namespace check {

Report checkGameFolder(const std::string& gameDir) {
  Context ctx;
  size_t end = gameDir.size();
  while (end > 1 && gameDir[end - 1] == '/') --end;
  ctx.root = end == 0 ? std::string(".") : gameDir.substr(0, end);
  if (!isFolder(ctx.root)) {
    ctx.report.unreadable = true;
    ctx.error("", 1, "not a folder that can be read");
    return ctx.report;
  }
  if (!checkConfiguration(&ctx)) {
    ctx.report.unreadable = true;
    ctx.error("CORE/ini.crc", 1,
              "cannot be read: this is not a game folder (the game stops at "
              "start with error 6)");
    return ctx.report;
  }
  checkMaps(&ctx);
  checkDefinitions(&ctx);
  checkMapsReached(&ctx);
  checkSpawnPools(&ctx);
  checkFont(&ctx);
  checkSounds(&ctx);
  engine = EngineState{};  // the checks borrowed the engine's readers; leave nothing behind
  std::stable_sort(ctx.report.findings.begin(), ctx.report.findings.end(),
                   [](const Finding& a, const Finding& b) {
                     return a.file != b.file ? a.file < b.file : a.line < b.line;
                   });
  return ctx.report;
}

}  // namespace check
