// The warnings file: nine-line blocks appended whenever non-critical content is missing.
#include "core/ENV.h"
#include "core/systemcore.h"
#include "platform/files.h"
#include "platform/system.h"

void writeWarning(const std::string& text) {
  const std::string date = platform::formatDate(kWarningDateMask);
  // The block goes after everything the file holds, without reading what is there.
  const int32_t file = platform::openFileAppend(engine.WARNINGS);
  if (file == 0) {
    reportUnwritable("warnings file", engine.WARNINGS);
    return;
  }
  platform::writeLine(file, "Warning:");
  platform::writeLine(file, "Following Situation Caused This Warning:");
  platform::writeLine(file, "");
  platform::writeLine(file, "QUORVEL WARNING:DATE:" + date);
  platform::writeLine(file, text);
  platform::writeLine(file, "Program/Engine Is Continued");
  platform::writeLine(file, "To Awoid Warnings Add Needed File(s) Or Use Correct Path/Data");
  platform::writeLine(file,
                      "This Situation Is NOT Critical, Engine / Application Will Work Fine, But "
                      "Without The Missing Data");
  platform::writeLine(file, "");
  platform::closeFile(file);
}
