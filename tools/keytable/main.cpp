// definition-key-table [--write FILE | --check FILE]: the tile definition key table of the
// author's reference, made from the engine's own key table so that it cannot drift.
//
// Without options the table is printed. --write replaces the table in FILE (between the two
// marker lines); --check fails when the table in FILE differs from the engine's.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "content/definition_keys.h"

namespace {

using definition_keys::kDefinitionKeyCount;
using definition_keys::kDefinitionKeyInfo;
using definition_keys::kDefinitionKeyNames;
using definition_keys::ValueType;

constexpr const char* kBegin = "<!-- definition key table: made by definition-key-table -->";
constexpr const char* kEnd = "<!-- end of the definition key table -->";

const char* valueText(ValueType type) {
  switch (type) {
    case ValueType::kInteger:
      return "whole number";
    case ValueType::kByte:
      return "whole number, -128 to 127";
    case ValueType::kIntegerAsReal:
      return "whole number";
    case ValueType::kReal:
      return "decimal number";
    case ValueType::kRealRounded:
      return "decimal number, rounded";
    case ValueType::kText:
      return "text";
  }
  return "";
}

std::string table() {
  std::ostringstream out;
  out << "| Key | Value | What it does |\n|---|---|---|\n";
  for (int k = 0; k < kDefinitionKeyCount; ++k) {
    const auto& info = kDefinitionKeyInfo[k];
    out << "| `" << kDefinitionKeyNames[k] << "` | " << valueText(info.type) << " | "
        << info.meaning << " |\n";
  }
  return out.str();
}

bool readFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The text between the marker lines (after the begin line, up to the end line), and where it is.
bool findTable(const std::string& text, size_t* from, size_t* to) {
  const size_t begin = text.find(kBegin);
  if (begin == std::string::npos) return false;
  *from = text.find('\n', begin);
  *to = text.find(kEnd, begin);
  if (*from == std::string::npos || *to == std::string::npos || *to < *from) return false;
  ++*from;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    std::fputs(table().c_str(), stdout);
    return 0;
  }
  const std::string mode = argv[1];
  if (argc != 3 || (mode != "--write" && mode != "--check")) {
    std::fprintf(stderr, "usage: definition-key-table [--write FILE | --check FILE]\n");
    return 2;
  }
  const std::string path = argv[2];
  std::string text;
  size_t from = 0, to = 0;
  if (!readFile(path, &text) || !findTable(text, &from, &to)) {
    std::fprintf(stderr, "%s: no definition key table between its marker lines\n", path.c_str());
    return 1;
  }
  const std::string fresh = table();
  if (mode == "--check") {
    if (text.compare(from, to - from, fresh) == 0) return 0;
    std::fprintf(stderr,
                 "%s: the definition key table differs from content/definition_keys.h; "
                 "run definition-key-table --write %s\n",
                 path.c_str(), path.c_str());
    return 1;
  }
  text.replace(from, to - from, fresh);
  std::ofstream out(path, std::ios::binary);
  out << text;
  return out ? 0 : 1;
}
