// The content checker: reads a game folder as the engine does and reports what would go wrong.
//
// Every finding names a file (relative to the game folder) and a line, so that an editor can jump
// to it. Errors are mistakes the game would act on wrongly or silently ignore; warnings are things
// that work but are probably not what the author meant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace check {

enum class Severity : uint8_t { kWarning, kError };

struct Finding {
  std::string file;  // relative to the game folder, with "/" separators; "" is the folder itself
  int32_t line = 1;  // 1-based; whole-file findings (images, sounds, folders) say 1
  Severity severity = Severity::kError;
  std::string message;
};

struct Report {
  bool unreadable = false;  // the folder, or its CORE/ini.crc, could not be read: nothing checked
  std::vector<Finding> findings;
};

// Checks the game folder `gameDir` (the folder the game runs in, holding CORE/ini.crc): the
// configuration, the codec and error-code files, every map the configuration reaches or the map
// folder holds, the definitions, images, frame sets, sounds and the font they use. Uses the
// headless platform's files and the engine's readers; changes nothing in the folder.
Report checkGameFolder(const std::string& gameDir);

// "FILE:LINE: error: MESSAGE" (or "warning:"), a relative FILE prefixed with `gameDir` + "/".
std::string formatFinding(const std::string& gameDir, const Finding& finding);

int32_t countOf(const Report& report, Severity severity);

// "quorvel-check: N errors, M warnings" (or "folder cannot be read").
std::string summaryLine(const Report& report);

// 2 when the folder could not be read, 1 with errors (or warnings when `warningsAsErrors`), else 0.
int exitStatus(const Report& report, bool warningsAsErrors);

// The name among `names` closest to `word` (edit distance, letter case counting half), or "" when
// none is close enough to be a likely misspelling.
std::string nearestName(const std::string& word, const std::vector<std::string>& names);

}  // namespace check
