// The SDL backend's start-up, windows, message box, sounds and handle numbers.
#include <fcntl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/sdl_state.h"
#include "platform/sdl/tick_clock.h"
#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

// The roles a fresh copy of this test binary plays when QUORVEL_SDL_CHILD names one: each starts
// SDL from scratch in its own process, with the environment the test gives it, and ends the
// process with its result before any test runs.
int playRole(const std::string& role, const std::string& arg) {
  if (role == "no-display") {
    return platform::startSpriteLayer() ? 1 : 0;
  }
  if (role == "chosen-offscreen") {
    return platform::startSpriteLayer() ? 0 : 1;
  }
  if (role == "message-box") {
    platform::messageBox(arg, "Line of text");
    return 0;
  }
  platform::registerDecoders();
  if (role == "no-sound-layer") {
    // Every sound operation finds no sound, the fixed number included.
    if (platform::loadSound(arg) != 0) return 11;
    if (platform::loadSoundAs(platform::kFixedSoundNumber, arg)) return 12;
    if (platform::soundValid(platform::kFixedSoundNumber)) return 13;
    platform::playSound(platform::kFixedSoundNumber, false);
    platform::setSoundVolume(platform::kFixedSoundNumber, 50);
    platform::freeSound(platform::kFixedSoundNumber);
    // Once the layer runs (here on whatever driver SDL finds), the same file loads.
    if (!platform::startSoundLayer()) return 10;
    return platform::loadSoundAs(platform::kFixedSoundNumber, arg) ? 0 : 14;
  }
  if (!platform::startSoundLayer()) return 10;
  if (role == "play" || role == "play-streamed") {
    const int32_t sound = platform::loadSound(arg);
    if (sound == 0) return 11;
    if (platform::sdl::soundStreams(sound) != (role == "play-streamed")) return 12;
    platform::setSoundVolume(sound, 100);
    platform::playSound(sound, false);
    platform::sleepMs(600);
    platform::shutdownAll();
    return 0;
  }
  if (role == "streams") {
    // Sounds of a second or more loaded into a chosen number stream; every play mode works on them
    // as on a decoded one.
    platform::sdl::setStreamSeconds(1);
    const int32_t level = platform::loadSound(arg + "/long.wav");
    const int32_t shortOne = platform::loadSound(arg + "/short.wav");
    if (!platform::sdl::soundStreams(level)) return 11;
    if (platform::sdl::soundStreams(shortOne) || !platform::soundValid(shortOne)) return 12;
    platform::setSoundVolume(level, 25);
    platform::playSound(level, false);
    platform::playSound(shortOne, false);
    if (!platform::sdl::soundPlaying(level) || !platform::sdl::soundPlaying(shortOne)) return 13;
    if (Mix_VolumeMusic(-1) != 25 * MIX_MAX_VOLUME / 100) return 14;
    platform::sleepMs(2500);
    if (platform::sdl::soundPlaying(level)) return 15;  // played once, and over
    platform::playSound(level, true);
    platform::sleepMs(2500);
    if (!platform::sdl::soundPlaying(level)) return 16;  // looped, still going
    platform::setSoundVolume(level, 100);
    if (Mix_VolumeMusic(-1) != MIX_MAX_VOLUME) return 17;
    platform::stopSound(level);
    if (platform::sdl::soundPlaying(level)) return 18;
    platform::playSound(level, true);
    platform::freeSound(level);
    if (platform::soundValid(level) || Mix_PlayingMusic() != 0) return 19;
    // Under a given number (the start sound's) even a long sound is decoded: it never takes the
    // music channel from the level sound.
    const int32_t level2 = platform::loadSound(arg + "/long.wav");
    platform::playSound(level2, true);
    if (!platform::loadSoundAs(platform::kFixedSoundNumber, arg + "/long.wav")) return 20;
    if (platform::sdl::soundStreams(platform::kFixedSoundNumber)) return 21;
    platform::playSound(platform::kFixedSoundNumber, false);
    if (!platform::sdl::soundPlaying(level2)) return 23;
    if (platform::loadSound(arg + "/broken.wav") != 0) return 22;
    platform::shutdownAll();
    return 0;
  }
  if (role == "silent") {
    const int32_t sound = platform::loadSound(arg);
    if (!platform::soundValid(sound)) return 11;
    platform::playSound(sound, true);
    platform::stopSound(sound);
    platform::freeSound(sound);
    return platform::soundValid(sound) ? 12 : 0;
  }
  if (role == "numbers") {
    // The fixed number and numbers given by number are never chosen.
    if (!platform::loadSoundAs(platform::kFixedSoundNumber, arg)) return 11;
    if (!platform::loadSoundAs(7, arg)) return 12;
    std::vector<int32_t> chosen;
    for (int i = 0; i < 40; ++i) {
      const int32_t n = platform::loadSound(arg);
      if (n == 0 || n == platform::kFixedSoundNumber || n == 7) return 13;
      if (std::find(chosen.begin(), chosen.end(), n) != chosen.end()) return 14;
      chosen.push_back(n);
      platform::freeSound(n);
    }
    if (platform::loadSound(arg + ".missing") != 0) return 15;
    if (platform::loadSoundAs(7, arg + ".missing")) return 16;
    return platform::soundValid(7) ? 17 : 0;
  }
  return 99;
}

// Plays the role before the first test when the process was started for one.
class RoleEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* role = std::getenv("QUORVEL_SDL_CHILD");
    if (role != nullptr) {
      const char* arg = std::getenv("QUORVEL_SDL_CHILD_ARG");
      _exit(playRole(role, arg == nullptr ? "" : arg));
    }
  }
};

::testing::Environment* const kRoleEnvironment =
    ::testing::AddGlobalTestEnvironment(new RoleEnvironment);

// Starts this binary again in role `role`, with `env` ("NAME=value", "NAME=" removes NAME) and
// standard error into `errFd` when given. Returns the child's pid.
pid_t startRole(const std::string& role, const std::string& arg,
                const std::vector<std::string>& env, int errFd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& entry : env) {
      const size_t equals = entry.find('=');
      const std::string name = entry.substr(0, equals);
      const std::string value = entry.substr(equals + 1);
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    setenv("QUORVEL_SDL_CHILD", role.c_str(), 1);
    setenv("QUORVEL_SDL_CHILD_ARG", arg.c_str(), 1);
    if (errFd >= 0) dup2(errFd, STDERR_FILENO);
    execl("/proc/self/exe", "quorvel_sdl_tests", static_cast<char*>(nullptr));
    _exit(98);
  }
  return pid;
}

int runRole(const std::string& role, const std::string& arg, const std::vector<std::string>& env) {
  return waitChild(startRole(role, arg, env), 20000);
}

TEST(SdlStartup, WithoutADisplayTheSpriteLayerFailsUnlessTheDriverWasChosen) {
  EXPECT_EQ(runRole("no-display", "", {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}), 0);
  EXPECT_EQ(runRole("chosen-offscreen", "", {"DISPLAY=", "SDL_VIDEODRIVER=offscreen"}), 0);
}

TEST(SdlStartup, RendererIsOpenGlAndWindowsAreCutToTheDesktop) {
  ASSERT_TRUE(platform::startSpriteLayer());
  ASSERT_TRUE(platform::startQuadLayer());
  ASSERT_GE(platform::examineDesktops(), 1);
  const int32_t desktopW = platform::desktopWidth(0);
  const int32_t desktopH = platform::desktopHeight(0);
  EXPECT_GT(desktopW, 0);
  EXPECT_GT(desktopH, 0);
  EXPECT_EQ(platform::desktopWidth(5), 0);
  const int32_t window =
      platform::openWindow(0, 0, desktopW + 1, desktopH + 1, "full \x80",
                           platform::kWindowBorderless | platform::kWindowCentred);
  ASSERT_NE(window, 0);
  int32_t w = 0;
  int32_t h = 0;
  ASSERT_TRUE(platform::sdl::windowClientSize(window, &w, &h));
  EXPECT_EQ(w, desktopW);
  EXPECT_EQ(h, desktopH);
  ASSERT_NE(platform::openScreen(window, 0, 0, desktopW, desktopH), 0);
  EXPECT_EQ(platform::sdl::rendererName(), "opengl");
  EXPECT_EQ(platform::openScreen(window, 0, 0, 10, 10), 0) << "a second screen";
  EXPECT_GT(platform::availableVideoMemory(), 0);
  platform::shutdownAll();
  platform::shutdownAll();
  EXPECT_EQ(platform::sdl::rendererName(), "");
}

TEST(SdlText, CodePage1252BecomesUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"\x80", "\xE2\x82\xAC"},
      {"\xC4pfel \xDF", "\xC3\x84pfel \xC3\x9F"},
      {"\x8A\x9F\x99", "\xC5\xA0\xC5\xB8\xE2\x84\xA2"},
      {"\x81", "\xC2\x81"},
      {"\xFF", "\xC3\xBF"},
  };
  for (const auto& [cp1252, utf8] : cases) {
    EXPECT_EQ(platform::sdl::toUtf8(cp1252), utf8);
  }
}

TEST(SdlMessageBox, WritesStandardErrorAndClosesOnReturn) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr);
  const std::string title = "QuorvelBox" + std::to_string(getpid());
  int errPipe[2];
  ASSERT_EQ(pipe(errPipe), 0);
  const pid_t pid = startRole("message-box", title, {}, errPipe[1]);
  close(errPipe[1]);
  std::string id;
  for (int i = 0; i < 500 && id.empty(); ++i) {
    usleep(20 * 1000);
    id = run("xwininfo -name '" + title + "' 2>/dev/null | awk '/Window id:/ {print $4}'");
  }
  ASSERT_FALSE(id.empty()) << "no message box window appeared";
  usleep(300 * 1000);
  EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the box returned before it was closed";
  std::string closedBy;
  int code = -1;
  if (pid > 0) {
    // The box may take a moment to map and take keys.
    for (int attempt = 0; attempt < 20 && code == -1; ++attempt) {
      run("xdotool key --window " + id + " Return");
      int status = 0;
      for (int i = 0; i < 25; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
          code = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
          break;
        }
        usleep(20 * 1000);
      }
    }
  }
  if (code == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  EXPECT_EQ(code, 0) << "Return did not close the box";
  std::string err;
  char buffer[256];
  ssize_t got = 0;
  while ((got = read(errPipe[0], buffer, sizeof buffer)) > 0) err.append(buffer, got);
  close(errPipe[0]);
  EXPECT_EQ(err, title + "\nLine of text\n");
}

// `seconds` of a 440 Hz sine at 22050 Hz mono: converted to the mixer's rate and channels.
std::vector<int16_t> sine(double seconds = 1.0) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * 22050));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * i / 22050.0));
  }
  return samples;
}

// The loudest 16-bit sample the disk audio driver wrote to `path`; -1 when it wrote too little.
int loudestWritten(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() <= 4000u) return -1;
  int loudest = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    int16_t sample = 0;
    std::memcpy(&sample, &bytes[i], 2);
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  return loudest;
}

TEST(SdlSound, APlayedSoundReachesTheDiskDriver) {
  // A decoded sound, and one long enough to stream from its file.
  for (const auto& [role, seconds] : {std::pair{"play", 1.0}, std::pair{"play-streamed", 6.0}}) {
    const auto folder = scratchFolder();
    writeWav(folder / "tone.wav", 1, 22050, sine(seconds));
    const std::string out = (folder / "out.raw").string();
    ASSERT_EQ(runRole(role, (folder / "TONE.WAV").string(),
                      {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + out}),
              0)
        << role;
    EXPECT_GT(loudestWritten(out), 6000) << role << ": only silence was written";
  }
}

TEST(SdlSound, LongSoundsStreamAndPlayInEveryMode) {
  const auto folder = scratchFolder();
  writeWav(folder / "long.wav", 1, 22050, sine(1.5));
  writeWav(folder / "short.wav", 1, 22050, sine(0.2));
  writeWav(folder / "broken.wav", 3, 22050, sine(1.5));  // three channels: refused by its headers
  EXPECT_EQ(runRole("streams", folder.string(), {"SDL_AUDIODRIVER=dummy"}), 0);
}

TEST(SdlSound, WithoutAnAudioDeviceSoundsStillLoadAndPlaySilently) {
  const auto folder = scratchFolder();
  writeWav(folder / "tone.wav", 1, 22050, sine());
  EXPECT_EQ(runRole("silent", (folder / "tone.wav").string(), {"SDL_AUDIODRIVER=no-such-driver"}),
            0);
}

TEST(SdlSound, WithoutASoundLayerThereIsNoSound) {
  const auto folder = scratchFolder();
  writeWav(folder / "tone.wav", 1, 22050, sine());
  EXPECT_EQ(runRole("no-sound-layer", (folder / "tone.wav").string(), {"SDL_AUDIODRIVER=dummy"}),
            0);
}

TEST(SdlHandles, SoundNumbersAreNeverReused) {
  const auto folder = scratchFolder();
  writeWav(folder / "tone.wav", 1, 22050, std::vector<int16_t>(100, 1000));
  EXPECT_EQ(runRole("numbers", (folder / "tone.wav").string(), {"SDL_AUDIODRIVER=dummy"}), 0);
}

TEST_F(ScreenTest, SpriteAndQuadNumbersAreNeverReused) {
  const auto file = scratchFolder() / "dot.tga";
  writeTga(file, 1, 1, {{1, 2, 3, 255}}, true);
  const int32_t first = platform::loadSprite(file.string(), true);
  const int32_t firstQuad = platform::createQuad(first);
  ASSERT_NE(first, 0);
  ASSERT_NE(firstQuad, 0);
  platform::freeQuad(firstQuad);
  platform::freeSprite(first);
  const int32_t second = platform::loadSprite(file.string(), true);
  const int32_t secondQuad = platform::createQuad(second);
  EXPECT_NE(second, first);
  EXPECT_NE(secondQuad, firstQuad);
  EXPECT_FALSE(platform::spriteValid(first));
  EXPECT_FALSE(platform::quadValid(firstQuad));
  // Stale numbers do nothing to the live ones.
  platform::freeSprite(first);
  platform::freeQuad(firstQuad);
  platform::zoomQuad(firstQuad, 5, 5);
  EXPECT_TRUE(platform::spriteValid(second));
  EXPECT_TRUE(platform::quadValid(secondQuad));
  EXPECT_EQ(platform::spriteWidth(first), 0);
  EXPECT_EQ(platform::spriteWidth(second), 1);
  EXPECT_EQ(platform::loadSprite(file.string() + ".missing", true), 0);
  EXPECT_EQ(platform::createQuad(first), 0);
  int32_t w = 0;
  int32_t h = 0;
  EXPECT_TRUE(platform::imageFileSize(file.string(), &w, &h));
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 1);
}

}  // namespace
}  // namespace sdltest

namespace sdltest {

// The tick clock reuses its last reading for a fraction of a millisecond: over a busy stretch of
// well past its calibration it never goes back and is never a millisecond behind the system clock.
TEST(SdlTickClock, NeverGoesBackNorLagsTheSystemClockByAMillisecond) {
  uint64_t previous = platform::sdl::readTickClock();
  const uint64_t end = SDL_GetTicks64() + 150;
  uint64_t reads = 0;
  for (uint64_t before = SDL_GetTicks64(); before < end; before = SDL_GetTicks64()) {
    const uint64_t mine = platform::sdl::readTickClock();
    const uint64_t after = SDL_GetTicks64();
    ASSERT_GE(mine, previous);
    ASSERT_LE(mine, after);
    ASSERT_LE(before, mine + 1) << "after " << reads << " reads";
    previous = mine;
    ++reads;
  }
  EXPECT_GT(previous, 0u);
}

}  // namespace sdltest
