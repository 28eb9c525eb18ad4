// renderPreview: the engine started in the game folder on the headless backend for one pass.
#include "tools/preview/lib/preview.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "core/ENV.h"
#include "core/basevars.h"
#include "core/line_records.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/systemcore.h"
#include "platform/files.h"
#include "platform/headless/control.h"
#include "platform/input.h"
#include "platform/system.h"
#include "text/FONT_ENGINE.h"
#include "tools/preview/lib/whole_map.h"

namespace preview {

namespace {

// The smallest desktop the engine opens a screen on.
constexpr int32_t kMinWidth = 320;
constexpr int32_t kMinHeight = 240;
// FULLSCREEN from this value on means full screen; a fraction below it a window of that share.
constexpr float kFullscreenFrom = 1.0f;

// Enters a folder for the length of one preview and returns to the old one after.
class FolderVisit {
 public:
  explicit FolderVisit(const std::string& folder) {
    char old[PATH_MAX];
    if (getcwd(old, sizeof old) != nullptr) old_ = old;
    entered_ = !old_.empty() && chdir(folder.c_str()) == 0;
  }
  ~FolderVisit() {
    if (entered_ && chdir(old_.c_str()) != 0) old_.clear();
  }
  bool entered() const { return entered_; }

 private:
  std::string old_;
  bool entered_ = false;
};

// ini.crc, the codec file and user.crc as start-up reads them; unlike the game, no session log is
// written. False when ini.crc cannot be read.
bool readConfiguration() {
  if (!readConfigFile(engine.engineBasePath + kIniConfigName)) return false;
  readCodecFile(engine.CODECS);
  readUserConfig();
  return true;
}

// Opens the screen at exactly width x height: the desktop gets that size and a windowed share of
// it becomes a window of the whole desktop, so texts are drawn as in the game's own mode.
bool openPreviewScreen(int32_t width, int32_t height) {
  headless::setDesktops({{width, height}});
  readDesktopSize();
  if (engine.FULLSCREEN > 0.0f && engine.FULLSCREEN < kFullscreenFrom) engine.FULLSCREEN = 0.0f;
  initPlatform();
  openScreen();
  return engine.screenOpen != 0;
}

}  // namespace

Result renderPreview(const std::string& gameDir, const Options& options) {
  Result result;
  FolderVisit visit(gameDir);
  if (!visit.entered()) {
    result.error = "cannot enter the game folder " + gameDir;
    return result;
  }
  headless::resetHeadless();
  platform::registerDecoders();
  initEngineState();
  if (!readConfiguration()) {
    result.error = gameDir + "/CORE/ini.crc cannot be read: not a game folder";
    return result;
  }
  const int32_t designW = roundToInt(engine.SOURCEWIDTH);
  const int32_t designH = roundToInt(engine.SOURCEHEIGHT);
  // The whole map is laid out on a screen of the design size (or the smallest whole multiple of
  // it the engine opens), where tiles keep their proportions.
  int32_t width = options.width > 0 ? options.width : designW;
  int32_t height = options.height > 0 ? options.height : designH;
  if (options.whole) {
    const int32_t times = std::max({1, (kMinWidth + designW - 1) / std::max(designW, 1),
                                    (kMinHeight + designH - 1) / std::max(designH, 1)});
    width = designW * times;
    height = designH * times;
  }
  if (width < kMinWidth || height < kMinHeight) {
    result.error = "the screen must be at least 320x240 (asked " + std::to_string(width) + "x" +
                   std::to_string(height) + ")";
    return result;
  }
  if (engine.FULLSCREEN < 0.0f) {
    result.error = "FULLSCREEN below 0 opens no screen";
    return result;
  }
  if (!openPreviewScreen(width, height)) {
    result.error = "the screen could not be opened";
    return result;
  }
  loadStartSound();
  initFonts();
  const int32_t folder = platform::examineFolder(engine.SIMCORE + std::to_string(options.map));
  if (folder == 0) {
    result.error = "map " + std::to_string(options.map) + " does not exist (no folder " +
                   engine.SIMCORE + std::to_string(options.map) + ")";
    return result;
  }
  platform::finishFolder(folder);
  engine.nextMap = options.map;
  platform::examineKeyboard();
  headless::clearLog();
  runMainLoopPass();
  result.picture = options.whole ? renderWholeMap(options) : renderLoggedScreen(width, height);
  result.ok = true;
  return result;
}

}  // namespace preview
