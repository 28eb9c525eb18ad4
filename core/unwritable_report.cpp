// The one report of a session log or warnings file that could not be written.
#include <algorithm>

#include "core/ENV.h"
#include "core/systemcore.h"
#include "platform/system.h"

void reportUnwritable(const std::string& what, const std::string& path) {
  // An empty path, or one that names a folder (as the warnings path does by default), asks for no
  // file: its failure is the engine's rule, not a problem to report.
  if (path.empty() || path.back() == '\\' || path.back() == '/') return;
  std::vector<std::string>& reported = engine.unwritableReported;
  if (std::find(reported.begin(), reported.end(), path) != reported.end()) return;
  reported.push_back(path);
  platform::writeStandardError("QUORVEL: cannot write the " + what + " \"" + path +
                               "\"; the game goes on without it");
}
