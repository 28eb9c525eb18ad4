// The engine state: the one engine-wide record of settings and run-time variables, with defaults.
//
// Every field starts at the value written beside it when initEngineState runs (once, first thing in
// main). Fields named in upper case are set one-to-one by the configuration key of that name when
// readIniConfig and readUserConfig run; the others are set by the step named in their comment.
// A field added by another module starts at 0, 0.0 or "" unless its comment says otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/world_tile.h"
#include "text/font_glyph.h"

// Number of error texts, one per error code 0..10.
constexpr int32_t kErrorTextCount = 11;
// Number of font glyph records, one per character code 0..255.
constexpr int32_t kFontGlyphCount = 256;
// Number of world tile records that exist before any map is loaded (tile 0 and the spare record).
constexpr int32_t kInitialTileCount = 2;
// Upper bound of MATRIXSIZE.
constexpr int32_t kMatrixSizeMax = 128;
// currentMap while no map is loaded.
constexpr int32_t kNoMap = -1000;
// levelSound while the map has no level sound.
constexpr int32_t kNoLevelSound = -1;
// Tick count of the first one-second mark of the frame rate count.
constexpr int32_t kFirstRateTick = 1000;
// inputDevice before any player's tile chose one.
constexpr int8_t kNoInputDevice = -1;
// inputDevice once a player's tile read the keyboard or the joystick.
constexpr int8_t kInputKeyboard = 0;
constexpr int8_t kInputJoystick = 1;
// VERSION when no configuration file sets it.
inline constexpr const char* kVersionMissing = "VERSION INFO MISSING";

struct EngineState {
  // ---- Configuration (set by readIniConfig, then readUserConfig; the codec file sets the two
  // ---- codec fields). Defaults hold when no configuration file sets the key.
  std::string SYSTEMTEXT;   // path of the error-code file, used as written
  float areaHeight = 0.0f;  // GRIDSIZE as a real; shown by the debug overlay
  float areaWidth = 0.0f;   // GRIDSIZE as a real; shown by the debug overlay
  int32_t MATRIXSIZE = 0;   // areas per side; never above matrixSizeMax, no lower bound
  int32_t matrixSizeMax = kMatrixSizeMax;  // upper bound of MATRIXSIZE; never changes
  float MATRIX_OFFSET_X = 0.0f;  // view offset in pixels added by the mirrors and the overlay;
  float MATRIX_OFFSET_Y = 0.0f;  //   set by the map loader, moved by the arrow keys (USRSCROLL)
  int32_t SCRSWITCHMS = 0;       // milliseconds between automatic title-screen switches
  int8_t BLOOM = 0;              // non-zero enables the bloom pass
  std::string CODECS;            // path of the codec file (only the ini.crc value is used)
  std::string GFX;               // folder of tile definition files and tile images
  std::string SIMCORE;           // folder of the map segments
  std::string FONTFUNDAMENT;     // path of the font's character-list file
  std::string FONT;              // folder of the font's glyph images
  float SOURCEWIDTH = 1.0f;      // design resolution in pixels: the size the content was made for
  float SOURCEHEIGHT = 1.0f;
  std::string ANIMSYSTEM;                 // folder of the animation sets
  int32_t MAXANIMFRAMES = 1;              // frames per animation set
  std::string SOUNDPATH;                  // folder of all sounds
  std::string FILELOADMUSIC;              // name the debug overlay shows as the level load sound
  std::string WARNINGS;                   // path of the warnings file; starts as engineBasePath
  int8_t USRSCROLL = 0;                   // non-zero lets the arrow keys move the view offset
  std::string VERSION = kVersionMissing;  // version text of the window title and title screen
  int8_t DYNAMICSCROLL = 0;               // non-zero enables the dynamic scroll step
  int8_t PIP = 0;                         // non-zero enables the picture-in-picture copy
  int8_t APPSMOOTH = 0;                   // non-zero enables the smoothing pass
  int8_t multitaskDelay = 0;       // ms slept after each frame; from MULTITASK, 0 by the delay key,
                                   //   restored to multitaskConfigured by every map switch
  int8_t multitaskConfigured = 0;  // the configured MULTITASK value (0..127)
  std::string PATH;                // path of the session log, used as written
  int32_t MAXPLAYERS = 0;          // number of players of a map
  float FULLSCREEN = 0.0f;         // screen mode; openScreen sets a fraction below 1.0 to 0.0
  int8_t TEXTSMOOTH = 0;           // 0 makes the frame draw the screen texts a second time
  std::string GFXCODEC;            // appended directly to every image name (carries its own dot)
  std::string SOUNDCODEC;          // appended directly to every sound name

  // ---- Paths (computed once by initEngineState) ----
  std::string engineBasePath;  // current directory + separator + "\CORE\" (separator twice)

  // ---- Screen and window (initEngineState queries the desktop; openScreen sets the rest) ----
  float screenWidth = 0.0f;       // screen size in pixels: desktop 0 at start, final after
  float screenHeight = 0.0f;      //   openScreen; never changes afterwards
  float scalerX = 1.0f;           // screenWidth / SOURCEWIDTH; recomputed by font and scaling
  float scalerY = 1.0f;           // screenHeight / SOURCEHEIGHT
  float sourceAspect = 1.0f;      // SOURCEWIDTH / SOURCEHEIGHT; computed by the scaling step
  float screenAspect = 1.0f;      // screenWidth / screenHeight
  float letterboxOffsetY = 1.0f;  // vertical margin of the picture when the aspects differ
  float windowX = 0.0f;           // desktop position of the window's top-left corner (windowed);
  float windowY = 0.0f;           //   updated by the window drag
  int32_t gameWindow = 0;         // number of the window openScreen opened; 0 when none
  int32_t screenOpen = 0;         // non-zero once openScreen opened the screen
  int8_t joystickPresent = 0;     // 1 while a joystick is attached (initPlatform, then each pass)

  // ---- Run state (set by the main loop, the map switch, the frame and the global keys) ----
  int32_t currentMap = kNoMap;  // map now loaded; kNoMap before the first switch
  int32_t nextMap = 0;          // map requested (APPENTRY at start); the loop switches when it
                                //   differs from currentMap
  int32_t quitRequested = 0;    // 1 ends the main loop before its next pass
  int32_t gamePaused = 0;       // 1 while the game is paused
  int32_t debugOverlay = 0;     // 1 while the debug overlay is shown
  int8_t mirrorsOff = 0;        // 1 skips the mirror pass
  int8_t soundOn = 1;           // 0 while the level sound is switched off
  int32_t levelSound = kNoLevelSound;     // sound number of the map's level sound; -1 means none
  int32_t tileCount = 0;                  // highest tile number of the map; loops run 0..tileCount
  int32_t playerTileIndex = 0;            // tile number of the player's tile
  int32_t lastScreenSwitchTick = 0;       // tick of the last map switch or automatic screen switch
  int32_t frameCounter = 0;               // frames since the last one-second mark
  int32_t nextRateTick = kFirstRateTick;  // tick of the next one-second mark
  int8_t blendSrc = 0;                    // blend factors of the tile being drawn
  int8_t blendDst = 0;
  int32_t mirrorCount = 0;                      // number of entries of mirrorList
  std::vector<int32_t> mirrorList = {0, 0};     // tile numbers of the mirror tiles
  std::vector<int32_t> collisionList = {0, 0};  // tile numbers taking part in collisions
  int32_t collisionLast = 0;                    // index of the last entry of collisionList
  int32_t mirrorSprite = 0;                     // screen grab of the last mirror routine
  int32_t mirrorQuad = 0;                       //   and its quad sprite
  int8_t inputDevice = kNoInputDevice;  // device chosen last for a player: 0 keyboard, 1 joystick
  std::string hudMessage;               // middle text of the score line
  std::string hudLives = std::string(3, kHeartGlyph);  // right text of the score line
  int32_t titleBlinkCounter = 0;                       // blink counter of the title screen
  int8_t mapMissing = 0;                               // 1 when the map loader found no map
  int8_t streamLastLoad = 0;  // 1 after streaming loaded a still image, 0 after a release
  int32_t effectSprite = 0;   // screen grabs of the screen effects and their quad sprites
  int32_t effectQuad = 0;
  int32_t pipSprite = 0;
  int32_t pipQuad = 0;
  float pipWidth = 0.0f;  // size of the picture-in-picture copy
  float pipHeight = 0.0f;
  // Session log and warnings paths that could not be written and were named on standard error.
  std::vector<std::string> unwritableReported;

  // ---- Text pen (only drawGlyph changes it; kept between drawText calls, never reset) ----
  float textCursorX = 0.0f;  // pen offset from the x of the current drawText call, in pixels
  float textCursorY = 0.0f;  // pen offset from the y of the current drawText call, in pixels

  // ---- Input (set by readGlobalKeys on every pass) ----
  int8_t joyAxisX = 0;  // joystick axes of this pass: -1, 0 or 1; kept while no joystick is read
  int8_t joyAxisY = 0;

  // ---- Tables owned by the record (allocated by initEngineState) ----
  std::vector<std::string> errorTexts;  // 11 error messages by error code; filled by readErrorCodes
  std::vector<WorldTile> tiles;         // the world tile array, indexed by tile number
  std::vector<FontGlyph> fontGlyphs;    // 256 glyph records by character code
};

// The one instance; lives for the whole run.
extern EngineState engine;

// Sets every field to its default, computes engineBasePath, queries the desktop size and allocates
// the tables. Called first by main.
void initEngineState();

// Examines the desktops and sets screenWidth and screenHeight to the size of desktop 0. Called by
// initEngineState and by openScreen.
void readDesktopSize();
