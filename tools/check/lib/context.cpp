// The checker's paths, text files and findings.
#include "tools/check/lib/context.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/files.h"

namespace check {

void Context::add(const std::string& file, int32_t line, Severity severity,
                  const std::string& message) {
  report.findings.push_back({file, line, severity, message});
}

std::pair<std::string, int32_t> Context::keyPlace(const std::string& key) const {
  auto found = config.where.find(key);
  if (found != config.where.end()) return found->second;
  return {"CORE/ini.crc", 1};
}

std::string resolveGamePath(const Context& ctx, const std::string& enginePath) {
  std::string slashed = enginePath;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  // The engine runs in the game folder: relative paths start there, absolute ones stay.
  if (!slashed.empty() && slashed.front() == '/') return platform::resolvePath(slashed);
  return platform::resolvePath(ctx.root + "/" + slashed);
}

std::string shownPath(const Context& ctx, const std::string& resolved) {
  std::string shown;
  for (char c : resolved) {
    if (c == '/' && !shown.empty() && shown.back() == '/') continue;  // doubled separators
    shown += c;
  }
  std::string root = ctx.root + "/";
  std::string collapsed;
  for (char c : root) {
    if (c == '/' && !collapsed.empty() && collapsed.back() == '/') continue;
    collapsed += c;
  }
  if (shown.rfind(collapsed, 0) == 0) shown = shown.substr(collapsed.size());
  while (shown.rfind("./", 0) == 0) shown = shown.substr(2);
  return shown;
}

bool isRegularFile(const std::string& resolved) {
  struct stat info {};
  return stat(resolved.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isFolder(const std::string& resolved) {
  struct stat info {};
  return stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TextFile readTextFile(const Context& ctx, const std::string& enginePath) {
  TextFile text;
  const std::string resolved = resolveGamePath(ctx, enginePath);
  text.shown = shownPath(ctx, resolved);
  if (!isRegularFile(resolved)) return text;
  const int32_t file = platform::openFileRead(resolved);
  if (file == 0) return text;
  text.opened = true;
  while (!platform::endOfFile(file)) text.lines.push_back(platform::readLine(file));
  platform::closeFile(file);
  return text;
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (unsigned char c : text) {
    if (c < 32 || c == 127) {
      static const char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "'";
}

}  // namespace check
