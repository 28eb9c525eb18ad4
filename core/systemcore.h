// System services: configuration, codec file, session log, warnings, errors and shutdown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/line_records.h"

// ---- Error codes (the slots of engine.errorTexts) ----
enum ErrorCode : int8_t {
  kErrorUnknown = 0,
  kErrorInitIo = 1,
  kErrorInit2dGfx = 2,  // the sprite layer cannot start
  kErrorInit3dGfx = 3,  // the quad-sprite layer cannot start
  kErrorInitUi = 4,
  kErrorInitSound = 5,
  kErrorInitInit = 6,  // ini.crc or the error-code file cannot be opened
  kErrorOpenDeveloperWindow = 7,
  kErrorOpenWorldScreen = 8,  // desktop too small, or the window or the screen cannot be opened
};

// Keys of the error-code file, indexed by the code they fill (codes 9 and 10 have no key).
inline constexpr const char* kErrorCodeKeys[] = {
    "#ERROR_UNKNOWN",           "#ERROR_INIT_IO",
    "#ERROR_INIT_2D_GFX",       "#ERROR_INIT_3D_GFX",
    "#ERROR_INIT_UI",           "#ERROR_INIT_SOUND",
    "#ERROR_INIT_INIT",         "#ERROR_OPEN_DEVELOPER_WINDOW",
    "#ERROR_OPEN_WORLD_SCREEN",
};

// Names of the two configuration files in engine.engineBasePath.
inline constexpr const char* kIniConfigName = "ini.crc";
inline constexpr const char* kUserConfigName = "user.crc";

// ---- Configuration ----

// Reads engineBasePath + "ini.crc" (fatalError 6 when it cannot be opened), then the codec file
// named by CODECS, then writes the session log to PATH. Called by main after initEngineState.
void readIniConfig();

// Reads engineBasePath + "user.crc" when it exists; its keys replace those of ini.crc. Neither the
// codec file nor the session log is touched again. Called by main after readIniConfig.
void readUserConfig();

// Reads the configuration file at `path` (an engine path) and applies its records in file order,
// as readIniConfig and readUserConfig do; false, changing nothing, when it cannot be opened.
bool readConfigFile(const std::string& path);

// Applies one configuration record: sets the field of `key` from `value` by the key's type. Keys
// that are not configuration keys, and the accepted keys without effect, change nothing.
void applyConfigKey(const std::string& key, const std::string& value);

// How a configuration key's value line is read, for content checks; kNotAKey for any other line.
enum class ConfigValueKind : uint8_t { kNotAKey, kText, kInteger, kByte, kReal, kNoEffect };
ConfigValueKind configValueKind(const std::string& key);
// Every configuration key, in the order the reader tests them.
std::vector<std::string> configKeyNames();

// Reads the codec file at `path` (four-line records) when it can be opened; otherwise GFXCODEC and
// SOUNDCODEC keep their values.
void readCodecFile(const std::string& path);

// Applies one codec record: GFXCODEC and SOUNDCODEC set their fields; every other key does nothing.
void applyCodecKey(const std::string& key, const std::string& value);

// ---- Reports ----

// Writes the ten lines of the session log (engine folders and codecs) over the start of the file
// at `path`, creating it when missing; what the old file held beyond them stays. When the file
// cannot be opened nothing is written, and standard error says so once (see reportUnwritable).
void writeSessionLog(const std::string& path);

// Appends one nine-line warning block with the current date and time and `text` to the file at
// WARNINGS, creating it when missing. When the file cannot be opened nothing is written, and
// standard error says so once (see reportUnwritable).
void writeWarning(const std::string& text);

// Names `path`, the file of `what` ("session log", "warnings file"), on standard error as one
// that could not be written, the first time it fails in this run; later failures say nothing.
// An empty path and a path ending in a separator (a folder, the warnings path's default) name no
// file and are not reported.
void reportUnwritable(const std::string& what, const std::string& path);

// The mask the warnings' date line is formatted with.
inline constexpr const char* kWarningDateMask = "%yyyy,%mm,%dd  TIME:%hh:%ii:%ss";

// Fills engine.errorTexts from the error-code file at SYSTEMTEXT (fatalError 6 when it cannot be
// opened). Called by main after readUserConfig.
void readErrorCodes();

// Shows the error box with errorTexts[code] (empty for a code outside 0..10), then the info box,
// then shutdown. Never returns.
[[noreturn]] void fatalError(int8_t code);

// Releases every platform layer and ends the process with exit code 0. Never returns.
[[noreturn]] void shutdown();
