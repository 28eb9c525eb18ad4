// Output files of the generator: folders, CR LF text files, indexed PNG images, Ogg Vorbis sounds.
#include <png.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "contentgen.h"

namespace contentgen {

namespace {

constexpr float kVorbisQuality = 0.1f;  // small files; the sounds are short and simple
constexpr int kEncodeChunk = 1024;      // samples handed to the encoder at a time
constexpr int kOggSerial = 0x51554F52;  // fixed stream serial so that output is reproducible

bool writePage(std::FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, page.header_len, f) == static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
}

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
  if (!ensureParentFolder(path) || c.width <= 0 || c.height <= 0) return false;
  // Only the colours the picture uses go into its colour table, keeping files small.
  std::vector<int> remap(p.colours.size(), -1);
  std::vector<uint8_t> table;
  std::vector<uint8_t> indices(c.pixels.size());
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
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(c.width);
  image.height = static_cast<png_uint_32>(c.height);
  image.format = alphaZero ? PNG_FORMAT_RGBA_COLORMAP : PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(used);
  std::vector<uint8_t> colours;
  if (alphaZero) {
    colours = table;
  } else {
    for (size_t i = 0; i < table.size(); i += 4) {
      colours.insert(colours.end(), {table[i], table[i + 1], table[i + 2]});
    }
  }
  int ok =
      png_image_write_to_file(&image, path.c_str(), 0, indices.data(), c.width, colours.data());
  png_image_free(&image);
  return ok != 0;
}

bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int rate) {
  if (!ensureParentFolder(path)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, kVorbisQuality) != 0) {
    vorbis_info_clear(&vi);
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "quorvel contentgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, kOggSerial);
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &headerComment);
  ogg_stream_packetin(&os, &headerCode);
  ogg_page page;
  bool ok = true;
  while (ogg_stream_flush(&os, &page) != 0) ok = ok && writePage(f, page);
  size_t pos = 0;
  bool finished = false;
  while (!finished) {
    size_t n = std::min<size_t>(kEncodeChunk, samples.size() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[pos + i];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          ok = ok && writePage(f, page);
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
    if (n == 0 && !finished) {
      while (ogg_stream_flush(&os, &page) != 0) ok = ok && writePage(f, page);
      finished = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

}  // namespace contentgen
