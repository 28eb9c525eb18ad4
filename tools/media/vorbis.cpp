// Ogg Vorbis files through libvorbisenc, and the sine tones the tests encode.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

#include "tools/media/media.h"

namespace media {

namespace {

// Encodes interleaved samples into an Ogg Vorbis file held in memory. The float version of
// encodeOggVorbis sends the three header packets first, then feeds the encoder in portions and
// moves finished blocks through packets into pages until the stream ends. The 16-bit version only
// rescales its samples and calls the float one, and sineTone makes samples in that 16-bit form.
constexpr int kFramesPerWrite = 1024;  // frames handed to the encoder at a time
// Maps -32768 to exactly -1.0 and 16384 to 0.5.
constexpr float kInt16Range = 32768.0f;

// Header and body lie in separate buffers that belong to the stream, so both are copied before the
// next page is asked for.
void appendPage(const ogg_page& page, Bytes* out) {
  out->insert(out->end(), page.header, page.header + page.header_len);
  out->insert(out->end(), page.body, page.body + page.body_len);
}

}  // namespace

Bytes encodeOggVorbis(const std::vector<float>& samples, int channels, int rate,
                      const VorbisOptions& options) {
  // The sample count is divided by the channels below, so zero must not get past this point.
  if (channels <= 0) return {};
  vorbis_info info;
  vorbis_info_init(&info);
  // An empty result tells the caller that the encoder refused the settings; only info exists yet
  // to be cleared.
  if (vorbis_encode_init_vbr(&info, channels, rate, options.quality) != 0) {
    vorbis_info_clear(&info);
    return {};
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  if (!options.encoderName.empty()) {
    vorbis_comment_add_tag(&comment, "ENCODER", options.encoderName.c_str());
  }
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, options.serial);
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  Bytes out;
  // A flush forces the headers out even though they do not fill a page, so the audio starts on a
  // new one.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(page, &out);
  // Samples that do not make up a whole frame are dropped: 7 stereo samples count as 3 frames.
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  size_t done = 0;
  bool finished = false;
  while (!finished) {
    // 2500 frames go in as 1024, 1024 and 452; the next round finds 0 and ends the stream.
    const size_t n = std::min<size_t>(kFramesPerWrite, frames - done);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        // The encoder takes one array per channel, so the interleaved samples are split here.
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is taken here because the bitrate manager hands them out below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          appendPage(page, &out);
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
    // No input follows the end mark, so whatever is still held is flushed and the loop ends even
    // without an end-of-stream page.
    if (n == 0 && !finished) {
      while (ogg_stream_flush(&stream, &page) != 0) appendPage(page, &out);
      finished = true;
    }
  }
  // The block depends on the dsp state and that on info, so they are cleared in this order.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

Bytes encodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate,
                      const VorbisOptions& options) {
  std::vector<float> scaled(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) scaled[i] = samples[i] / kInt16Range;
  return encodeOggVorbis(scaled, channels, rate, options);
}

std::vector<int16_t> sineTone(int frames, int channels, int rate, double hertz, double amplitude) {
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    // The amplitude is in 16-bit units. At rate 48000 and 12000 hertz the frames run 0, amplitude,
    // 0, -amplitude, the same in every channel.
    const double value = amplitude * std::sin(2.0 * M_PI * hertz * i / rate);
    for (int c = 0; c < channels; ++c) samples.push_back(static_cast<int16_t>(std::lround(value)));
  }
  return samples;
}

}  // namespace media
