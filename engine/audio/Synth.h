#pragma once
// Our own small synthesiser for the game's short sounds: tones with an envelope, sweeps, noise bursts,
// chords and note sequences, as mono clips. The same parameters always give the same samples.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// Loudness over a sound's life: up to 1 over attack, down to sustain over decay, held, then down to 0
/// over release at the very end. Times in seconds; when they add up to more than the sound they are
/// shortened in proportion. A sound with attack and release starts and ends in silence.
struct SynthEnvelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.08f;
};

struct SynthTone {
  Waveform waveform = Waveform::Sine;
  /// Hz at the start; for noise, the cutoff that smooths it (0 leaves it white).
  float frequency = 440.0f;
  /// Hz at the end, reached on an even musical slope (a sweep); 0 holds frequency.
  float endFrequency = 0.0f;
  /// Seconds, release included; 0..10.
  float duration = 0.25f;
  /// Peak of the envelope, 0..1; no sample goes beyond it.
  float amplitude = 0.8f;
  SynthEnvelope envelope;
  /// Noise only: which noise.
  uint32_t seed = 1;
};

class Synth {
 public:
  static constexpr int kSampleRate = 44100;

  /// Mono samples of the tone; empty (logged) for a duration outside 0..10 s or a rate outside
  /// 8000..192000 Hz. Frequencies are clamped to 1 Hz..half the rate (logged), the rest to their ranges.
  static std::vector<float> Render(const SynthTone& tone, int sampleRate = kSampleRate);
  /// The tone as a clip; null when Render gives nothing.
  static std::shared_ptr<AudioClip> Make(std::string name, const SynthTone& tone, int sampleRate = kSampleRate);
  /// A tone gliding from one frequency to another.
  static std::shared_ptr<AudioClip> Sweep(std::string name, Waveform waveform, float fromHz, float toHz, float duration,
                                          float amplitude = 0.8f, SynthEnvelope envelope = {});
  /// A burst of noise, white or smoothed down to cutoffHz.
  static std::shared_ptr<AudioClip> Noise(std::string name, float duration, float amplitude = 0.8f,
                                          SynthEnvelope envelope = {}, uint32_t seed = 1, float cutoffHz = 0.0f);
  /// The tone at each frequency at once (its own frequency unused), scaled so the peak stays within
  /// the tone's amplitude; null (logged) without frequencies.
  static std::shared_ptr<AudioClip> Chord(std::string name, const SynthTone& tone,
                                          const std::vector<float>& frequencies, int sampleRate = kSampleRate);
  /// Tones one after another (an arpeggio, a jingle); null (logged) when none renders.
  static std::shared_ptr<AudioClip> Sequence(std::string name, const std::vector<SynthTone>& tones,
                                             int sampleRate = kSampleRate);
};

}  // namespace engine
