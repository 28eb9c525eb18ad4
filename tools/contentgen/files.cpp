// Output files of the generator: folders, CR LF text files, indexed PNG images, Ogg Vorbis sounds.
#include <filesystem>
#include <fstream>

#include "contentgen.h"
#include "tools/media/media.h"

namespace contentgen {

namespace {

// Small files; the sounds are short and simple. A fixed stream serial keeps output reproducible.
const media::VorbisOptions kVorbis = {0.1f, 0x51554F52, "quorvel contentgen"};

}  // namespace

bool ensureParentFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (parent.empty()) return true;
  std::filesystem::create_directories(parent, ec);
  return !ec;
}

bool writeTextFile(const std::string& path, const std::vector<std::string>& lines) {
  if (!ensureParentFolder(path)) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (const std::string& l : lines) out << l << "\r\n";
  return static_cast<bool>(out);
}

bool writeIndexedPng(const std::string& path, const Canvas& c, const Palette& p, bool alphaZero) {
  if (c.width <= 0 || c.height <= 0) return false;
  // Only the colours the picture uses go into its colour table, keeping files small.
  std::vector<int> remap(p.colours.size(), -1);
  media::Bytes table;
  media::Bytes indices(c.pixels.size());
  int used = 0;
  remap[kTransparentIndex] = used++;
  const Rgb& key = p.colours[kTransparentIndex];
  table.insert(table.end(), {key.r, key.g, key.b, static_cast<uint8_t>(alphaZero ? 0 : 255)});
  for (size_t i = 0; i < c.pixels.size(); ++i) {
    int v = c.pixels[i];
    if (remap[v] < 0) {
      remap[v] = used++;
      const Rgb& col = p.colours[v];
      table.insert(table.end(), {col.r, col.g, col.b, 255});
    }
    indices[i] = static_cast<uint8_t>(remap[v]);
  }
  const media::Bytes png = media::encodeIndexedPng(c.width, c.height, indices, table, alphaZero);
  return !png.empty() && media::writeFile(path, png);
}

bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int rate) {
  const media::Bytes ogg = media::encodeOggVorbis(samples, 1, rate, kVorbis);
  return !ogg.empty() && media::writeFile(path, ogg);
}

}  // namespace contentgen
