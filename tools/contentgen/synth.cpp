// Sounds from recipes: tones, glides and filtered noise with simple envelopes, mixed and encoded.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "contentgen.h"

namespace contentgen {

namespace {

// Renders the recipes in sounds.txt into mono sample buffers and writes them as Ogg Vorbis. Each
// voice line is parsed into a Voice, then oscillator, low-pass filter and envelope are applied
// sample by sample and added to the sound's shared buffer. When all voices are in, the buffer is
// scaled to the requested peak, so amplitudes only set the balance between voices.
constexpr int kSampleRate = 22050;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kMaxSeconds = 60.0;
constexpr double kFadeOutSeconds = 0.05;  // avoids a click at the very end

// Times are in seconds and frequencies in hertz. An attack or decay of 0 switches that part of the
// envelope off.
struct Voice {
  double start = 0, duration = 0, freq0 = 0, freq1 = 0, amp = 0, attack = 0, decay = 0;
  double lowpass = 1.0;  // noise only: one-pole filter coefficient, 1 = unfiltered
  std::string wave;
};

// Phase counts whole cycles, not radians, and only its fraction matters. Noise ignores it and
// advances its own state, which must not be zero. A name matching none of the waves gives a sine.
double waveValue(const std::string& wave, double phase, uint32_t* noise) {
  double p = phase - std::floor(phase);
  if (wave == "square") return p < 0.5 ? 1.0 : -1.0;
  // Rises from -1 at 0 to 1 at 0.5, then falls back, crossing 0 at 0.25 and 0.75.
  if (wave == "tri") return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
  if (wave == "saw") return 2.0 * p - 1.0;
  if (wave == "bell") return std::sin(kTwoPi * p) + 0.4 * std::sin(kTwoPi * 2.76 * p);
  if (wave == "noise") {
    *noise ^= *noise << 13;
    *noise ^= *noise >> 17;
    *noise ^= *noise << 5;
    return static_cast<double>(*noise) / 2147483648.0 - 1.0;
  }
  return std::sin(kTwoPi * p);
}

double envelope(const Voice& v, double t) {
  if (t < 0 || t > v.duration) return 0.0;
  double a = v.attack > 0 && t < v.attack ? t / v.attack : 1.0;
  // Decay starts only when the attack is over. With attack 0.1 and decay 0.5, the level at 0.6 s
  // is exp(-1), about 0.37.
  double d = v.decay > 0 ? std::exp(-(t - std::min(t, v.attack)) / v.decay) : 1.0;
  double release = std::min(1.0, (v.duration - t) / kFadeOutSeconds);
  return a * d * release;
}

void mixVoice(const Voice& v, std::vector<float>* mix, uint32_t seed) {
  int first = static_cast<int>(v.start * kSampleRate);
  int count = static_cast<int>(v.duration * kSampleRate);
  double phase = 0.0, filtered = 0.0;
  uint32_t noise = seed | 1u;
  for (int i = 0; i < count; ++i) {
    int at = first + i;
    // Samples outside the sound are dropped, so a voice may run past its end.
    if (at < 0 || at >= static_cast<int>(mix->size())) continue;
    double t = static_cast<double>(i) / kSampleRate;
    double f = v.freq0 + (v.freq1 - v.freq0) * (t / std::max(v.duration, 1e-6));
    // Phase is summed step by step because the frequency may change. Taking f * t instead would
    // make a glide from 200 to 400 Hz end at a pitch of 600.
    phase += f / kSampleRate;
    double s = waveValue(v.wave, phase, &noise);
    // With a coefficient of 0.25, a steady input of 1 gives 0.25, then 0.4375, creeping towards 1.
    filtered += v.lowpass * (s - filtered);
    (*mix)[at] += static_cast<float>(filtered * v.amp * envelope(v, t));
  }
}

// The word count must match the form exactly. On failure the voice may be half filled, so the
// caller discards it.
bool parseVoice(const SourceLine& l, Voice* v) {
  // tone START DUR FREQ AMP WAVE ATTACK DECAY
  // glide START DUR FREQ0 FREQ1 AMP WAVE ATTACK DECAY
  // noise START DUR AMP ATTACK DECAY LOWPASS
  const auto& w = l.words;
  bool ok = false;
  if (w[0] == "tone" && w.size() == 8) {
    ok = parseFloat(w[1], &v->start) && parseFloat(w[2], &v->duration) &&
         parseFloat(w[3], &v->freq0) && parseFloat(w[4], &v->amp) && parseFloat(w[6], &v->attack) &&
         parseFloat(w[7], &v->decay);
    // Equal ends make the glide formula in mixVoice hold a steady pitch.
    v->freq1 = v->freq0;
    v->wave = w[5];
  } else if (w[0] == "glide" && w.size() == 9) {
    ok = parseFloat(w[1], &v->start) && parseFloat(w[2], &v->duration) &&
         parseFloat(w[3], &v->freq0) && parseFloat(w[4], &v->freq1) && parseFloat(w[5], &v->amp) &&
         parseFloat(w[7], &v->attack) && parseFloat(w[8], &v->decay);
    v->wave = w[6];
  } else if (w[0] == "noise" && w.size() == 7) {
    ok = parseFloat(w[1], &v->start) && parseFloat(w[2], &v->duration) &&
         parseFloat(w[3], &v->amp) && parseFloat(w[4], &v->attack) && parseFloat(w[5], &v->decay) &&
         parseFloat(w[6], &v->lowpass);
    v->wave = "noise";
  }
  return ok && v->duration > 0;
}

}  // namespace

void writeSounds(Sources* src) {
  std::vector<SourceLine> lines = readSourceLines(src->sourceDir + "/sounds.txt", &src->errors);
  for (size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& head = lines[i];
    if (head.words.empty()) continue;
    double seconds = 0, peak = 0;
    if (head.words[0] != "sound" || head.words.size() != 4 ||
        !parseFloat(head.words[2], &seconds) || !parseFloat(head.words[3], &peak) || seconds <= 0 ||
        seconds > kMaxSeconds || peak <= 0 || peak > 1) {
      reportError(src, head, "expected: sound OUT SECONDS PEAK, voices, end");
      continue;
    }
    // Half a second gives 11025 samples.
    std::vector<float> mix(static_cast<size_t>(seconds * kSampleRate), 0.0f);
    uint32_t seed = 1;
    bool ended = false;
    while (++i < lines.size()) {
      const SourceLine& l = lines[i];
      if (l.words.empty()) continue;
      if (l.words[0] == "end") {
        ended = true;
        break;
      }
      Voice v;
      if (!parseVoice(l, &v)) {
        reportError(src, l, "bad voice");
        continue;
      }
      // Each accepted voice gets its own seed, so layered noises differ yet come out the same on
      // every run. Reordering voices changes their noise.
      mixVoice(v, &mix, seed += 7919);
    }
    if (!ended) reportError(src, head, "sound without end");
    float loudest = 0.0f;
    for (float s : mix) loudest = std::max(loudest, std::fabs(s));
    // A silent mix is left alone, which avoids dividing by zero. Otherwise a loudest sample of 2.5
    // with peak 0.8 scales everything by 0.32.
    if (loudest > 0.0f) {
      for (float& s : mix) s *= static_cast<float>(peak) / loudest;
    }
    if (!writeOggVorbis(src->gameDir + "/" + head.words[1], mix, kSampleRate)) {
      reportError(src, head, "cannot write " + head.words[1]);
    }
  }
}

}  // namespace contentgen
