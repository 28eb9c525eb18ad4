// The line-record reader: line ends, fixed-size records, short tails and odd bytes.
#include "core/line_records.h"

#include <string>
#include <utility>
#include <vector>

#include "core_fixture.h"

using LineRecordReader = CoreFolder;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Every record of the file as the engine's readers take them: openRecordFile, then
// readKeyValueRecord until it reports the end.
Pairs readPairs(const std::string& path, int32_t lineCount, int32_t valueLine) {
  Pairs pairs;
  // If the file is missing the check fails but the run goes on: reading from handle 0 reports the
  // end at once, and the result is empty.
  const int32_t file = openRecordFile(path);
  EXPECT_NE(file, 0) << path;
  LineRecord record;
  // The same record is reused for each call, so its texts are copied into the result before the
  // next read replaces them.
  while (readKeyValueRecord(file, lineCount, valueLine, &record)) {
    pairs.emplace_back(record.key, record.value);
  }
  closeRecordFile(file);
  return pairs;
}

}  // namespace

// The cases share one record shape, key then value, and vary the bytes around it. In "A\r\r1\n"
// the first CR ends A and the second ends an empty line, so A gets an empty value and 1 becomes a
// key without one.
TEST_F(LineRecordReader, KeyValueRecords) {
  const struct {
    const char* name;
    std::string bytes;
    Pairs expected;
  } cases[] = {
      {"lf", "A\n1\nB\n2\n", {{"A", "1"}, {"B", "2"}}},
      {"cr", "A\r1\rB\r2\r", {{"A", "1"}, {"B", "2"}}},
      {"crlf and mixed", "A\r\n1\nB\r2\r\n", {{"A", "1"}, {"B", "2"}}},
      {"no final line end", "A\n1\nB\n2", {{"A", "1"}, {"B", "2"}}},
      {"final key without value", "A\n1\nB\n", {{"A", "1"}, {"B", ""}}},
      {"final key without line end", "A\n1\nB", {{"A", "1"}, {"B", ""}}},
      {"blank line shifts the pairing", "A\n1\n\nB\n2\n", {{"A", "1"}, {"", "B"}, {"2", ""}}},
      {"CR LF counts once, CR CR twice", "A\r\r1\n", {{"A", ""}, {"1", ""}}},
      {"blanks kept", " A \n 1 \n", {{" A ", " 1 "}}},
      {"empty file", "", {}},
      {"any bytes",
       std::string("K\0\xFF\n\x80\0v\n", 8),
       {{std::string("K\0\xFF", 3), std::string("\x80\0v", 3)}}},
  };
  for (const auto& c : cases) {
    writeFile("records.txt", c.bytes);
    EXPECT_EQ(readPairs("records.txt", kKeyValueRecordLines, kKeyValueValueLine), c.expected)
        << c.name;
  }
}

TEST_F(LineRecordReader, FourLineRecordsTakeTheThirdLine) {
  writeFile("codecs.txt", "K1\nx\nV1\ny\nK2\nx\nV2");
  // The last record lacks its fourth line, but its third is there, so V2 is still read.
  EXPECT_EQ(readPairs("codecs.txt", kCodecRecordLines, kCodecValueLine),
            (Pairs{{"K1", "V1"}, {"K2", "V2"}}));

  writeFile("codecs.txt", "K1\nx\n");
  // This file ends before the third line, so the key is kept with an empty value.
  EXPECT_EQ(readPairs("codecs.txt", kCodecRecordLines, kCodecValueLine), (Pairs{{"K1", ""}}));
}

TEST_F(LineRecordReader, StreamingRecordsAndMissingFile) {
  writeFile("lines.txt", "a\nb\nc\n");
  const int32_t file = openRecordFile("lines.txt");
  ASSERT_NE(file, 0);
  std::vector<std::string> lines;
  ASSERT_TRUE(readRecord(file, 2, &lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(readRecord(file, 2, &lines));
  // Only one line was left for a record of two, so the missing one is filled with an empty string.
  EXPECT_EQ(lines, (std::vector<std::string>{"c", ""}));
  EXPECT_FALSE(readRecord(file, 2, &lines));
  // At the end the list is cleared, so lines of the previous record cannot be taken for new ones.
  EXPECT_TRUE(lines.empty());
  closeRecordFile(file);

  const int32_t missing = openRecordFile("missing.txt");
  EXPECT_EQ(missing, 0);
  LineRecord stale{"stale", "stale"};
  // Handle 0 from a failed open may be passed on: the reader reports the end and empties the old
  // key and value.
  EXPECT_FALSE(readKeyValueRecord(missing, 2, 1, &stale));
  EXPECT_TRUE(stale.key.empty());
  EXPECT_TRUE(stale.value.empty());
}

TEST_F(LineRecordReader, VeryLongLine) {
  // 1 << 20 is 1,048,576 characters, and the line must come back whole as one value.
  const std::string longValue(1 << 20, 'x');
  writeFile("long.txt", "K\n" + longValue + "\n");
  const Pairs pairs = readPairs("long.txt", 2, 1);
  // Stops the test here if there is no pair, because the next line reads the first one.
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].second, longValue);
}
