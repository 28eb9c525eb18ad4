// quorvel-check GAMEDIR [--warnings-as-errors]: checks a game folder and prints what it finds.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/check/lib/check.h"

namespace {

// Reads the arguments, has the game folder checked and prints the findings and the summary to
// standard output, while usage goes to standard error.
void printUsage() {
  std::fprintf(
      stderr,
      "usage: quorvel-check GAMEDIR [--warnings-as-errors]\n"
      "Checks the game folder GAMEDIR (the folder holding CORE/ini.crc) and prints one\n"
      "FILE:LINE: line per problem. Exit status: 0 clean, 1 errors, 2 folder unreadable.\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  bool warningsAsErrors = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--warnings-as-errors") == 0) {
      warningsAsErrors = true;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      printUsage();
      return 0;
    } else if (folder.empty() && argv[i][0] != '-') {
      folder = argv[i];
    } else {
      // An unknown option or a second folder ends the run with 2, the same status as an unreadable
      // folder.
      printUsage();
      return 2;
    }
  }
  // An empty argument passes through the loop without setting a folder and is caught here too.
  if (folder.empty()) {
    printUsage();
    return 2;
  }
  const check::Report report = check::checkGameFolder(folder);
  for (const check::Finding& f : report.findings) {
    std::printf("%s\n", check::formatFinding(folder, f).c_str());
  }
  std::printf("%s\n", check::summaryLine(report).c_str());
  return check::exitStatus(report, warningsAsErrors);
}
