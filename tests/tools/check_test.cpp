// The content checker over small game folders, each holding one mistake: exactly the expected
// findings and exit status. (The shipped game is checked by the ctest tools.check_shipped_game.)
#include "tools/check/lib/check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/tools/mini_game.h"

namespace tools_test {
namespace {

// Runs the content checker on freshly written game folders and demands its findings word for word
// and in order, together with its exit status. Each table entry pairs an edit of the folder with
// the results it must lead to; the first test builds a new MiniGame per entry, applies the edit
// and checks the game's root. Line numbers in the expected texts count from 1 and follow from the
// files MiniGame writes, so a line added or moved there shifts them here. The other tests take an
// absent folder and the checker's text helpers directly, without the table.
struct MistakeCase {
  const char* folder;  // named after the mistake
  std::function<void(const MiniGame&)> make;
  std::vector<std::string> expected;  // the findings, formatted without the folder
  int exitStatus;
  bool warningsAsErrors = false;
};

// Keeps the report's order, so the test compares the order of the findings as well as their text.
// The empty folder argument keeps the temporary path out of the lines; with a folder "game" they
// would start "game/".
std::vector<std::string> findingsOf(const check::Report& report) {
  std::vector<std::string> lines;
  for (const check::Finding& f : report.findings) lines.push_back(check::formatFinding("", f));
  return lines;
}

// Replaces line `number` (1-based) of a text file of the game.
void setLine(const MiniGame& g, const std::string& file, size_t number, const std::string& text) {
  std::vector<std::string> lines = g.lines(file);
  // at() throws for a number past the end and also for 0, which wraps to the largest size_t, so a
  // case aimed at a line that is gone fails at once.
  lines.at(number - 1) = text;
  g.writeLines(file, lines);
}

void appendLines(const MiniGame& g, const std::string& file, const std::vector<std::string>& more) {
  std::vector<std::string> lines = g.lines(file);
  lines.insert(lines.end(), more.begin(), more.end());
  g.writeLines(file, lines);
}

// `before` is 1-based and must lie between 1 and the line count plus 1; the last of these appends.
// Every line from there on moves down by one, which is what slips the key and value pairing.
void insertLine(const MiniGame& g, const std::string& file, size_t before,
                const std::string& text) {
  std::vector<std::string> lines = g.lines(file);
  lines.insert(lines.begin() + static_cast<long>(before - 1), text);
  g.writeLines(file, lines);
}

// Built once, on the first call; the edits run only when the test calls `make`. The statuses
// follow one scale: 0 for no findings or only warnings, 1 for an error, or for a warning when
// warnings count as errors, and 2 when the folder cannot be read as a game. The two opacity cases
// make the same edit and differ only in that flag.
const std::vector<MistakeCase>& mistakeCases() {
  static const std::vector<MistakeCase> cases = {
      {"clean", [](const MiniGame&) {}, {}, 0},
      // The engine's path rules: kind names in another case and backslashes still find the files.
      {"kind-name-in-lower-case",
       [](const MiniGame& g) { setLine(g, MiniGame::kSegment, 4, "player"); },
       {},
       0},
      {"kind-name-misspelt",
       [](const MiniGame& g) { setLine(g, MiniGame::kSegment, 20, "WALKRE"); },
       {"MAPS/0/0:20: error: kind 'WALKRE' has no definition file 'GFX/WALKRE.dll' (did you mean "
        "'WALKER'?)",
        "MAPS/0/0:20: error: kind 'WALKRE' has no still image 'GFX/WALKRE.png'"},
       1},
      {"definition-key-misspelt",
       [](const MiniGame& g) {
         // Differs from the real key only in case. Kind names may change case, as an earlier entry
         // shows, but keys may not, so this is an error.
         appendLines(g, "GFX/BULLET.dll", {"worldFTileVelo", "3"});
       },
       {"GFX/BULLET.dll:7: error: unknown key 'worldFTileVelo' is skipped with its value (did you "
        "mean 'worldFTileVELO'?)"},
       1},
      {"speed-not-a-number",
       [](const MiniGame& g) { setLine(g, "GFX/BULLET.dll", 4, "fast"); },
       {"GFX/BULLET.dll:4: error: worldFTileVELO: 'fast' is not a number (reads as 0)"},
       1},
      {"activity-does-not-fit-8-bits",
       [](const MiniGame& g) { setLine(g, "GFX/WALKER.dll", 2, "200"); },
       {"GFX/WALKER.dll:2: error: worldFTileIsActive: '200' does not fit in 8 bits (reads as -56)"},
       1},
      {"opacity-clamped",
       [](const MiniGame& g) { setLine(g, "GFX/WALKER.dll", 8, "300"); },
       {"GFX/WALKER.dll:8: warning: opacity 300 is drawn as 255 (kept within 0 to 255)"},
       0},
      {"opacity-clamped-warnings-as-errors",
       [](const MiniGame& g) { setLine(g, "GFX/WALKER.dll", 8, "300"); },
       {"GFX/WALKER.dll:8: warning: opacity 300 is drawn as 255 (kept within 0 to 255)"},
       1,
       true},
      {"blank-line-slips-the-pairing",
       [](const MiniGame& g) { insertLine(g, "GFX/PLAYER.dll", 3, ""); },
       {"GFX/PLAYER.dll:3: error: blank line where a key is expected: from here on keys are read "
        "as values and values as keys (the pairing has slipped by a line)"},
       1},
      {"value-line-missing",
       [](const MiniGame& g) {
         g.writeLines("GFX/PLAYER.dll", {"worldFTileIsActive", "worldFTileIDString", "PLAYER",
                                         "worldFTilePlayerID", "1", "useWeapon", "DEFAULTBULLET"});
       },
       {"GFX/PLAYER.dll:2: error: the key 'worldFTileIDString' is read as the value of "
        "'worldFTileIsActive': a line is missing or one too many above (the pairing has slipped "
        "by a line)"},
       1},
      {"tile-record-cut-short",
       [](const MiniGame& g) {
         std::vector<std::string> lines = MiniGame::segmentLines();
         lines.resize(23);
         g.writeLines(MiniGame::kSegment, lines);
       },
       {"MAPS/0/0:19: error: tile record cut short by the end of the file: 4 of its 7 lines"},
       1},
      {"tile-record-missing-a-line",
       [](const MiniGame& g) {
         std::vector<std::string> lines = MiniGame::segmentLines();
         lines.erase(lines.begin() + 17);  // the bullet's last line: the next TILE slides in
         g.writeLines(MiniGame::kSegment, lines);
       },
       {"MAPS/0/0:18: error: 'TILE' is read as line 7 of the tile record above, which has lines "
        "missing, so the record starting here is not read (a tile record is TILE and 7 lines)"},
       1},
      {"tile-after-the-end-line",
       [](const MiniGame& g) {
         appendLines(g, MiniGame::kSegment, {"TILE", "PLAYER", "-", "0", "0", "8", "8", "0"});
       },
       {"MAPS/0/0:27: warning: 1 tile record after ENGINETILEINFOEND is never read"},
       0},
      {"frame-set-with-a-gap",
       [](const MiniGame& g) {
         g.remove("ANIM/WALK/LEFT/2.png");
         // Frame 3 gives the second finding: it lies behind the gap at 2 and also above the
         // configured MAXANIMFRAMES of 2.
         g.writePng("ANIM/WALK/LEFT/3.png", 8, 8, 1, 2, 3);
       },
       {"GFX/WALKER.dll:6: error: frame set LEFT of 'WALK' has no frame 2: the frames after it "
        "are never loaded",
        "GFX/WALKER.dll:6: warning: frame set LEFT of 'WALK' has frames above MAXANIMFRAMES 2, "
        "which are never loaded"},
       1},
      {"frame-set-without-frame-1",
       [](const MiniGame& g) { g.remove("ANIM/WALK/UP"); },
       {"GFX/WALKER.dll:6: error: frame set UP of 'WALK' has no frame 1 ('ANIM/WALK/UP/1.png'): "
        "the tile draws nothing in that set"},
       1},
      {"frames-of-different-sizes",
       [](const MiniGame& g) { g.writePng("ANIM/WALK/DOWN/2.png", 6, 8, 1, 2, 3); },
       {"ANIM/WALK/DOWN/2.png:1: warning: frame is 6x8 but frame 1 of its set is 8x8"},
       0},
      {"glyph-image-missing",
       [](const MiniGame& g) { g.remove("FONT/D.png"); },
       {"FONT/list.txt:1: error: character 'D' has no glyph image 'FONT/D.png': it is not drawn",
        "FONT/list.txt:1: error: the pause text uses 'D', which the font has no glyph for"},
       1},
      {"glyph-uses-the-transparent-colour",
       [](const MiniGame& g) { g.writePng("FONT/S.png", 2, 2, 0, 255, 0, true); },
       {"FONT/S.png:1: warning: 4 pixels of the transparent colour (pure green): glyphs are drawn "
        "with their alpha channel, so these pixels show green"},
       0},
      {"no-dormant-bullet",
       [](const MiniGame& g) {
         appendLines(g, "GFX/BULLET.dll", {"worldFTileIsActive", "1"});
       },
       {"MAPS/0/0:4: error: 'PLAYER' spawns 'DEFAULTBULLET' (useWeapon in GFX/PLAYER.dll:8), but "
        "map 0 holds no dormant tile of kind 'DEFAULTBULLET': nothing is spawned"},
       1},
      {"zombie-without-remains-or-sparks",
       [](const MiniGame& g) {
         std::vector<std::string> lines = MiniGame::segmentLines();
         lines.insert(lines.end() - 1, {"TILE", "ZOMBIE", "-", "56", "0", "8", "8", "0"});
         g.writeLines(MiniGame::kSegment, lines);
         g.writeLines("GFX/ZOMBIE.dll",
                      {"worldFTileIsActive", "1", "worldFTileIDString", "DEFAULTZOMBIE"});
         // The kind needs its definition and its still image, or the checker would add errors like
         // those of the misspelt kind above.
         g.writePng("GFX/ZOMBIE.png", 8, 8, 90, 200, 90);
       },
       {"MAPS/0/0:28: warning: a killed zombie leaves one 'BURNEDZOMBIE', map 0 holds 1 "
        "'DEFAULTZOMBIE' but 0 dormant 'BURNEDZOMBIE': none appears",
        "MAPS/0/0:28: warning: a shot zombie emits sparks 'FUNKE', map 0 holds 1 'DEFAULTZOMBIE' "
        "but 0 dormant 'FUNKE': none appears"},
       0},
      {"pool-kind-sets-itself-dormant",
       [](const MiniGame& g) {
         appendLines(g, "GFX/BULLET.dll", {"worldFTileIsActive", "0"});
       },
       {"GFX/BULLET.dll:8: warning: spawning reads this definition again, so this key makes every "
        "spawned 'BULLET' dormant again at once: leave it out (a tile without it starts dormant)"},
       0},
      {"level-sound-missing",
       [](const MiniGame& g) { g.remove("SOUND/#L0.wav"); },
       {"SOUND/#L0.wav:1: error: the level sound of map 0 is missing: the map plays no sound and "
        "writes a warning at every load"},
       1},
      {"pling-does-not-decode",
       [](const MiniGame& g) { g.write("SOUND/PLING.wav", "not a sound"); },
       {"SOUND/PLING.wav:1: error: the PLING sound does not decode (unknown sound format): kills "
        "make no sound"},
       1},
      {"still-image-does-not-decode",
       [](const MiniGame& g) { g.write("GFX/PLAYER.png", "not a picture"); },
       {"GFX/PLAYER.png:1: error: the image does not decode: unknown image format "
        "(GFX/PLAYER.png)"},
       1},
      {"exit-leads-to-a-missing-map",
       [](const MiniGame& g) {
         std::vector<std::string> lines = MiniGame::segmentLines();
         lines.insert(lines.end() - 1, {"TILE", "EXIT", "-", "56", "0", "8", "8", "0"});
         g.writeLines(MiniGame::kSegment, lines);
         g.writeLines("GFX/EXIT.dll",
                      {"worldFTileIsActive", "1", "worldFTileIDString", "EXITSTAGE"});
         g.writePng("GFX/EXIT.png", 8, 8, 90, 90, 90);
       },
       {"MAPS/0/0:28: error: map 0 leads to map 1, but there is no folder 'MAPS/1'"},
       1},
      {"first-map-missing",
       [](const MiniGame& g) { setLine(g, "CORE/ini.crc", 26, "5"); },
       {"CORE/ini.crc:26: error: APPENTRY starts the game on map 5, but there is no folder "
        "'MAPS/5': the game shows only noise"},
       1},
      {"configuration-key-misspelt",
       [](const MiniGame& g) {
         appendLines(g, "CORE/ini.crc", {"MAXANIMFRAME", "3"});
       },
       {"CORE/ini.crc:27: error: unknown key 'MAXANIMFRAME' is skipped with its value (did you "
        "mean 'MAXANIMFRAMES'?)"},
       1},
      {"codecs-in-user-file",
       [](const MiniGame& g) {
         // The clean game has no user.crc, so this creates the file.
         g.writeLines("CORE/user.crc", {"CODECS", "CORE\\other.crc"});
       },
       {"CORE/user.crc:1: warning: CODECS has no effect in user.crc: only ini.crc's counts"},
       0},
      {"user-file-starts-on-a-missing-map",
       [](const MiniGame& g) {
         // ini.crc still names map 0, which exists; the error shows that the checker takes
         // APPENTRY from the user file as well.
         g.writeLines("CORE/user.crc", {"APPENTRY", "7"});
       },
       {"CORE/user.crc:2: error: APPENTRY starts the game on map 7, but there is no folder "
        "'MAPS/7': the game shows only noise"},
       1},
      {"no-configuration",
       [](const MiniGame& g) { g.remove("CORE/ini.crc"); },
       {"CORE/ini.crc:1: error: cannot be read: this is not a game folder (the game stops at "
        "start with error 6)"},
       2},
  };
  return cases;
}

TEST(ContentCheckTest, EachMistakeGivesExactlyItsFindingsAndExitStatus) {
  for (const MistakeCase& c : mistakeCases()) {
    SCOPED_TRACE(c.folder);
    // A new game per case, so no edit carries over into the next one.
    MiniGame game(c.folder);
    c.make(game);
    const check::Report report = check::checkGameFolder(game.root());
    // EXPECT and not ASSERT: a failing case still has its exit status checked and the cases after
    // it still run, with the trace naming the folder.
    EXPECT_EQ(findingsOf(report), c.expected);
    EXPECT_EQ(check::exitStatus(report, c.warningsAsErrors), c.exitStatus);
  }
}

TEST(ContentCheckTest, AFolderThatDoesNotExistCannotBeRead) {
  const check::Report report = check::checkGameFolder("/nonexistent/quorvel/game");
  EXPECT_TRUE(report.unreadable);
  EXPECT_EQ(check::exitStatus(report, false), 2);
  EXPECT_EQ(check::summaryLine(report), "quorvel-check: the game folder cannot be read");
}

TEST(ContentCheckTest, SummaryCountsErrorsAndWarnings) {
  check::Report report;
  // A report filled by hand, as no folder is needed here. One error and two warnings cover both
  // the singular and the plural wording.
  report.findings = {{"a", 1, check::Severity::kError, "x"},
                     {"b", 2, check::Severity::kWarning, "y"},
                     {"c", 3, check::Severity::kWarning, "z"}};
  EXPECT_EQ(check::summaryLine(report), "quorvel-check: 1 error, 2 warnings");
  EXPECT_EQ(check::formatFinding("game", report.findings[1]), "game/b:2: warning: y");
}

TEST(ContentCheckTest, NearestNameCatchesCaseAndTyposButNotStrangers) {
  const std::vector<std::string> names = {"worldFTileVELO", "worldFTileVELOH", "ZOMBIE_GUARD"};
  // Both VELO names are close; the one without the extra H must win.
  EXPECT_EQ(check::nearestName("worldFTileVelo", names), "worldFTileVELO");
  EXPECT_EQ(check::nearestName("ZOMBIE_GAURD", names), "ZOMBIE_GUARD");
  // An empty result means that nothing is near enough to suggest.
  EXPECT_EQ(check::nearestName("hp", names), "");
}

}  // namespace
}  // namespace tools_test
