// Pads on the real backend through SDL's virtual joysticks, with the engine playing the first level
// of the shipped game: a pad plugged in after start-up with a layout from the mappings file in the
// CORE folder steers, fires and pauses; pulled out, it hands the player back to the keyboard; a
// device without a layout is read raw.
#include <SDL.h>

#include <algorithm>

#include "core/ENV.h"
#include "core/main_loop.h"
#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

constexpr int kWaitPasses = 300;
// Passes of walking that must show the player moving.
constexpr int kWalkPasses = 20;
constexpr int kFirstLevelMap = 0;

// The test pad: raw buttons and a hat laid out unlike any engine numbering, so that only its
// layout line makes the south button button 2 and start button 10.
constexpr Uint16 kPadVendor = 0x1209;
constexpr Uint16 kMappedProduct = 0x0001;
constexpr Uint16 kUnmappedProduct = 0x0002;
constexpr int kPadAxes = 2;
constexpr int kPadButtons = 12;
constexpr int kPadHats = 1;
constexpr int kRawSouth = 5;   // the raw button the layout names the south button
constexpr int kRawStart = 11;  // and the start button
constexpr const char* kPadLayout =
    ",QUORVEL test pad,a:b5,b:b6,start:b11,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,"
    "leftx:a0,lefty:a1,platform:Linux,";
// The engine's fire button.
constexpr int32_t kFireState = 2;

SDL_VirtualJoystickDesc padDescription(Uint16 product) {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.naxes = kPadAxes;
  desc.nbuttons = kPadButtons;
  desc.nhats = kPadHats;
  desc.vendor_id = kPadVendor;
  desc.product_id = product;
  desc.name = "QUORVEL test pad";
  return desc;
}

// The GUID SDL gives the mapped test pad, found by attaching it once before the engine starts.
std::string mappedPadGuid() {
  std::string text;
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return text;
  const SDL_VirtualJoystickDesc desc = padDescription(kMappedProduct);
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index >= 0) {
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    text = guid;
    SDL_JoystickDetachVirtual(index);
  }
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  return text;
}

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the SDL backend tests need an X display";
    const std::string guid = mappedPadGuid();
    ASSERT_FALSE(guid.empty()) << SDL_GetError();
    previous_ = std::filesystem::current_path();
    folder_ = scratchFolder() / "game";
    std::filesystem::remove_all(folder_);
    std::filesystem::copy(std::filesystem::path(QUORVEL_SOURCE_DIR) / "game", folder_,
                          std::filesystem::copy_options::recursive);
    for (const char* output : {"session.log", "warnings.log", "user.crc"}) {
      std::filesystem::remove(folder_ / "CORE" / output);
    }
    std::ofstream(folder_ / "CORE" / "user.crc") << "APPENTRY\r\n0\r\nFULLSCREEN\r\n0.5\r\n";
    std::ofstream(folder_ / "CORE" / "gamecontrollerdb.txt")
        << "# a line SDL does not understand is skipped\n"
        << guid << kPadLayout << "\n";
    std::filesystem::current_path(folder_);
    startEngine();
    ASSERT_NE(engine.screenOpen, 0);
    ASSERT_EQ(engine.joystickPresent, 0);
    platform::examineKeyboard();
    xid_ = platform::sdl::windowNativeHandle(engine.gameWindow);
    run("xdotool windowfocus --sync " + std::to_string(xid_));
    for (int i = 0; i < kWaitPasses && (platform::foregroundWindow() != engine.gameWindow ||
                                        engine.currentMap != kFirstLevelMap);
         ++i) {
      runMainLoopPass();
    }
    ASSERT_EQ(platform::foregroundWindow(), engine.gameWindow) << "the window never got the focus";
    ASSERT_EQ(engine.currentMap, kFirstLevelMap);
    player_ = engine.playerTileIndex;
  }

  void TearDown() override {
    detachPad();
    platform::shutdownAll();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_.parent_path());
  }

  // Plugs in the test pad of `product` while the game runs and opens it for setting its state.
  void attachPad(Uint16 product) {
    const SDL_VirtualJoystickDesc desc = padDescription(product);
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
  }

  void detachPad() {
    if (pad_ == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
    SDL_JoystickClose(pad_);
    pad_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
  }

  static void passes(int count) {
    for (int i = 0; i < count; ++i) runMainLoopPass();
  }

  static WorldTile& tile(int32_t n) { return engine.tiles[n]; }
  WorldTile& player() const { return tile(player_); }

  // The player's x after `count` passes less its x before.
  float walked(int count) {
    const float before = player().worldFTileMapX;
    passes(count);
    return player().worldFTileMapX - before;
  }

  static int32_t activeBullets() {
    int32_t active = 0;
    for (int32_t i = 0; i <= engine.tileCount; ++i) {
      if (tile(i).worldFTileIDString == "DEFAULTBULLET" && tile(i).worldFTileIsActive != 0) {
        ++active;
      }
    }
    return active;
  }

  std::filesystem::path previous_, folder_;
  int64_t xid_ = 0;
  int32_t player_ = 0;
  SDL_Joystick* pad_ = nullptr;
};

TEST_F(GamepadTest, PadPluggedInLaterSteersFiresAndPausesThenTheKeyboardTakesOver) {
  attachPad(kMappedProduct);
  passes(1);
  ASSERT_EQ(engine.joystickPresent, 1);

  // The directional pad steers: right moves the player right.
  SDL_JoystickSetVirtualHat(pad_, 0, SDL_HAT_RIGHT);
  EXPECT_GT(walked(kWalkPasses), 0.0f);
  EXPECT_EQ(player().worldFTileMoveH, 1.0f);
  SDL_JoystickSetVirtualHat(pad_, 0, SDL_HAT_CENTERED);
  passes(1);
  EXPECT_EQ(player().worldFTileMoveH, 0.0f);

  // The south button fires.
  const int32_t bulletsBefore = activeBullets();
  SDL_JoystickSetVirtualButton(pad_, kRawSouth, 1);
  passes(1);
  EXPECT_EQ(player().worldFTileFireState, kFireState);
  passes(2);
  EXPECT_GT(activeBullets(), bulletsBefore);
  SDL_JoystickSetVirtualButton(pad_, kRawSouth, 0);
  passes(1);

  // Start pauses, and a second press goes on.
  ASSERT_EQ(engine.gamePaused, 0);
  SDL_JoystickSetVirtualButton(pad_, kRawStart, 1);
  passes(1);
  SDL_JoystickSetVirtualButton(pad_, kRawStart, 0);
  passes(3);
  EXPECT_EQ(engine.gamePaused, 1);
  SDL_JoystickSetVirtualButton(pad_, kRawStart, 1);
  passes(1);
  SDL_JoystickSetVirtualButton(pad_, kRawStart, 0);
  passes(1);
  EXPECT_EQ(engine.gamePaused, 0);

  // Pulled out, the pad leaves the player to the keyboard.
  detachPad();
  passes(1);
  EXPECT_EQ(engine.joystickPresent, 0);
  run("xdotool keydown --window " + std::to_string(xid_) + " Left");
  bool movedLeft = false;
  for (int i = 0; i < kWaitPasses && !movedLeft; ++i) movedLeft = walked(1) < 0.0f;
  run("xdotool keyup --window " + std::to_string(xid_) + " Left");
  EXPECT_TRUE(movedLeft);
  EXPECT_EQ(player().worldFTileMoveH, -1.0f);
}

TEST_F(GamepadTest, DeviceWithoutALayoutIsReadRaw) {
  attachPad(kUnmappedProduct);
  passes(1);
  ASSERT_EQ(engine.joystickPresent, 1);
  // Raw axis 0 steers; the hat, which only a layout names, does nothing.
  SDL_JoystickSetVirtualHat(pad_, 0, SDL_HAT_LEFT);
  SDL_JoystickSetVirtualAxis(pad_, 0, SDL_JOYSTICK_AXIS_MAX);
  EXPECT_GT(walked(kWalkPasses), 0.0f);
  SDL_JoystickSetVirtualAxis(pad_, 0, 0);
  // Raw button n - 1 is button n: raw button 1 fires, raw button 5 is button 6.
  SDL_JoystickSetVirtualButton(pad_, kRawSouth, 1);
  passes(1);
  EXPECT_EQ(player().worldFTileFireState, kRawSouth + 1);
  SDL_JoystickSetVirtualButton(pad_, kRawSouth, 0);
  SDL_JoystickSetVirtualButton(pad_, 1, 1);
  passes(1);
  EXPECT_EQ(player().worldFTileFireState, kFireState);
}

}  // namespace
}  // namespace sdltest
