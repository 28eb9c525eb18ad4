// The SDL backend's one state record: windows, the screen, sprites, quad sprites, sounds, input.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/codecs/image.h"
#include "platform/common/codepage.h"
#include "platform/common/handles.h"
#include "platform/common/input_state.h"
#include "platform/common/key_events.h"
#include "platform/common/keystate.h"
#include "platform/input.h"
#include "platform/sdl/atlas.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/pacing.h"
#include "platform/sound.h"

namespace platform::sdl {

struct Sprite {
  int32_t width = 0;
  int32_t height = 0;
  std::shared_ptr<const codecs::Image> source;  // unkeyed pixels, kept for re-keying
  Picture picture;
};

// One corner of a quad sprite relative to its display position, in screen pixels.
struct Corner {
  float x = 0.0f;
  float y = 0.0f;
};

struct Quad {
  Picture picture;
  // The texture the picture draws from and its rectangle there (0..1), found once at creation: an
  // atlas entry keeps its page and place while it has holders, and the quad is one of them.
  SDL_Texture* texture = nullptr;
  SDL_FRect coords{0.0f, 0.0f, 1.0f, 1.0f};
  int32_t width = 0;  // display size set by zoomQuad
  int32_t height = 0;
  std::array<Corner, 4> corners{};  // top-left, top-right, bottom-right, bottom-left
};

// A sound: decoded whole and converted to the mixer's format, on a channel of its own (the chunk
// points into `pcm`, which it does not own, so the record keeps both); or, for a long sound loaded
// into a platform-chosen number, streamed from its file on the mixer's one music channel.
struct Sound {
  std::vector<uint8_t> pcm;
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;        // the streamed form; then there is no chunk and no channel
  int32_t channel = -1;              // the mixer channel this sound plays on
  int32_t volume = kMaxSoundVolume;  // 0..kMaxSoundVolume
};

// Quads displayed since the last draw call, all of one texture and one blend mode: SDL queues
// every geometry call as a command of its own, so consecutive quads of one atlas page go out as
// one call. Whatever else draws, reads the screen or changes a texture sends them first
// (flushQuads).
struct QuadBatch {
  SDL_Texture* texture = nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_ScaleMode filtering = SDL_ScaleModeNearest;  // the texture's scale mode, set or checked
  // Four corners a quad; the first `corners` are this batch's. The list only grows, so a display
  // writes its corners in place.
  std::vector<SDL_Vertex> vertices;
  size_t corners = 0;
  // Two triangles a quad over its four corners; the same for every batch, so only ever extended.
  std::vector<int> indices;
  int64_t drawCalls = 0;  // geometry calls made, for the backend's tests
};

// A rendered line of system text, cached by its bytes and colour.
struct TextLine {
  std::string key;
  SDL_Texture* texture = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

// An RGB colour key.
struct KeyColour {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

struct SdlState {
  // Layers that were started.
  bool videoStarted = false;
  bool audioStarted = false;  // audio subsystem and mixer open (possibly on the dummy driver)
  bool joystickStarted = false;
  bool decodersRegistered = false;
  bool ttfStarted = false;

  // Desktops as of the last examineDesktops.
  std::vector<SDL_Rect> desktops;

  // Windows by number, and the one screen.
  std::unordered_map<int32_t, SDL_Window*> windows;
  common::HandleSequence windowNumbers;
  int32_t screenWindow = 0;  // number of the window that holds the screen
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;  // render target of screenWidth x screenHeight
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  SDL_Point screenOrigin{0, 0};  // top-left of the screen inside the window
  FramePacer pacer;              // when the next flip may be presented

  // Atlas pages and their entries, which sprites and quad sprites below hold.
  AtlasState atlas;

  // Sprites and quad sprites; numbers are never reused. Whoever erases one drops its picture.
  std::unordered_map<int32_t, Sprite> sprites;
  common::HandleSequence spriteNumbers;
  std::unordered_map<int32_t, Quad> quads;
  common::HandleSequence quadNumbers;
  KeyColour transparent{0, 0, 0};  // colour key of sprites loaded without the alpha flag
  int64_t textureBytes = 0;        // bytes of every live texture, for the video memory estimate

  // Quad drawing state for later displays.
  SDL_BlendMode blendMode = SDL_BLENDMODE_BLEND;
  SDL_ScaleMode filtering = SDL_ScaleModeNearest;
  QuadBatch quadBatch;

  // Drawing after the batch.
  bool textTransparent = false;
  TTF_Font* font = nullptr;
  bool fontTried = false;
  std::list<TextLine> textCache;  // most recently used first
  std::unordered_map<std::string, std::list<TextLine>::iterator> textIndex;
  GlyphCache glyphs;  // system-font glyphs for texts drawn as quad runs

  // Sounds.
  std::unordered_map<int32_t, Sound> sounds;
  common::SoundNumbers soundNumbers;
  std::vector<int32_t> freeChannels;
  int32_t channelCount = 0;
  int32_t mixFrequency = 0;
  uint16_t mixFormat = 0;
  int32_t mixChannels = 0;
  Mix_Music* musicPlaying = nullptr;  // the stream last started on the music channel
  int32_t streamSeconds = 5;          // sounds at least this long stream from their file

  // Events: the tick of the last pump (SDL_GetTicks64), once one took place.
  bool eventsPumped = false;
  uint64_t lastPumpTick = 0;

  // Input.
  common::KeyboardState keyboard;
  common::KeyEventQueue keyEvents;      // key presses and releases not yet examined
  bool keysUnasked = false;             // the keys last taken from keyEvents were not yet asked for
  int32_t examinationsUnasked = 0;      // examinations since then
  SDL_Joystick* joystick = nullptr;     // the joystick in use, raw or under `pad`
  SDL_GameController* pad = nullptr;    // the same device with a known pad layout, or none
  bool joystickDevicesChanged = false;  // a device event was taken since the pad code looked
  common::JoystickState joystickState;
  common::MouseState mouse;
  bool mouseSeen = false;  // the position below is known (the left button is held)
  int32_t mouseX = 0;      // desktop position at the last pointer query
  int32_t mouseY = 0;
  uint64_t lastPointerTick = 0;  // SDL_GetTicks64 of that query

  // Time and random numbers.
  bool clockStarted = false;
  uint64_t clockStart = 0;
  bool randomSeeded = false;
  std::mt19937 random;
};

extern SdlState sdlState;

// Helpers the backend's files share.
// Brings SDL's video and event subsystems up once per process; false when SDL cannot start them.
bool ensureVideo();
using common::toUtf8;
TexturePtr makeTexture(const uint8_t* rgba, int32_t width, int32_t height);
bool updateTexture(SDL_Texture* texture, const uint8_t* rgba, int32_t width);
// Hands the quads displayed so far to SDL as one draw call; call before anything else draws, reads
// the screen, or changes or destroys a texture.
void flushQuads();
void releaseTextCache();
void releaseSounds();
void releaseGraphics();
void closeInput();
// Closes the joystick in use and the joystick layer; called by closeInput.
void closeJoystick();
SDL_Scancode sdlScancode(int32_t scanCode);
// The DirectInput scan code of an SDL scancode, -1 for a key without one.
int32_t directInputCode(SDL_Scancode scancode);
// Pumps SDL's events, at most once per millisecond tick.
void pumpEvents();
// Pumps (see above) and takes every queued event off the queue, keeping what the raw input state
// needs; returns the number taken.
int32_t takeEvents();
// The pointer's desktop position and left button from the X server; false when not on X11 or
// no window is open.
bool queryX11Pointer(int* x, int* y, bool* leftButton);

}  // namespace platform::sdl
