// The line-record reader: line ends, fixed-size records, short tails and odd bytes.
#include "core/line_records.h"

#include <string>
#include <utility>
#include <vector>

#include "core_fixture.h"

using LineRecordReader = CoreFolder;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs asPairs(const std::vector<LineRecord>& records) {
  Pairs pairs;
  for (const LineRecord& r : records) pairs.emplace_back(r.key, r.value);
  return pairs;
}

}  // namespace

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
    std::vector<LineRecord> records;
    ASSERT_TRUE(readRecordFile("records.txt", kKeyValueRecordLines, kKeyValueValueLine, &records));
    EXPECT_EQ(asPairs(records), c.expected) << c.name;
  }
}

TEST_F(LineRecordReader, FourLineRecordsTakeTheThirdLine) {
  writeFile("codecs.txt", "K1\nx\nV1\ny\nK2\nx\nV2");
  std::vector<LineRecord> records;
  ASSERT_TRUE(readRecordFile("codecs.txt", kCodecRecordLines, kCodecValueLine, &records));
  EXPECT_EQ(asPairs(records), (Pairs{{"K1", "V1"}, {"K2", "V2"}}));

  writeFile("codecs.txt", "K1\nx\n");
  ASSERT_TRUE(readRecordFile("codecs.txt", kCodecRecordLines, kCodecValueLine, &records));
  EXPECT_EQ(asPairs(records), (Pairs{{"K1", ""}}));
}

TEST_F(LineRecordReader, StreamingRecordsAndMissingFile) {
  writeFile("lines.txt", "a\nb\nc\n");
  const int32_t file = openRecordFile("lines.txt");
  ASSERT_NE(file, 0);
  std::vector<std::string> lines;
  ASSERT_TRUE(readRecord(file, 2, &lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(readRecord(file, 2, &lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"c", ""}));
  EXPECT_FALSE(readRecord(file, 2, &lines));
  EXPECT_TRUE(lines.empty());
  closeRecordFile(file);

  std::vector<LineRecord> records{{"stale", "stale"}};
  EXPECT_FALSE(readRecordFile("missing.txt", 2, 1, &records));
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(openRecordFile("missing.txt"), 0);
}

TEST_F(LineRecordReader, VeryLongLine) {
  const std::string longValue(1 << 20, 'x');
  writeFile("long.txt", "K\n" + longValue + "\n");
  std::vector<LineRecord> records;
  ASSERT_TRUE(readRecordFile("long.txt", 2, 1, &records));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].value, longValue);
}
