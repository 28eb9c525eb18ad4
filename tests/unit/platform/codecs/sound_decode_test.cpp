// Decoding of WAV (every sample format) and Ogg Vorbis fixtures, and bad sound input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/codecs/audio.h"
#include "tests/unit/platform/codecs/codec_fixtures.h"

namespace codec_test {
namespace {

// Encodes short sounds in memory, decodes them and compares format and samples with what went in:
// exactly for WAV, by average error for Ogg Vorbis. Most files also go through probeSound, which
// must report the same channels, rate and length as the full decode, or refuse the same bad input.
// The failure cases start from good files that are cut or altered, or from formats the decoder
// does not accept.
constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

// Copies the bit patterns unchanged, four bytes per float. This matches the little-endian layout
// of WAV on a little-endian machine.
Bytes floatBytes(const std::vector<float>& values) {
  Bytes out(values.size() * 4);
  std::memcpy(out.data(), values.data(), out.size());
  return out;
}

// The samples are the raw bytes of the data chunk. The expected values are interleaved by channel,
// so their number is frames times channels.
struct WavCase {
  std::string name;
  uint16_t format;
  uint16_t channels;
  uint16_t bits;
  Bytes samples;
  std::vector<int16_t> expected;
};

TEST(CodecSoundDecodeTest, WavSampleFormatsBecomeInt16) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 8-bit samples are centred on 128 and scaled by 256: 0xFF gives 127 * 256 = 32512. The 24-bit
  // and 32-bit samples keep their top 16 bits without rounding, so 0x1234FF gives 0x1234 and not
  // 0x1235. Floats are scaled by 32767 and rounded, so 0.5 gives 16384. Values beyond full scale
  // are clamped and NaN becomes silence.
  const std::vector<WavCase> cases = {
      {"unsigned 8", kPcm, 1, 8, {0x80, 0xFF, 0x00, 0x81}, {0, 32512, -32768, 256}},
      {"16 stereo",
       kPcm,
       2,
       16,
       {0x34, 0x12, 0x00, 0x80, 0xFF, 0x7F, 0xFF, 0xFF},
       {0x1234, -32768, 32767, -1}},
      {"24", kPcm, 1, 24, {0xFF, 0x34, 0x12, 0x00, 0x00, 0x80}, {0x1234, -32768}},
      {"32", kPcm, 1, 32, {0xCD, 0xAB, 0x34, 0x12, 0x00, 0x00, 0x00, 0x80}, {0x1234, -32768}},
      {"extensible 16", kExtensible, 1, 16, {0x34, 0x12}, {0x1234}},
      {"float", kFloat, 2, 32, floatBytes({0.5f, -1.0f, 1.5f, nan}), {16384, -32767, 32767, 0}},
      // A partial frame at the end is dropped.
      {"16 stereo, odd tail", kPcm, 2, 16, {0x01, 0x00, 0x02, 0x00, 0x03, 0x00}, {1, 2}},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = encodeWav(c.format, c.channels, 22050, c.bits, c.samples);
    codecs::Sound sound;
    std::string error;
    ASSERT_TRUE(codecs::decodeSound(file.data(), file.size(), &sound, &error)) << error;
    EXPECT_EQ(sound.channels, c.channels);
    EXPECT_EQ(sound.sampleRate, 22050);
    EXPECT_EQ(sound.samples, c.expected);
    // The headers alone tell the same format and length.
    codecs::SoundFacts facts;
    ASSERT_TRUE(codecs::probeSound(file.data(), file.size(), &facts, &error)) << error;
    EXPECT_EQ(facts.channels, c.channels);
    EXPECT_EQ(facts.sampleRate, 22050);
    // A frame holds one sample per channel, so the four stereo float values make 2 frames. The odd
    // tail must not be counted here either.
    EXPECT_EQ(facts.frames, static_cast<int64_t>(c.expected.size()) / c.channels);
  }
}

// Unknown chunks, odd-sized ones with their pad byte, before the format chunk are stepped over.
TEST(CodecSoundDecodeTest, WavChunkWalkSkipsOtherChunks) {
  // Three bytes of content need a pad byte that the chunk's length does not count. A walk that
  // forgot it would look for the next chunk one byte too early.
  Bytes extra = riffChunk("LIST", {'a', 'b', 'c'});
  const Bytes junk = riffChunk("junk", Bytes(10, 0xEE));
  extra.insert(extra.end(), junk.begin(), junk.end());
  const Bytes file = encodeWav(kPcm, 1, 8000, 16, {0x02, 0x00, 0xFE, 0xFF}, extra);
  codecs::Sound sound;
  std::string error;
  ASSERT_TRUE(codecs::decodeSound(file.data(), file.size(), &sound, &error)) << error;
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{2, -2}));
  EXPECT_EQ(sound.sampleRate, 8000);
}

// Root of the mean squared difference. The first list must not be empty, and the second must be at
// least as long, since the first sets the loop's range. Working in double matters because the
// square of a full-range difference, 65535, does not fit in a 32-bit int.
double rmsDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::pow(double(a[i]) - double(b[i]), 2);
  return std::sqrt(sum / static_cast<double>(a.size()));
}

TEST(CodecSoundDecodeTest, OggVorbisRoundTripsMonoAndStereo) {
  constexpr double kAmplitude = 12000;
  for (const auto& [channels, rate] : {std::pair{1, 22050}, std::pair{2, 44100}}) {
    SCOPED_TRACE(channels);
    // Half a second of sound: 11025 frames in mono and 22050 in stereo, where the tone holds twice
    // as many samples.
    const int frames = rate / 2;
    const std::vector<int16_t> tone = sineTone(frames, channels, rate, 440.0, kAmplitude);
    const Bytes file = encodeOggVorbis(tone, channels, rate);
    ASSERT_FALSE(file.empty());
    codecs::Sound sound;
    std::string error;
    ASSERT_TRUE(codecs::decodeSound(file.data(), file.size(), &sound, &error)) << error;
    EXPECT_EQ(sound.channels, channels);
    EXPECT_EQ(sound.sampleRate, rate);
    // Vorbis works in blocks, but the decoded length must match to the sample. It also has to be
    // settled before rmsDifference indexes both lists.
    ASSERT_EQ(sound.samples.size(), tone.size());
    // Lossy, but close to the tone: well under a tenth of its amplitude on average.
    EXPECT_LT(rmsDifference(sound.samples, tone), kAmplitude / 10);
    codecs::SoundFacts facts;
    ASSERT_TRUE(codecs::probeSound(file.data(), file.size(), &facts, &error)) << error;
    EXPECT_EQ(facts.channels, channels);
    EXPECT_EQ(facts.sampleRate, rate);
    EXPECT_EQ(facts.frames, frames);
  }
}

// A stream cut in its audio pages keeps what was complete; cut in its headers it fails.
TEST(CodecSoundDecodeTest, OggVorbisCutShortKeepsTheCompletePart) {
  constexpr double kAmplitude = 12000;
  constexpr int kRate = 22050;
  // Long enough for the encoder to spread the audio over several pages.
  const std::vector<int16_t> tone = sineTone(8 * kRate, 1, kRate, 440.0, kAmplitude);
  const Bytes file = encodeOggVorbis(tone, 1, kRate);
  // Cuts by bytes, with no regard to where a page ends, so the last page may well be incomplete.
  const Bytes cut(file.begin(), file.begin() + file.size() * 2 / 3);
  codecs::Sound sound;
  std::string error;
  ASSERT_TRUE(codecs::decodeSound(cut.data(), cut.size(), &sound, &error)) << error;
  // These two checks guard the lines below as well: an empty result would divide by zero in
  // rmsDifference, and one longer than the tone would move the iterator past its end.
  ASSERT_GT(sound.samples.size(), 0u);
  ASSERT_LT(sound.samples.size(), tone.size());
  const std::vector<int16_t> start(tone.begin(), tone.begin() + sound.samples.size());
  EXPECT_LT(rmsDifference(sound.samples, start), kAmplitude / 10);
}

TEST(CodecSoundDecodeTest, BadSoundInputFailsWithAReason) {
  const Bytes good = encodeWav(kPcm, 1, 22050, 16, {0x01, 0x00, 0x02, 0x00});
  Bytes claimsMore = good;
  // The file ends with the data chunk's 4-byte length and 4 bytes of samples, so size - 8 is the
  // low byte of that length.
  claimsMore[claimsMore.size() - 8] = 0x40;  // data chunk length 64, only 4 bytes follow
  Bytes hugeChunk = encodeWav(kPcm, 1, 22050, 16, {0x01, 0x00}, riffChunk("junk", {}));
  // Chunks start after the 12-byte RIFF header, so bytes 12 to 15 name the first one and 16 to 19
  // hold its length. The value becomes 0xFFFFFFFF, which would wrap around if the header size were
  // added in 32 bits.
  hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = 0xFF;
  const Bytes ogg = encodeOggVorbis(sineTone(4000, 1, 8000, 300.0, 8000), 1, 8000);
  const Bytes oggThreeChannels = encodeOggVorbis(sineTone(4000, 3, 8000, 300.0, 8000), 3, 8000);
  Bytes oggDamagedHeader = ogg;
  // An Ogg page header with a single segment takes 27 + 1 bytes, so the damage begins at the first
  // packet and leaves the page signature intact. XOR with a nonzero value is certain to change the
  // bytes it touches.
  for (size_t i = 28; i < 60; ++i) oggDamagedHeader[i] ^= 0x5A;
  // The cuts at 12 and 36 bytes fall after the RIFF header and just before the data chunk. The
  // unsupported formats carry sample bytes, so they cannot be refused merely for being empty.
  const std::vector<std::pair<std::string, Bytes>> cases = {
      {"empty", {}},
      {"text", {'n', 'o', ' ', 's', 'o', 'u', 'n', 'd'}},
      {"RIFF header only", Bytes(good.begin(), good.begin() + 12)},
      {"no data chunk", Bytes(good.begin(), good.begin() + 36)},
      {"data chunk cut short", claimsMore},
      {"chunk longer than the file", hugeChunk},
      {"no samples", encodeWav(kPcm, 1, 22050, 16, {})},
      {"three channels", encodeWav(kPcm, 3, 22050, 16, Bytes(6, 0))},
      {"12-bit", encodeWav(kPcm, 1, 22050, 12, Bytes(4, 0))},
      {"ADPCM", encodeWav(2, 1, 22050, 4, Bytes(4, 0))},
      {"64-bit float", encodeWav(kFloat, 1, 22050, 64, Bytes(8, 0))},
      {"rate 0", encodeWav(kPcm, 1, 0, 16, Bytes(4, 0))},
      {"Ogg signature only", Bytes(ogg.begin(), ogg.begin() + 4)},
      {"Ogg cut in its headers", Bytes(ogg.begin(), ogg.begin() + 100)},
      {"Ogg header damaged", oggDamagedHeader},
      {"Ogg three channels", oggThreeChannels},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    codecs::Sound sound;
    // Leftovers from an earlier sound, which a failed decode has to clear.
    sound.channels = 9;
    sound.samples.assign(3, 1);
    std::string error;
    EXPECT_FALSE(codecs::decodeSound(file.data(), file.size(), &sound, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(sound.channels, 0);
    EXPECT_TRUE(sound.samples.empty());
    // Every one of these is refused by its headers already.
    codecs::SoundFacts facts;
    facts.frames = 5;
    // Still holds the reason from decodeSound. Without clearing it, the check on the probe's own
    // reason would pass whatever the probe did.
    error.clear();
    EXPECT_FALSE(codecs::probeSound(file.data(), file.size(), &facts, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(facts.frames, 0);
  }
}

}  // namespace
}  // namespace codec_test
