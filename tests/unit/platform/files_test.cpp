// The files service: path resolution, line reading and writing, whole files and folders.
#include "platform/files.h"

#include <string>
#include <vector>

#include "platform_fixture.h"

namespace {

using FilesTest = PlatformTest;

TEST_F(FilesTest, ResolvesPathsByCaseAndSeparator) {
  writeFile("Core/Data.TXT", "d");
  writeFile("Core/sub/File.txt", "f");
  writeFile("dup/ABC", "upper");
  writeFile("dup/abc", "lower");
  struct Case {
    std::string given;
    std::string expected;
  };
  const Case cases[] = {
      {"Core/Data.TXT", "Core/Data.TXT"},              // exact
      {"core/data.txt", "Core/Data.TXT"},              // every component in the wrong case
      {"Core/DATA.txt", "Core/Data.TXT"},              // only the last one
      {"Core\\Data.TXT", "Core/Data.TXT"},             // backslash
      {"CORE\\SUB\\file.TXT", "Core/sub/File.txt"},    // both at once, three levels
      {"Core//Data.TXT", "Core//Data.TXT"},            // exact with a double separator
      {"core//data.txt", "Core/Data.TXT"},             // double separator, wrong case
      {"core\\\\sub\\file.txt", "Core/sub/File.txt"},  // doubled backslash
      {"core\\", "Core/"},                             // a folder with its trailing separator
      {"dup/Abc", "dup/ABC"},                          // two matches: the smaller name wins
      {"core/missing.txt", "Core/missing.txt"},        // the folder is found, the file is not
      {"nothing\\here.txt", "nothing/here.txt"},       // nothing matches: slashes only
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::resolvePath(at(c.given)), at(c.expected)) << c.given;
  }
  EXPECT_EQ(platform::resolvePath(""), "");
}

TEST_F(FilesTest, OpensThroughResolvedPathsOnly) {
  writeFile("Maps/Seg", "x\r\n");
  const int32_t file = platform::openFileRead(at("MAPS\\seg"));
  ASSERT_NE(file, 0);
  EXPECT_EQ(platform::readLine(file), "x");
  platform::closeFile(file);
  EXPECT_EQ(platform::openFileRead(at("Maps/none")), 0);
  // A folder is not a file, neither for reading nor for writing.
  EXPECT_EQ(platform::openFileRead(at("maps")), 0);
  EXPECT_EQ(platform::openFileReadWrite(at("maps")), 0);
  EXPECT_EQ(platform::openFileReadWrite(""), 0);
  // A new file created through a folder matched by case lands in that folder.
  const int32_t created = platform::openFileReadWrite(at("maps\\new.txt"));
  ASSERT_NE(created, 0);
  platform::closeFile(created);
  EXPECT_TRUE(std::filesystem::exists(root() / "Maps" / "new.txt"));
}

TEST_F(FilesTest, ReadsLinesEndedByCrOrLfOrCrLf) {
  const std::string longLine(200000, 'q');
  // A CR LF whose two bytes lie on both sides of a 64 KiB boundary.
  const std::string boundaryLine(65535, 'b');
  struct Case {
    std::string name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"CR CR LF is two ends", "a\r\r\nb", {"a", "", "b"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"empty lines", "\n\n", {"", ""}},
      {"NUL kept", std::string("x\0y\nz", 5), {std::string("x\0y", 3), "z"}},
      {"no final newline", "first\r\nlast", {"first", "last"}},
      {"long line", longLine + "\r\nend", {longLine, "end"}},
      {"CR LF across the read boundary", boundaryLine + "\r\nx", {boundaryLine, "x"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    writeFile("lines", c.bytes);
    const int32_t file = platform::openFileRead(at("lines"));
    ASSERT_NE(file, 0) << c.name;
    std::vector<std::string> lines;
    while (!platform::endOfFile(file)) lines.push_back(platform::readLine(file));
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(platform::readLine(file), "") << c.name;
    platform::closeFile(file);
  }
}

TEST_F(FilesTest, ReadWriteOverLongerFileKeepsItsTail) {
  std::string old;
  for (int i = 0; i < 12; ++i) old += "old line number " + std::to_string(i) + "\r\n";
  writeFile("session.log", old);
  const int32_t file = platform::openFileReadWrite(at("SESSION.LOG"));
  ASSERT_NE(file, 0);
  std::string written;
  for (int i = 0; i < 10; ++i) {
    const std::string line = "new " + std::to_string(i);
    platform::writeLine(file, line);
    written += line + "\r\n";
  }
  platform::closeFile(file);
  ASSERT_LT(written.size(), old.size());
  EXPECT_EQ(readFile("session.log"), written + old.substr(written.size()));
}

TEST_F(FilesTest, ReadingToTheEndThenWritingAppendsBlocks) {
  // Two runs of: open without emptying (creating it the first time), read to the end, write.
  for (const std::string block : {"first", "second"}) {
    const int32_t file = platform::openFileReadWrite(at("warnings.txt"));
    ASSERT_NE(file, 0);
    while (!platform::endOfFile(file)) platform::readLine(file);
    platform::writeLine(file, block);
    platform::writeLine(file, "");
    platform::closeFile(file);
  }
  EXPECT_EQ(readFile("warnings.txt"), "first\r\n\r\nsecond\r\n\r\n");

  const int32_t appended = platform::openFileAppend(at("warnings.txt"));
  ASSERT_NE(appended, 0);
  EXPECT_TRUE(platform::endOfFile(appended));
  platform::writeLine(appended, "third");
  platform::closeFile(appended);
  EXPECT_EQ(readFile("warnings.txt"), "first\r\n\r\nsecond\r\n\r\nthird\r\n");
}

TEST_F(FilesTest, ClosedAndUnknownNumbersDoNothing) {
  writeFile("a", "line\r\n");
  const int32_t first = platform::openFileRead(at("a"));
  ASSERT_NE(first, 0);
  platform::closeFile(first);
  const int32_t second = platform::openFileRead(at("a"));
  EXPECT_NE(second, first);
  for (const int32_t stale : {first, 0, -7}) {
    EXPECT_TRUE(platform::endOfFile(stale));
    EXPECT_EQ(platform::readLine(stale), "");
    platform::writeLine(stale, "ignored");
    platform::closeFile(stale);
  }
  EXPECT_EQ(platform::readLine(second), "line");
  platform::closeFile(second);
  EXPECT_EQ(readFile("a"), "line\r\n");
  EXPECT_EQ(headless::liveCount(headless::HandleType::kFile), 0);
}

TEST_F(FilesTest, ReadsWholeFilesWithEveryByte) {
  const std::string bytes = std::string("\0\r\n\xFF", 4) + std::string(100000, 'z');
  writeFile("Bin/Blob", bytes);
  std::string read = "stale";
  ASSERT_TRUE(platform::readWholeFile(at("bin\\blob"), &read));
  EXPECT_EQ(read, bytes);
  EXPECT_FALSE(platform::readWholeFile(at("bin/none"), &read));
  EXPECT_TRUE(read.empty());
  EXPECT_FALSE(platform::readWholeFile(at("bin"), &read));
  EXPECT_EQ(headless::liveCount(headless::HandleType::kFile), 0);
}

TEST_F(FilesTest, ExaminesFoldersThatCanBeListed) {
  writeFile("Maps/1000/0", "");
  const int32_t folder = platform::examineFolder(at("maps\\1000\\"));
  ASSERT_NE(folder, 0);
  EXPECT_EQ(headless::liveCount(headless::HandleType::kFolder), 1);
  platform::finishFolder(folder);
  EXPECT_EQ(headless::liveCount(headless::HandleType::kFolder), 0);
  EXPECT_EQ(platform::examineFolder(at("maps/1001")), 0);
  EXPECT_EQ(platform::examineFolder(at("maps/1000/0")), 0);  // a file, not a folder
  EXPECT_EQ(platform::examineFolder(""), 0);
  EXPECT_NE(platform::examineFolder(at("MAPS")), folder);
}

// A folder that exists nowhere on disk but holds files in memory is examined like a real one.
TEST_F(FilesTest, ExaminesFoldersHoldingMemoryFiles) {
  const std::string base = at("memory-only");
  headless::setMemoryFile(base + "\\maps\\7\\0", "segment");
  for (const std::string& folder : {base + "/maps/7", base + "\\maps\\7\\", base + "/maps"}) {
    const int32_t examined = platform::examineFolder(folder);
    EXPECT_NE(examined, 0) << folder;
    EXPECT_EQ(headless::liveCount(headless::HandleType::kFolder), 1) << folder;
    platform::finishFolder(examined);
  }
  EXPECT_EQ(headless::liveCount(headless::HandleType::kFolder), 0);
  // Only what lies below a registered file's folders: not the file, not a name it starts with.
  EXPECT_EQ(platform::examineFolder(base + "/maps/7/0"), 0);
  EXPECT_EQ(platform::examineFolder(base + "/map"), 0);
  EXPECT_EQ(platform::examineFolder(base + "/maps/70"), 0);
  // The file opens by the same name, backslashes and all.
  const int32_t file = platform::openFileRead(base + "\\maps/7\\0");
  ASSERT_NE(file, 0);
  EXPECT_EQ(platform::readLine(file), "segment");
  platform::closeFile(file);
}

}  // namespace
