// The session log, the warnings file and the error-code file.
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ENV.h"
#include "core/systemcore.h"
#include "core_fixture.h"
#include "platform/common/date.h"
#include "tests/support/text_shape.h"

using Reports = CoreFolder;

namespace {

// The paths and codecs are those set by the ini.crc and codecs.txt of the overwrite test below, so
// the list fits only that configuration; just the base folder varies.
std::vector<std::string> sessionLogFor(const std::string& base) {
  return {"ENGINE LOCAL BASE: " + base,
          " ",
          "QUORVEL SETTINGS FOR ACTUAL SESSION:",
          "SOUNDS LOCATED: snd\\",
          "SOUND CODEC: .ogg",
          "2DGFX LOCATED: gfx\\",
          "GFX CODEC: .png",
          "ANIMS LOCATED: anim\\",
          "MAPS LOCATED: maps\\",
          "ENGINE BASE: " + base};
}

}  // namespace

TEST_F(Reports, SessionLogOverwritesTheStartAndKeepsTheTail) {
  // The old log is made longer than the new report, so that some of it is left over to check.
  const std::string oldText = std::string(4000, 'o') + "\r\nOLD TAIL\r\n";
  writeFile("logs/session.log", oldText);
  writeFile("codecs.txt", "GFXCODEC\n\n.png\n\nSOUNDCODEC\n\n.ogg\n\n");
  writeCore("ini.crc",
            "CODECS\ncodecs.txt\nPATH\nlogs\\session.log\nSOUNDPATH\nsnd\\\nGFX\ngfx\\\n"
            "ANIMSYSTEM\nanim\\\nSIMCORE\nmaps\\\n");
  // Reading the configuration also writes the session log to the file named under PATH; the test
  // makes no separate call for it.
  readIniConfig();

  std::string expected;
  for (const std::string& line : sessionLogFor(engine.engineBasePath)) expected += line + "\r\n";
  const std::string written = readFile("logs/session.log");
  // An unchanged size shows that the file was neither cut to the length of the report nor extended
  // by it.
  ASSERT_EQ(written.size(), oldText.size());
  EXPECT_EQ(written.substr(0, expected.size()), expected);
  EXPECT_EQ(written.substr(expected.size()), oldText.substr(expected.size()));
}

TEST_F(Reports, SessionLogOnNewFileAndUnopenablePath) {
  writeSessionLog("new.log");
  EXPECT_EQ(crlfLines(readFile("new.log")).size(), 10u);
  // The prefix is 19 characters long; the folder after it depends on where the test runs.
  EXPECT_EQ(readFile("new.log").substr(0, 19), "ENGINE LOCAL BASE: ");
  writeSessionLog("");                       // no PATH: nothing written, start-up goes on
  writeSessionLog("no_such_folder\\x.log");  // folder missing: nothing written
  // A missing folder is not created on the way to the file.
  EXPECT_FALSE(exists("no_such_folder"));
  // Only the file that was asked for and failed is named on standard error.
  const std::vector<headless::LogEntry> reported =
      headless::logOf(headless::LogKind::kStandardError);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].text,
            "QUORVEL: cannot write the session log \"no_such_folder\\x.log\"; the game goes on "
            "without it");
}

TEST_F(Reports, WarningsAccumulateAcrossRuns) {
  engine.WARNINGS = "warn.txt";
  writeWarning("first");
  writeWarning("second");
  // Resetting the state stands for a restart, so the file name has to be set again, while the two
  // blocks already on disk must survive.
  initEngineState();  // a later run
  engine.WARNINGS = "warn.txt";
  writeWarning("third");

  const std::vector<std::string> lines = crlfLines(readFile("warn.txt"));
  // Three warnings of nine lines each, the ninth being blank.
  ASSERT_EQ(lines.size(), 27u);
  const char* texts[] = {"first", "second", "third"};
  for (size_t block = 0; block < 3; ++block) {
    // Line i within the current block: the text of the third warning is at 2 * 9 + 4 = 22.
    const auto at = [&](size_t i) { return lines[block * 9 + i]; };
    EXPECT_EQ(at(0), "Warning:");
    EXPECT_EQ(at(1), "Following Situation Caused This Warning:");
    EXPECT_EQ(at(2), "");
    // The date is the moment of writing, so only its pattern can be compared.
    EXPECT_TRUE(testsupport::hasShape(at(3), testsupport::kWarningDateShape)) << at(3);
    EXPECT_EQ(at(4), texts[block]);
    EXPECT_EQ(at(5), "Program/Engine Is Continued");
    EXPECT_EQ(at(6), "To Awoid Warnings Add Needed File(s) Or Use Correct Path/Data");
    EXPECT_EQ(at(7),
              "This Situation Is NOT Critical, Engine / Application Will Work Fine, But Without "
              "The Missing Data");
    EXPECT_EQ(at(8), "");
  }
}

// A warnings file of a gigabyte (a hole on disk) ending in a line without its line end: the block
// goes right after the last byte, and nothing before it is read.
TEST_F(Reports, WarningsAreAppendedToALargeFileWithoutReadingIt) {
  constexpr off_t kLargeFile = off_t{1} << 30;
  const std::string lastLine = "unfinished";
  writeFile("warn.txt", "");
  // Extending with truncate stores no data: the file becomes 2^30 - 10 bytes long, and the ten
  // letters appended next bring it to exactly 2^30.
  ASSERT_EQ(truncate((root() / "warn.txt").c_str(), kLargeFile - lastLine.size()), 0);
  {
    // The inner scope closes the stream, so its bytes are in the file before the warning is
    // appended.
    std::ofstream out(root() / "warn.txt", std::ios::binary | std::ios::app);
    out << lastLine;
  }
  engine.WARNINGS = "warn.txt";
  const auto start = std::chrono::steady_clock::now();
  writeWarning("late");
  const auto spent = std::chrono::steady_clock::now() - start;
  EXPECT_LT(spent, std::chrono::milliseconds(500));  // reading a gigabyte takes seconds

  std::ifstream in(root() / "warn.txt", std::ios::binary);
  // Reading starts at the unfinished line, which keeps the test itself from going through the
  // gigabyte.
  in.seekg(kLargeFile - static_cast<off_t>(lastLine.size()));
  const std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::string> lines = crlfLines(tail);
  ASSERT_EQ(lines.size(), 9u);
  // No line end is inserted first, so the heading joins the unfinished line and the block still
  // counts nine lines.
  EXPECT_EQ(lines[0], lastLine + "Warning:");
  EXPECT_EQ(lines[4], "late");
  EXPECT_EQ(lines[8], "");
}

TEST_F(Reports, WarningDateMaskPadsEveryField) {
  std::tm when{};
  // std::tm counts years from 1900 and months from 0, so 2024 is stored as 124 and May as 4.
  when.tm_year = 2024 - 1900;
  when.tm_mon = 4;  // May
  when.tm_mday = 15;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 3;
  EXPECT_EQ(platform::common::formatDateFor(kWarningDateMask, when), "2024,05,15  TIME:09:05:03");
}

TEST_F(Reports, WarningsAtTheDefaultFolderPathAreDropped) {
  writeWarning("lost");  // WARNINGS is engineBasePath, a folder
  EXPECT_TRUE(std::filesystem::is_empty(root() / "CORE"));
}

// A key line is followed by its text line. Keys must match exactly, so the lower-case key and the
// one with a trailing blank are ignored; a repeated key replaces the earlier text, and a key at
// the end of the file leaves its text empty.
TEST_F(Reports, ErrorCodeFile) {
  writeFile("errors.txt",
            "#ERROR_INIT_2D_GFX\nno sprites\n#ERROR_OPEN_WORLD_SCREEN\nfirst\n"
            "#error_init_io\nlower case\n#ERROR_UNKNOWN \ntrailing blank\n"
            "#ERROR_OPEN_WORLD_SCREEN\n  second, kept whole \n#ERROR_INIT_INIT");
  engine.SYSTEMTEXT = "errors.txt";
  readErrorCodes();
  std::vector<std::string> expected(11);
  expected[2] = "no sprites";
  expected[8] = "  second, kept whole ";
  EXPECT_EQ(engine.errorTexts, expected);
}
