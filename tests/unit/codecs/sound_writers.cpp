// Writes the codec tests' sound fixtures (WAV by hand, Ogg Vorbis through libvorbisenc) and files.
#include <stdlib.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/unit/codecs/codec_fixtures.h"

namespace codec_test {

namespace {

void putLe16(Bytes* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}

// The low half goes first: 44100 is written as 44 AC 00 00.
void putLe32(Bytes* out, uint32_t v) {
  putLe16(out, v & 0xFFFF);
  putLe16(out, v >> 16);
}

// A page only points into the stream's own buffers, so its bytes are copied before the stream is
// used again.
void appendPage(const ogg_page& page, Bytes* out) {
  out->insert(out->end(), page.header, page.header + page.header_len);
  out->insert(out->end(), page.body, page.body + page.body_len);
}

}  // namespace

Bytes riffChunk(const char id[4], const Bytes& body) {
  Bytes out(id, id + 4);
  // The length leaves out the pad byte: a 3-byte body records 3 but takes 12 bytes in all with the
  // header.
  putLe32(&out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 == 1) out.push_back(0);
  return out;
}

Bytes encodeWav(uint16_t formatCode, uint16_t channels, uint32_t rate, uint16_t bits,
                const Bytes& sampleBytes, const Bytes& extraChunks) {
  constexpr uint16_t kExtensible = 0xFFFE;
  constexpr uint16_t kPcm = 1;
  // Bytes per frame across all channels: 2 channels of 16 bits give 4, and at 44100 Hz a byte rate
  // of 176400.
  const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
  Bytes fmt;
  putLe16(&fmt, formatCode);
  putLe16(&fmt, channels);
  putLe32(&fmt, rate);
  putLe32(&fmt, rate * blockAlign);
  putLe16(&fmt, blockAlign);
  putLe16(&fmt, bits);
  if (formatCode == kExtensible) {
    // The 22 bytes are the valid bits (2), the channel mask (4) and the GUID (16), which brings
    // the format body from 16 to 40 bytes.
    putLe16(&fmt, 22);    // extension size
    putLe16(&fmt, bits);  // valid bits
    putLe32(&fmt, 0);     // channel mask
    putLe16(&fmt, kPcm);  // sub-format GUID: the format code, then the fixed remainder
    fmt.insert(fmt.end(), {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38,
                           0x9B, 0x71});
  }
  Bytes body = {'W', 'A', 'V', 'E'};
  // Inserted unchanged, so the caller supplies complete chunks, padding included, for example from
  // riffChunk.
  body.insert(body.end(), extraChunks.begin(), extraChunks.end());
  const Bytes fmtChunk = riffChunk("fmt ", fmt);
  const Bytes dataChunk = riffChunk("data", sampleBytes);
  body.insert(body.end(), fmtChunk.begin(), fmtChunk.end());
  body.insert(body.end(), dataChunk.begin(), dataChunk.end());
  Bytes out = {'R', 'I', 'F', 'F'};
  // Counts everything after this field, "WAVE" included. A plain format chunk and 8 sample bytes
  // give 4 + 24 + 16 = 44, for a file of 52 bytes.
  putLe32(&out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<int16_t> sineTone(int frames, int channels, int rate, double hertz, double amplitude) {
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    // `amplitude` is in sample units and should not exceed 32767, or the cast to 16 bits cannot
    // hold the peak. At rate 8000, 2000 Hz and amplitude 1000, the samples are 0, 1000, 0, -1000.
    const double value = amplitude * std::sin(2.0 * M_PI * hertz * i / rate);
    for (int c = 0; c < channels; ++c) samples.push_back(static_cast<int16_t>(std::lround(value)));
  }
  return samples;
}

Bytes encodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate) {
  constexpr float kQuality = 0.4f;
  constexpr int kFramesPerWrite = 1024;
  constexpr float kInt16Range = 32768.0f;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, kQuality) != 0) {
    vorbis_info_clear(&info);
    return {};
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The fixed serial number keeps it from varying between runs.
  ogg_stream_init(&stream, 1);
  ogg_packet header, commentHeader, codeHeader;
  // Vorbis requires these three packets first and in this order: identification, comment, codec
  // setup.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  Bytes out;
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(page, &out);
  // Samples that do not fill a whole frame at the end are left out.
  const int frames = static_cast<int>(samples.size()) / channels;
  int done = 0;
  bool finished = false;
  // Feeds up to 1024 frames per pass: 2500 frames go in as 1024, 1024 and 452. The next pass has
  // none left and signals the end, which lets the encoder mark its last packet; the loop stops
  // once the page carrying that mark is out.
  while (!finished) {
    const int n = std::min(kFramesPerWrite, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, n);
      for (int i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c) {
          // Turns interleaved samples into one float array per channel, scaled so that -32768
          // becomes -1.0.
          buffer[c][i] = samples[(done + i) * channels + c] / kInt16Range;
        }
      }
      vorbis_analysis_wrote(&dsp, n);
      done += n;
    } else {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
    }
    // The encoder buffers input, so one write may yield no block or several; all that are ready
    // are drained.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // The packet argument is null because packets come from the bitrate manager below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          appendPage(page, &out);
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
  }
  // Released in reverse order of setup; the encoder state refers to `info`, so that goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::string makeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-codecs-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so `pattern` then holds the real folder name.
  // Failure gives an empty string.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

void removeFolder(const std::string& folder) {
  // The error code overload keeps a failed removal from throwing during test clean-up.
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // A failed open or write is not reported to the caller.
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Stream buffer iterators take raw bytes without skipping whitespace. A file that cannot be
  // opened reads as empty.
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace codec_test
