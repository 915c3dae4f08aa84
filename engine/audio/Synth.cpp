/*
 * Renders tones and noise into mono samples and wraps them as clips. Render does the work: it
 * checks the rate and duration, produces the raw wave or filtered noise, then applies amplitude
 * and envelope. Sweep and Noise fill in a tone and pass it to Make, while Chord mixes and Sequence
 * joins several renders. An empty vector from Render means the tone was refused and logged.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kMaxDuration = 10.0f;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

// Above half the sample rate a tone cannot be represented, so at 44100 Hz a request for 30000
// becomes 22050. NaN becomes 440 Hz, which fits every rate Render accepts, since the lowest allows
// up to 4000 Hz.
float ClampHz(float hz, int sampleRate, const char* what) {
  float nyquist = sampleRate * 0.5f;
  if (std::isnan(hz) || hz < 1.0f || hz > nyquist) {
    float clamped = std::isnan(hz) ? 440.0f : std::clamp(hz, 1.0f, nyquist);
    Log::Warning(std::string("Synth ") + what + " of " + std::to_string(hz) + " Hz clamped to " +
                 std::to_string(clamped) + " Hz.");
    return clamped;
  }
  return hz;
}

float NonNegative(float v) { return std::isnan(v) ? 0.0f : std::max(0.0f, v); }

/// Envelope level at time t of a sound lasting duration.
class EnvelopeShape {
 public:
  // Stages longer than the sound shrink in proportion: attack 1, decay 1 and release 2 in a 2 s
  // sound are halved to 0.5, 0.5 and 1. Sustain is a level, not a time, and is not scaled.
  EnvelopeShape(const SynthEnvelope& e, float duration)
      : attack_(NonNegative(e.attack)),
        decay_(NonNegative(e.decay)),
        release_(NonNegative(e.release)),
        sustain_(std::isnan(e.sustain) ? 1.0f : std::clamp(e.sustain, 0.0f, 1.0f)),
        duration_(duration) {
    float total = attack_ + decay_ + release_;
    if (total > duration) {
      float k = duration / total;
      attack_ *= k;
      decay_ *= k;
      release_ *= k;
    }
  }

  // With attack 0.1, decay 0.1, sustain 0.5 and release 0.2 over 1 s, the level is 0.5 at 0.05 s,
  // 0.75 at 0.15 s, 0.5 at 0.5 s and 0.25 at 0.9 s. A stage of length 0 fails its comparison, so
  // it never divides by zero.
  float At(float t) const {
    float level = sustain_;
    if (t < attack_) level = t / attack_;
    else if (t < attack_ + decay_) level = 1.0f - (1.0f - sustain_) * (t - attack_) / decay_;
    float left = duration_ - t;
    if (left < release_) level *= std::max(0.0f, left / release_);
    return level;
  }

 private:
  float attack_, decay_, release_, sustain_, duration_;
};

/// xorshift32: the same noise for the same seed on every machine.
class NoiseSource {
 public:
  // A state of 0 would stay 0 through every shift and xor, so seed 0 is replaced by a fixed value.
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state spans nearly all 32-bit values; dividing by half that range gives 0..2, and
    // subtracting 1 centres it on -1..1.
    return static_cast<float>(state_) / 2147483647.5f - 1.0f;
  }

 private:
  uint32_t state_;
};

// Expects a phase in 0..1, one full cycle. At 0.25 the sine and square read 1, the triangle 0 and
// the saw -0.5. Noise has no phase and gives 0 here; Render sends it to RenderNoise instead.
float Wave(Waveform w, double phase) {
  switch (w) {
    case Waveform::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5));
    case Waveform::Saw: return static_cast<float>(2.0 * phase - 1.0);
    case Waveform::Noise: break;
  }
  return 0.0f;
}

std::vector<float> RenderNoise(const SynthTone& tone, size_t n, int sampleRate) {
  std::vector<float> out(n);
  NoiseSource noise(tone.seed);
  // A one-pole low-pass: enough to turn hiss into a rumble or a whoosh.
  float alpha = 1.0f;
  // For noise the tone's frequency is the cutoff. At 0 or below alpha stays 1 and the noise passes
  // unfiltered.
  if (tone.frequency > 0.0f) {
    float cutoff = ClampHz(tone.frequency, sampleRate, "noise cutoff");
    // A 1000 Hz cutoff at 44100 Hz gives about 0.13, so each output moves 13% of the way towards
    // the next noise value.
    alpha = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / sampleRate);
  }
  float y = 0.0f;
  float peak = 0.0f;
  for (float& v : out) {
    y += alpha * (noise.Next() - y);
    v = y;
    peak = std::max(peak, std::fabs(y));
  }
  // Smoothing loses level; bring it back so amplitude means the same for every cutoff.
  if (peak > 0.0f)
    for (float& v : out) v /= peak;
  return out;
}
}  // namespace

std::vector<float> Synth::Render(const SynthTone& tone, int sampleRate) {
  if (sampleRate < kMinRate || sampleRate > kMaxRate) {
    Log::Error("Synth sample rate " + std::to_string(sampleRate) + " Hz is outside " + std::to_string(kMinRate) + ".." +
               std::to_string(kMaxRate) + ".");
    return {};
  }
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(tone.duration > 0.0f && tone.duration <= kMaxDuration)) {
    Log::Error("Synth duration " + std::to_string(tone.duration) + " s is outside 0..10 s.");
    return {};
  }
  // At least 2 samples, because n - 1 is a divisor below.
  size_t n = std::max<size_t>(2, static_cast<size_t>(std::lround(tone.duration * sampleRate)));
  float amplitude = std::isnan(tone.amplitude) ? 0.0f : std::clamp(tone.amplitude, 0.0f, 1.0f);
  EnvelopeShape envelope(tone.envelope, tone.duration);

  std::vector<float> out;
  if (tone.waveform == Waveform::Noise) {
    out = RenderNoise(tone, n, sampleRate);
  } else {
    out.resize(n);
    double from = ClampHz(tone.frequency, sampleRate, "frequency");
    // Without a positive end frequency the ratio is 1 and the pitch stays constant.
    double to = tone.endFrequency > 0.0f ? ClampHz(tone.endFrequency, sampleRate, "end frequency") : from;
    double ratio = to / from;
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
      out[i] = Wave(tone.waveform, phase);
      double progress = static_cast<double>(i) / static_cast<double>(n - 1);
      // The sweep is even in pitch, not in Hz: from 200 to 800 Hz the midpoint is 200 * 4^0.5 =
      // 400 Hz. Adding up the phase step by step keeps the wave continuous while the frequency
      // changes.
      phase += from * std::pow(ratio, progress) / sampleRate;
      // Keeps the phase within the single cycle that Wave expects.
      phase -= std::floor(phase);
    }
  }
  // Time runs so the last sample sits exactly at the end, where the release reaches silence.
  for (size_t i = 0; i < n; ++i) {
    float t = tone.duration * static_cast<float>(i) / static_cast<float>(n - 1);
    out[i] *= amplitude * envelope.At(t);
  }
  return out;
}

std::shared_ptr<AudioClip> Synth::Make(std::string name, const SynthTone& tone, int sampleRate) {
  std::vector<float> samples = Render(tone, sampleRate);
  if (samples.empty()) return nullptr;
  return AudioClip::FromSamples(std::move(name), samples, 1, sampleRate);
}

// A toHz of 0 or less gives a steady tone at fromHz.
std::shared_ptr<AudioClip> Synth::Sweep(std::string name, Waveform waveform, float fromHz, float toHz, float duration,
                                        float amplitude, SynthEnvelope envelope) {
  SynthTone tone;
  tone.waveform = waveform;
  tone.frequency = fromHz;
  tone.endFrequency = toHz;
  tone.duration = duration;
  tone.amplitude = amplitude;
  tone.envelope = envelope;
  return Make(std::move(name), tone);
}

std::shared_ptr<AudioClip> Synth::Noise(std::string name, float duration, float amplitude, SynthEnvelope envelope,
                                        uint32_t seed, float cutoffHz) {
  SynthTone tone;
  tone.waveform = Waveform::Noise;
  tone.frequency = cutoffHz;
  tone.duration = duration;
  tone.amplitude = amplitude;
  tone.envelope = envelope;
  tone.seed = seed;
  return Make(std::move(name), tone);
}

// Renders the tone once per frequency and averages the notes. One refused note makes the whole
// chord null.
std::shared_ptr<AudioClip> Synth::Chord(std::string name, const SynthTone& tone, const std::vector<float>& frequencies,
                                        int sampleRate) {
  if (frequencies.empty()) {
    Log::Error("Synth chord '" + name + "' has no frequencies.");
    return nullptr;
  }
  std::vector<float> mix;
  for (float hz : frequencies) {
    SynthTone note = tone;
    note.frequency = hz;
    // Each note sweeps by the tone's own ratio: if the tone goes from 200 to 400 Hz, a 300 Hz note
    // ends at 600.
    if (tone.endFrequency > 0.0f) note.endFrequency = hz * tone.endFrequency / tone.frequency;
    std::vector<float> samples = Render(note, sampleRate);
    if (samples.empty()) return nullptr;
    // The notes share duration and rate, hence length, so only the first pass grows the mix and
    // fills it with zeros.
    mix.resize(samples.size(), 0.0f);
    // With 3 notes each adds a third, so the sum stays within -1..1 and is not clipped by SetData.
    float share = 1.0f / static_cast<float>(frequencies.size());
    for (size_t i = 0; i < samples.size(); ++i) mix[i] += samples[i] * share;
  }
  return AudioClip::FromSamples(std::move(name), mix, 1, sampleRate);
}

// Joins the tones without a gap, each with its own envelope. A refused tone adds nothing and the
// rest still play; the result is null if none is left or the total exceeds the clip length limit.
std::shared_ptr<AudioClip> Synth::Sequence(std::string name, const std::vector<SynthTone>& tones, int sampleRate) {
  std::vector<float> all;
  for (const SynthTone& tone : tones) {
    std::vector<float> samples = Render(tone, sampleRate);
    all.insert(all.end(), samples.begin(), samples.end());
  }
  if (all.empty()) {
    Log::Error("Synth sequence '" + name + "' has no tone to play.");
    return nullptr;
  }
  return AudioClip::FromSamples(std::move(name), all, 1, sampleRate);
}

}  // namespace engine
