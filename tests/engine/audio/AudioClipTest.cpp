/*
 * Clips are built from a sample count, from float samples or from 16-bit samples, and their shape,
 * length and contents are read back. Length is the samples of one channel divided by the
 * frequency, while the data is interleaved and so holds one value per channel for each of them. A
 * refused call gives a null clip or false and logs one line, which the tests count through
 * LogCapture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/RenderTestSupport.h"

using engine::AudioClip;
using testsupport::LogCapture;

namespace {

// The first three fields are the arguments of Create and seconds is the length expected from them.
// The refusal table sets seconds to 0 and does not read it.
struct Shape {
  int samples;
  int channels;
  int frequency;
  float seconds;
};

// Samples are counted per channel: 22050 stereo samples at 44100 Hz last 0.5 s, although the data
// then holds 44100 values.
TEST(AudioClip, LengthFollowsSamplesAndFrequency) {
  const Shape cases[] = {
      {44100, 1, 44100, 1.0f},     {22050, 2, 44100, 0.5f}, {8000, 1, 16000, 0.5f},
      {1, 2, 48000, 1.0f / 48000}, {3000, 1, 1000, 3.0f},
  };
  for (const Shape& c : cases) {
    auto clip = AudioClip::Create("c", c.samples, c.channels, c.frequency);
    ASSERT_TRUE(clip) << c.samples << " samples";
    EXPECT_EQ(clip->samples(), c.samples);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_FLOAT_EQ(clip->length(), c.seconds);
    // Interleaved: one value per channel per sample, all silent to begin with.
    EXPECT_EQ(clip->data().size(), static_cast<size_t>(c.samples * c.channels));
    EXPECT_EQ(clip->Peak(), 0.0f);
  }
}

TEST(AudioClip, RefusesShapesItCannotPlay) {
  // The rows cover channel counts of 0 and 3, frequencies that are zero, negative and 400000,
  // sample counts of 0 and -5, and a clip 601 s long.
  const Shape cases[] = {
      {100, 0, 44100, 0},  {100, 3, 44100, 0}, {100, 1, 0, 0},    {100, 1, -8000, 0},
      {100, 1, 400000, 0}, {0, 1, 44100, 0},   {-5, 1, 44100, 0}, {1000 * 601, 1, 1000, 0},
  };
  for (const Shape& c : cases) {
    // A fresh capture for each row keeps the expected count at one.
    LogCapture log;
    EXPECT_FALSE(AudioClip::Create("bad", c.samples, c.channels, c.frequency))
        << c.samples << " samples, " << c.channels << " channels, " << c.frequency << " Hz";
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

TEST(AudioClip, FromSamplesCountsFramesAcrossChannels) {
  auto stereo = AudioClip::FromSamples("s", std::vector<float>(2000, 0.25f), 2, 1000);
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->samples(), 1000);
  EXPECT_FLOAT_EQ(stereo->length(), 1.0f);

  auto pcm = AudioClip::FromPcm16("p", std::vector<int16_t>(500, 1000), 1, 1000);
  ASSERT_TRUE(pcm);
  EXPECT_FLOAT_EQ(pcm->length(), 0.5f);

  LogCapture log;
  // Three values cannot be shared out evenly between two channels.
  EXPECT_FALSE(AudioClip::FromSamples("odd", std::vector<float>(3, 0.0f), 2, 1000));
  EXPECT_FALSE(AudioClip::FromSamples("empty", {}, 1, 1000));
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST(AudioClip, SetDataClampsAndWritesAtTheOffset) {
  auto clip = AudioClip::Create("c", 4, 2, 1000);
  uint64_t before = clip->version();
  // The offset counts samples per channel, so offset 1 in a stereo clip starts writing at value 1
  // * 2 = 2. Values beyond -1 and 1 are clamped and NaN becomes 0.
  ASSERT_TRUE(clip->SetData(std::vector<float>{0.5f, -2.0f, 3.0f, std::nanf("")}, 1));
  EXPECT_GT(clip->version(), before);
  EXPECT_EQ(clip->data(), (std::vector<float>{0, 0, 0.5f, -1.0f, 1.0f, 0.0f, 0, 0}));

  // The size of the buffer sets how much is read: four values are two stereo samples.
  std::vector<float> back(4);
  ASSERT_TRUE(clip->GetData(back, 1));
  EXPECT_EQ(back, (std::vector<float>{0.5f, -1.0f, 1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(clip->Peak(), 1.0f);
}

TEST(AudioClip, Pcm16MapsToFullScale) {
  auto clip = AudioClip::Create("c", 4, 1, 1000);
  // Both ends of the 16-bit range must reach full scale, although -32768 is one step further from
  // zero than 32767.
  ASSERT_TRUE(clip->SetData(std::vector<int16_t>{32767, -32768, 0, 16384}));
  EXPECT_FLOAT_EQ(clip->data()[0], 1.0f);
  EXPECT_FLOAT_EQ(clip->data()[1], -1.0f);
  EXPECT_FLOAT_EQ(clip->data()[2], 0.0f);
  EXPECT_NEAR(clip->data()[3], 0.5f, 1e-4f);
}

TEST(AudioClip, RefusedWritesAndReadsLeaveItAlone) {
  auto clip = AudioClip::Create("c", 4, 2, 1000);
  clip->SetData(std::vector<float>(8, 0.1f));
  uint64_t version = clip->version();
  LogCapture log;
  // Offset 3 of 4 leaves room for one stereo sample, two values, and four are given.
  EXPECT_FALSE(clip->SetData(std::vector<float>(4, 0.9f), 3));  // runs past the end
  EXPECT_FALSE(clip->SetData(std::vector<float>(3, 0.9f), 0));  // not whole stereo frames
  EXPECT_FALSE(clip->SetData(std::vector<float>(2, 0.9f), -1));
  std::vector<float> tooMany(10);
  EXPECT_FALSE(clip->GetData(tooMany, 0));
  EXPECT_EQ(log.lines.size(), 4u);
  // An unchanged version shows that the refused writes did not count as a change.
  EXPECT_EQ(clip->version(), version);
  EXPECT_EQ(clip->data(), std::vector<float>(8, 0.1f));
}

}  // namespace
