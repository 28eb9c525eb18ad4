// The line-record reader over the platform's file service.
#include "core/line_records.h"

#include <algorithm>
#include <utility>

#include "platform/files.h"

int32_t openRecordFile(const std::string& path) { return platform::openFileRead(path); }

bool readRecord(int32_t file, int32_t lineCount, std::vector<std::string>* lines) {
  lines->clear();
  if (platform::endOfFile(file)) return false;
  const int32_t count = std::max(lineCount, 1);
  lines->reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // At the end of the file readLine gives the empty line.
    lines->push_back(platform::readLine(file));
  }
  return true;
}

bool readKeyValueRecord(int32_t file, int32_t lineCount, int32_t valueLine, LineRecord* record) {
  record->key.clear();
  record->value.clear();
  // The same lines readRecord reads, keeping only the two asked for (no list of lines per record:
  // definition files are read for every kind of every map).
  if (platform::endOfFile(file)) return false;
  const int32_t count = std::max(lineCount, 1);
  for (int32_t i = 0; i < count; ++i) {
    std::string line = platform::readLine(file);
    if (i == valueLine) record->value = line;
    if (i == 0) record->key = std::move(line);
  }
  return true;
}

void closeRecordFile(int32_t file) { platform::closeFile(file); }
