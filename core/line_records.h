// The line-record reader for the engine's text files: records of a fixed number of lines.
//
// Configuration, codec, error-code and tile definition files are all read this way. A line ends
// at CR, LF or CR LF; the end of the file ends the last line. Blank lines are not skipped: a
// line's role is given by its position alone, so one stray line shifts every later record. Lines
// may hold any bytes and be of any length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Lines of a key and value record, and of a codec record (key, ignored, value, ignored).
constexpr int32_t kKeyValueRecordLines = 2;
constexpr int32_t kCodecRecordLines = 4;
// Where the value sits in those records.
constexpr int32_t kKeyValueValueLine = 1;
constexpr int32_t kCodecValueLine = 2;

// One record seen as a key (its first line) and a value (the line the reader was asked for).
struct LineRecord {
  std::string key;
  std::string value;
};

// Opens `path` (an engine path) for record reading; returns a file number, 0 when it cannot be
// opened. Close it with closeRecordFile.
int32_t openRecordFile(const std::string& path);

// Reads the next record of `lineCount` lines (at least 1) into `lines`. The end-of-file test is
// made only before the record's first line: returns false, leaving `lines` empty, when the file is
// at its end there; lines past the end of the file read as empty.
bool readRecord(int32_t file, int32_t lineCount, std::vector<std::string>* lines);

// As readRecord, keeping the first line as the key and line `valueLine` as the value (empty when
// `valueLine` lies outside the record).
bool readKeyValueRecord(int32_t file, int32_t lineCount, int32_t valueLine, LineRecord* record);

void closeRecordFile(int32_t file);
