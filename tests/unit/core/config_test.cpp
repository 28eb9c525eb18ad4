// The configuration readers: ini.crc, user.crc and the codec file.
#include <functional>
#include <string>

#include "core/ENV.h"
#include "core/systemcore.h"
#include "core_fixture.h"

using ConfigFiles = CoreFolder;

// Each case resets the engine, writes ini.crc from a string and reads it back. The reader takes
// lines in pairs, a key and then its value, so the line ends in the string decide which text
// counts as a key. Only an exact key match has an effect.
TEST_F(ConfigFiles, KeyMatchingValuesAndLimits) {
  const struct {
    const char* name;
    std::string ini;
    std::function<void()> check;
  } cases[] = {
      {"lower-case key is skipped with its value", "gridsize\n32\n",
       [] { EXPECT_EQ(engine.areaWidth, 0.0f); }},
      {"key with a trailing blank is skipped", "GRIDSIZE \n32\nMAXPLAYERS\n2\n",
       [] {
         // The blank makes this a different key, so its 32 is dropped together with it. The pair
         // is still consumed whole, which keeps MAXPLAYERS and 2 in step.
         EXPECT_EQ(engine.areaWidth, 0.0f);
         EXPECT_EQ(engine.MAXPLAYERS, 2);
       }},
      {"GRIDSIZE reads an integer into both area fields", "GRIDSIZE\n32.7\n",
       [] {
         // 32.7 is cut to the integer 32 before it is stored in the two float fields.
         EXPECT_EQ(engine.areaWidth, 32.0f);
         EXPECT_EQ(engine.areaHeight, 32.0f);
       }},
      {"MATRIXSIZE above the bound", "MATRIXSIZE\n500\n",
       [] { EXPECT_EQ(engine.MATRIXSIZE, 128); }},
      {"MATRIXSIZE has no lower bound", "MATRIXSIZE\n-3\n",
       [] { EXPECT_EQ(engine.MATRIXSIZE, -3); }},
      {"MULTITASK above 127", "MULTITASK\n200\n",
       [] {
         // 200 is clamped to 127, and both the delay in use and the configured copy receive the
         // clamped value.
         EXPECT_EQ(engine.multitaskDelay, 127);
         EXPECT_EQ(engine.multitaskConfigured, 127);
       }},
      {"MULTITASK below 0", "MULTITASK\n-5\n",
       [] {
         EXPECT_EQ(engine.multitaskDelay, 0);
         EXPECT_EQ(engine.multitaskConfigured, 0);
       }},
      {"MULTITASK in range", "MULTITASK\n16\n", [] { EXPECT_EQ(engine.multitaskConfigured, 16); }},
      {"BLOOM 256 keeps the low 8 bits", "BLOOM\n256\n", [] { EXPECT_EQ(engine.BLOOM, 0); }},
      {"BLOOM 300", "BLOOM\n300\n", [] { EXPECT_EQ(engine.BLOOM, 44); }},
      {"FULLSCREEN is a real", "FULLSCREEN\n0.5\n", [] { EXPECT_EQ(engine.FULLSCREEN, 0.5f); }},
      {"offsets are integers stored as reals", "MATRIX_OFFSET_X\n12.9\nMATRIX_OFFSET_Y\n-4\n",
       [] {
         // 12.9 loses its fraction and becomes 12, while -4 keeps its sign.
         EXPECT_EQ(engine.MATRIX_OFFSET_X, 12.0f);
         EXPECT_EQ(engine.MATRIX_OFFSET_Y, -4.0f);
       }},
      {"text values are kept whole", "VERSION\n  v 1.0 \n",
       [] { EXPECT_EQ(engine.VERSION, "  v 1.0 "); }},
      {"the last record of a key wins", "MAXPLAYERS\n2\nMAXPLAYERS\n3\n",
       [] { EXPECT_EQ(engine.MAXPLAYERS, 3); }},
      {"a stray line shifts the pairing", "MAXPLAYERS\n2\n\nGRIDSIZE\nMATRIXSIZE\n9\n",
       [] {
         // The pairs are MAXPLAYERS/2, an empty key with GRIDSIZE as its value, then MATRIXSIZE/9.
         // GRIDSIZE is therefore never seen as a key, and the area stays 0.
         EXPECT_EQ(engine.MAXPLAYERS, 2);
         EXPECT_EQ(engine.areaWidth, 0.0f);
         EXPECT_EQ(engine.MATRIXSIZE, 9);
       }},
      {"a final key without value reads empty", "VERSION\nv2\nMAXPLAYERS\n4\nVERSION",
       [] {
         // The second VERSION has no value line, so its empty value overwrites the earlier v2.
         EXPECT_EQ(engine.VERSION, "");
         EXPECT_EQ(engine.MAXPLAYERS, 4);
       }},
      {"a final number key without value reads 0", "SCRSWITCHMS\n5\nSCRSWITCHMS",
       [] { EXPECT_EQ(engine.SCRSWITCHMS, 0); }},
      {"a no-effect key consumes its value line", "VSYNC\nMAXPLAYERS\nGRIDSIZE\n4\n",
       [] {
         // VSYNC takes the line MAXPLAYERS as its value, so GRIDSIZE and 4 form the next pair and
         // MAXPLAYERS keeps its default of 0.
         EXPECT_EQ(engine.MAXPLAYERS, 0);
         EXPECT_EQ(engine.areaWidth, 4.0f);
       }},
      {"without APPENTRY the first map is 0, with it the given one", "APPENTRY\n1000\n",
       [] { EXPECT_EQ(engine.nextMap, 1000); }},
      {"8-bit keys", "USRSCROLL\n1\nDYNAMICSCROLL\n-1\nPIP\n2\nAPPSMOOTH\n3\nTEXTSMOOTH\n511\n",
       [] {
         EXPECT_EQ(engine.USRSCROLL, 1);
         EXPECT_EQ(engine.DYNAMICSCROLL, -1);
         EXPECT_EQ(engine.PIP, 2);
         EXPECT_EQ(engine.APPSMOOTH, 3);
         // 511 is 0x1FF. Its low eight bits are 0xFF, which a signed 8-bit field holds as -1.
         EXPECT_EQ(engine.TEXTSMOOTH, -1);
       }},
      {"real and integer keys",
       "SOURCEWIDTH\n800.5\nSOURCEHEIGHT\n600\nMAXANIMFRAMES\n8\nSCRSWITCHMS\n3000\n",
       [] {
         EXPECT_EQ(engine.SOURCEWIDTH, 800.5f);
         EXPECT_EQ(engine.SOURCEHEIGHT, 600.0f);
         EXPECT_EQ(engine.MAXANIMFRAMES, 8);
         EXPECT_EQ(engine.SCRSWITCHMS, 3000);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset, values read by one case would remain for the next, and checks for an
    // untouched 0 would fail.
    initEngineState();
    writeCore("ini.crc", c.ini);
    readIniConfig();
    c.check();
  }
}

TEST_F(ConfigFiles, EveryTextKeyLandsInItsField) {
  const struct {
    const char* key;
    // A pointer to member lets one loop check every string field in the table.
    std::string EngineState::*field;
  } keys[] = {
      {"SYSTEMTEXT", &EngineState::SYSTEMTEXT},
      {"GFX", &EngineState::GFX},
      {"SIMCORE", &EngineState::SIMCORE},
      {"FONTFUNDAMENT", &EngineState::FONTFUNDAMENT},
      {"FONT", &EngineState::FONT},
      {"ANIMSYSTEM", &EngineState::ANIMSYSTEM},
      {"SOUNDPATH", &EngineState::SOUNDPATH},
      {"FILELOADMUSIC", &EngineState::FILELOADMUSIC},
      {"WARNINGS", &EngineState::WARNINGS},
      {"VERSION", &EngineState::VERSION},
      {"CODECS", &EngineState::CODECS},
      {"PATH", &EngineState::PATH},
  };
  std::string ini;
  // Each value contains its own key, so a value stored in the wrong field shows in the failure
  // message where it came from.
  for (const auto& k : keys) ini += std::string(k.key) + "\nvalue of " + k.key + "\n";
  writeCore("ini.crc", ini);
  readIniConfig();
  for (const auto& k : keys) EXPECT_EQ(engine.*k.field, std::string("value of ") + k.key);
}

// An empty ini.crc and no user.crc leave the initial values standing after both readers have run.
TEST_F(ConfigFiles, DefaultsWithoutKeys) {
  writeCore("ini.crc", "");
  readIniConfig();
  readUserConfig();
  EXPECT_EQ(engine.VERSION, "VERSION INFO MISSING");
  EXPECT_EQ(engine.WARNINGS, engine.engineBasePath);
  EXPECT_EQ(engine.nextMap, 0);
  // The current map starts out different from the next map, which is 0 here because there is no
  // APPENTRY.
  EXPECT_EQ(engine.currentMap, -1000);
  EXPECT_EQ(engine.SOURCEWIDTH, 1.0f);
  EXPECT_EQ(engine.MAXANIMFRAMES, 1);
  EXPECT_EQ(engine.hudLives, "\xC4\xC4\xC4");
  // After C++ escaping this is the root, two backslashes, CORE and one closing backslash.
  EXPECT_EQ(engine.engineBasePath, root().string() + "\\\\CORE\\");
  EXPECT_EQ(engine.screenWidth, 1920.0f);
  EXPECT_EQ(engine.screenHeight, 1080.0f);
  EXPECT_EQ(engine.errorTexts.size(), 11u);
  EXPECT_EQ(engine.tiles.size(), 2u);
  EXPECT_EQ(engine.fontGlyphs.size(), 256u);
}

// Both files set the same four keys to different values, which shows what each reader settles.
// Plain fields take the later value from user.crc. The codec endings and the session log are
// settled by readIniConfig, and readUserConfig does not redo them.
TEST_F(ConfigFiles, UserConfigOverridesButNotCodecsOrSessionLog) {
  writeFile("codecs_ini.txt", "GFXCODEC\n\n.png\n\nSOUNDCODEC\n\n.ogg\n\n");
  writeFile("codecs_user.txt", "GFXCODEC\n\n.tga\n\nSOUNDCODEC\n\n.wav\n\n");
  writeCore("ini.crc", "APPENTRY\n2\nCODECS\ncodecs_ini.txt\nPATH\nini.log\nGFX\ngfx_ini\\\n");
  writeCore("user.crc",
            "APPENTRY\n1001\nCODECS\ncodecs_user.txt\nPATH\nuser.log\nGFX\ngfx_user\\\n");
  readIniConfig();
  readUserConfig();
  EXPECT_EQ(engine.nextMap, 1001);
  EXPECT_EQ(engine.GFX, "gfx_user\\");
  // The path now names the user's codec file while the endings below still come from the one in
  // ini.crc, so the field does not tell which file was loaded.
  EXPECT_EQ(engine.CODECS, "codecs_user.txt");
  EXPECT_EQ(engine.GFXCODEC, ".png");
  EXPECT_EQ(engine.SOUNDCODEC, ".ogg");
  EXPECT_FALSE(exists("user.log"));
  // The log shows the folders as ini.crc set them.
  EXPECT_EQ(crlfLines(readFile("ini.log")).at(5), "2DGFX LOCATED: gfx_ini\\");
}

// Here ini.crc has neither CODECS nor PATH, so nothing was loaded earlier that could hide an
// effect of user.crc. The endings stay empty and no log file appears.
TEST_F(ConfigFiles, CodecsAndPathOnlyInUserConfigChangeNothing) {
  writeFile("codecs.txt", "GFXCODEC\n\n.png\n\n");
  writeCore("ini.crc", "GFX\ngfx\\\n");
  writeCore("user.crc", "CODECS\ncodecs.txt\nPATH\nsession.log\n");
  readIniConfig();
  readUserConfig();
  EXPECT_EQ(engine.GFXCODEC, "");
  EXPECT_EQ(engine.SOUNDCODEC, "");
  EXPECT_FALSE(exists("session.log"));
}

TEST_F(ConfigFiles, WithoutUserConfigIniValuesStand) {
  writeCore("ini.crc", "MAXPLAYERS\n3\n");
  readIniConfig();
  readUserConfig();
  EXPECT_EQ(engine.MAXPLAYERS, 3);
}

// ini.crc names the codec file, so one readIniConfig call reads both files.
TEST_F(ConfigFiles, CodecFileRecords) {
  const struct {
    const char* name;
    std::string codecs;
    std::string gfx;
    std::string sound;
  } cases[] = {
      {"four-line records, other keys skipped",
       "MUSICCODEC\nx\n.mp3\ny\nGFXCODEC\nx\n.png\ny\nOTHER\n\n.bad\n\nSOUNDCODEC\nx\n.ogg\ny\n",
       ".png", ".ogg"},
      {"the value is the third line", "GFXCODEC\n.wrong\n.jpg\n.wrong\n", ".jpg", ""},
      {"a short last record reads empty", "GFXCODEC\n.png\n", "", ""},
      {"the last record wins", "GFXCODEC\n\n.a\n\nGFXCODEC\n\n.b\n\n", ".b", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second case expects an empty sound ending, which would still be .ogg from the first case
    // without this reset.
    initEngineState();
    writeFile("sub/codecs.txt", c.codecs);
    // The value holds a single backslash, although the file was written with a forward slash. The
    // engine has to accept the backslash as a folder separator.
    writeCore("ini.crc", "CODECS\nsub\\codecs.txt\n");
    readIniConfig();
    EXPECT_EQ(engine.GFXCODEC, c.gfx);
    EXPECT_EQ(engine.SOUNDCODEC, c.sound);
  }
}

// codecs.txt exists but no CODECS key names it, so the file must not be picked up by itself.
TEST_F(ConfigFiles, WithoutCodecsNoEndingsAreSet) {
  writeFile("codecs.txt", "GFXCODEC\n\n.png\n\n");
  writeCore("ini.crc", "GFX\ngfx\n");
  readIniConfig();
  EXPECT_EQ(engine.GFXCODEC, "");
  EXPECT_EQ(engine.SOUNDCODEC, "");
}
