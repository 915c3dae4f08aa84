/*
 * Tones, sweeps, noise, chords and sequences are rendered to samples, which are then measured
 * instead of being compared with stored audio. Peak checks the level and ZeroCrossings stands in
 * for pitch, since a plain wave changes sign twice a cycle. Render returns the bare samples, empty
 * when refused, while the other calls return a clip or null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/render/RenderTestSupport.h"

using engine::Synth;
using engine::SynthTone;
using engine::Waveform;
using testsupport::LogCapture;

namespace {

// The largest magnitude in the range from up to but not including to. The upper end is cut to the
// size, so the default covers the whole vector, and an empty range gives 0.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0.0f;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

// Counts neighbouring samples of different sign. Zero counts as positive, so a wave that lands
// exactly on 0 on its way through is counted once. Here to is not cut to the size and must not
// exceed it.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++n;
  return n;
}

// Fields not set here, such as the frequency and the envelope, keep their SynthTone defaults.
SynthTone ToneOf(Waveform w, float duration = 0.3f, float amplitude = 0.6f) {
  SynthTone t;
  t.waveform = w;
  t.duration = duration;
  t.amplitude = amplitude;
  return t;
}

TEST(Synth, EveryWaveformHasItsLengthPeakAndSilentEnds) {
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
    SCOPED_TRACE(static_cast<int>(w));
    SynthTone tone = ToneOf(w);
    // Full sustain holds the body of the tone at its amplitude, so that the lower bound on the
    // peak can be close to it.
    tone.envelope.sustain = 1.0f;
    std::vector<float> s = Synth::Render(tone, 44100);
    ASSERT_EQ(s.size(), 13230u);  // 0.3 s at 44.1 kHz
    float peak = Peak(s);
    EXPECT_LE(peak, tone.amplitude + 1e-6f);
    EXPECT_GE(peak, 0.85f * tone.amplitude);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    // The release fades out: the last millisecond is far quieter than the body.
    EXPECT_LT(Peak(s, s.size() - 44), 0.05f * peak);
  }
}

TEST(Synth, SameParametersGiveTheSameSamples) {
  SynthTone tone = ToneOf(Waveform::Noise);
  tone.seed = 7;
  EXPECT_EQ(Synth::Render(tone), Synth::Render(tone));
  SynthTone other = tone;
  other.seed = 8;
  EXPECT_NE(Synth::Render(tone), Synth::Render(other));
  SynthTone sweep = ToneOf(Waveform::Saw);
  sweep.endFrequency = 1200.0f;
  EXPECT_EQ(Synth::Render(sweep), Synth::Render(sweep));
}

TEST(Synth, ToneSoundsAtItsFrequency) {
  SynthTone tone = ToneOf(Waveform::Sine, 1.0f);
  // This flat envelope leaves the whole second at full level. The 880 crossings expected below are
  // 440 cycles, the frequency a SynthTone has by default.
  tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  std::vector<float> s = Synth::Render(tone, 44100);
  // Two crossings a cycle.
  EXPECT_NEAR(ZeroCrossings(s, 0, s.size()), 880, 2);
}

TEST(Synth, SweepRisesFromStartToEndFrequency) {
  auto clip = Synth::Sweep("up", Waveform::Sine, 200.0f, 800.0f, 1.0f, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f});
  ASSERT_TRUE(clip);
  const auto& s = clip->data();
  // A tenth of the one-second clip is 0.1 s, so about 43 crossings are expected at the start and
  // 149 at the end.
  size_t tenth = s.size() / 10;
  // Two crossings a cycle; over a tenth of the sweep the mean of 200 * 4^t is 215 Hz at the start and
  // 747 Hz at the end.
  EXPECT_NEAR(ZeroCrossings(s, 0, tenth), 2 * 0.1 * 215, 3);
  EXPECT_NEAR(ZeroCrossings(s, s.size() - tenth, s.size()), 2 * 0.1 * 747, 3);
}

TEST(Synth, SmoothedNoiseKeepsItsLevelButLosesHiss) {
  const engine::SynthEnvelope flat{0.0f, 0.0f, 1.0f, 0.0f};
  auto white = Synth::Noise("white", 0.5f, 0.5f, flat, 3);
  // The seed and level match the white noise, so the last argument, 200, is the only difference in
  // sound.
  auto rumble = Synth::Noise("rumble", 0.5f, 0.5f, flat, 3, 200.0f);
  ASSERT_TRUE(white && rumble);
  EXPECT_FLOAT_EQ(white->Peak(), 0.5f);
  EXPECT_FLOAT_EQ(rumble->Peak(), 0.5f);
  size_t n = white->samples();
  // Fewer sign changes mean less high-frequency content, so the unsmoothed noise must have over
  // four times as many.
  EXPECT_GT(ZeroCrossings(white->data(), 0, n), 4 * ZeroCrossings(rumble->data(), 0, n));
}

TEST(Synth, ChordStaysWithinTheAmplitude) {
  // Three square waves at 0.9 could add up to 2.7, so the mix has to be scaled down to stay within
  // 0.9.
  SynthTone tone = ToneOf(Waveform::Square, 0.2f, 0.9f);
  auto chord = Synth::Chord("major", tone, {261.63f, 329.63f, 392.0f});
  ASSERT_TRUE(chord);
  EXPECT_EQ(chord->samples(), 8820);
  EXPECT_LE(chord->Peak(), 0.9f + 1e-6f);
  EXPECT_GT(chord->Peak(), 0.3f);

  // One note is just the tone.
  tone.frequency = 500.0f;
  // Sample-for-sample equality shows that a single note is not scaled down by the mixing.
  auto single = Synth::Chord("one", tone, {500.0f});
  EXPECT_EQ(single->data(), Synth::Render(tone));
}

TEST(Synth, SequencePlaysTonesBackToBack) {
  SynthTone a = ToneOf(Waveform::Triangle, 0.1f);
  SynthTone b = ToneOf(Waveform::Sine, 0.25f);
  auto jingle = Synth::Sequence("jingle", {a, b, a});
  ASSERT_TRUE(jingle);
  EXPECT_EQ(jingle->samples(), 4410 + 11025 + 4410);
  EXPECT_NEAR(jingle->length(), 0.45f, 1e-4f);
  EXPECT_EQ(jingle->channels(), 1);
}

TEST(Synth, OverlongEnvelopeIsShortenedAndStillEndsSilent) {
  SynthTone tone = ToneOf(Waveform::Sine, 0.05f);
  // The stages of 0.1, 0.1 and 0.2 s add up to 0.4 s, eight times the 0.05 s the tone lasts.
  tone.envelope = {0.1f, 0.1f, 0.5f, 0.2f};
  std::vector<float> s = Synth::Render(tone);
  ASSERT_EQ(s.size(), 2205u);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_GT(Peak(s), 0.3f);
}

TEST(Synth, BadParametersAreReported) {
  const float badDurations[] = {0.0f, -1.0f, std::nanf(""), 11.0f};
  for (float d : badDurations) {
    LogCapture log;
    EXPECT_FALSE(Synth::Make("bad", ToneOf(Waveform::Sine, d))) << d;
    EXPECT_EQ(log.lines.size(), 1u);
  }
  {
    LogCapture log;
    // A sample rate of 1000 is refused here, although clips themselves accept it.
    EXPECT_TRUE(Synth::Render(ToneOf(Waveform::Sine), 1000).empty());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(Synth::Chord("none", ToneOf(Waveform::Sine), {}));
    EXPECT_FALSE(Synth::Sequence("none", {}));
  }
  // Out-of-range frequencies are clamped, not refused.
  LogCapture log;
  SynthTone high = ToneOf(Waveform::Sine);
  // This lies far above 22050 Hz, half the sample rate and the highest frequency it can carry. The
  // clamp is reported with one log line and the tone keeps its full length.
  high.frequency = 90000.0f;
  std::vector<float> s = Synth::Render(high, 44100);
  EXPECT_EQ(s.size(), 13230u);
  EXPECT_EQ(log.lines.size(), 1u);
  for (float v : s) ASSERT_FALSE(std::isnan(v));
}

}  // namespace
