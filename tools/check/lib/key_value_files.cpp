// Two-line record files (configuration, error codes, tile definitions): pairing and keys.
#include <algorithm>
#include <map>

#include "tools/check/lib/context.h"

namespace check {

// Walks a file of alternating key and value lines and returns the pairs whose key is known, in
// file order, reporting problems to ctx. Once a blank key or a key's name in a value's place shows
// that the pairing has slipped, the walk ends and the pairs read so far are returned. Otherwise an
// unknown key costs only its own pair. A repeated key adds a second record, so a caller that wants
// one value has to take the last.
std::vector<KeyedValue> checkKeyValueFile(Context* ctx, const TextFile& file,
                                          const std::vector<std::string>& known,
                                          bool unknownIsError,
                                          bool (*textKey)(const std::string& key)) {
  std::vector<KeyedValue> records;
  std::map<std::string, int32_t> firstLine;
  auto isKnown = [&known](const std::string& line) {
    return std::find(known.begin(), known.end(), line) != known.end();
  };
  const std::vector<std::string>& lines = file.lines;
  for (size_t i = 0; i < lines.size(); i += 2) {
    KeyedValue r;
    r.key = lines[i];
    r.keyLine = static_cast<int32_t>(i) + 1;
    r.hasValueLine = i + 1 < lines.size();
    r.value = r.hasValueLine ? lines[i + 1] : std::string();
    if (r.key.empty()) {
      ctx->error(file.shown, r.keyLine,
                 "blank line where a key is expected: from here on keys are read as values and "
                 "values as keys (the pairing has slipped by a line)");
      break;
    }
    // A value that is a key's name: a slip, unless a text key names it on purpose and the next
    // line is a key again (the folder FONT given as the value of FONT).
    const bool nextIsKey = i + 2 >= lines.size() || isKnown(lines[i + 2]);
    const bool textValue = textKey != nullptr && textKey(r.key);
    if (r.hasValueLine && isKnown(r.value) && (!isKnown(r.key) || !textValue || !nextIsKey)) {
      ctx->error(file.shown, r.keyLine + 1,
                 "the key " + quoted(r.value) + " is read as the value of " + quoted(r.key) +
                     ": a line is missing or one too many above (the pairing has slipped by a "
                     "line)");
      break;
    }
    if (!isKnown(r.key)) {
      const std::string near = nearestName(r.key, known);
      const std::string message = "unknown key " + quoted(r.key) + " is skipped with its value";
      if (!near.empty()) {
        ctx->error(file.shown, r.keyLine, message + " (did you mean " + quoted(near) + "?)");
      } else if (unknownIsError) {
        ctx->error(file.shown, r.keyLine, message);
      } else {
        ctx->warning(file.shown, r.keyLine, message);
      }
      continue;
    }
    if (!r.hasValueLine) {
      ctx->error(file.shown, r.keyLine,
                 quoted(r.key) + " has no value line: it reads the empty value");
    }
    // emplace leaves an existing entry alone, so a third occurrence still names the first line.
    auto [at, fresh] = firstLine.emplace(r.key, r.keyLine);
    if (!fresh) {
      ctx->warning(file.shown, r.keyLine,
                   quoted(r.key) + " is given again (first on line " + std::to_string(at->second) +
                       "); the last one counts");
    }
    records.push_back(r);
  }
  return records;
}

}  // namespace check
