#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioTestSupport.h"
#include "engine/audio/Synth.h"
#include "engine/render/RenderTestSupport.h"

using audiotest::AudioTest;
using audiotest::ClipOf;
using audiotest::FramesUntilSilent;
using engine::Audio;
using engine::AudioSource;
using engine::Engine;
using testsupport::LogCapture;

namespace {

// OpenAL's silent output, so the device path runs on machines without sound hardware; it must be
// chosen before OpenAL first starts. An outer setting wins.
const bool kSilentDriver = [] {
  setenv("ALSOFT_DRIVERS", "null", 0);
  return true;
}();

TEST_F(AudioTest, SwitchedOffNothingOpens) {
  LogCapture log;
  AudioSource& source = NewSource();
  source.SetClip(ClipOf(0.5));
  source.Play();
  EXPECT_FALSE(Audio::hasDevice());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(FramesUntilSilent(source), 15);
}

TEST_F(AudioTest, MissingDeviceIsOneLogLineAndSoundsStillRun) {
  Audio::SetDeviceName("no-such-device");
  Audio::SetEnabled(true);
  LogCapture log;
  AudioSource& a = NewSource("a");
  AudioSource& b = NewSource("b");
  a.SetClip(ClipOf(1.0));
  b.SetClip(ClipOf(0.5));
  a.Play();
  b.Play();
  b.PlayOneShot(ClipOf(0.2));
  EXPECT_FALSE(Audio::hasDevice());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("no-such-device"), std::string::npos);
  EXPECT_EQ(FramesUntilSilent(b), 15);
  EXPECT_EQ(FramesUntilSilent(a), 15);

  // Another name is another try.
  Audio::SetDeviceName("no-such-device-either");
  a.Play();
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(AudioTest, WithADeviceSourcesKeepTheSameClock) {
  Audio::SetEnabled(true);
  AudioSource& source = NewSource();
  auto clip = engine::Synth::Make("beep", {});
  source.SetClip(ClipOf(1.0));
  source.Play();
  if (!Audio::hasDevice()) GTEST_SKIP() << "no OpenAL output here";

  source.PlayOneShot(clip, 0.5f);
  source.SetVolume(0.4f);
  source.SetPitch(2.0f);
  Engine::RunFrames(3);
  source.Pause();
  Engine::RunFrames(3);
  source.UnPause();
  engine::AudioListener::SetPause(true);
  engine::AudioListener::SetPause(false);
  EXPECT_EQ(FramesUntilSilent(source), 12);

  // A clip rewritten after it was heard is heard anew.
  auto changing = ClipOf(0.5);
  source.SetClip(changing);
  source.Play();
  source.Stop();
  changing->SetData(std::vector<float>(500, 0.25f));
  source.Play();
  source.SetLoop(true);
  source.SetTime(0.25f);

  // More sounds than the device has voices: the rest still run their course, unheard.
  std::vector<AudioSource*> crowd;
  for (int i = 0; i < 300; ++i) {
    crowd.push_back(&NewSource());
    crowd.back()->SetClip(ClipOf(0.5));
    crowd.back()->Play();
  }
  EXPECT_EQ(FramesUntilSilent(*crowd.back()), 15);
  EXPECT_FALSE(crowd.front()->isPlaying());

  // Switching off mid-sound closes the device and the sound goes on silently.
  Audio::SetEnabled(false);
  EXPECT_FALSE(Audio::hasDevice());
  EXPECT_TRUE(source.isPlaying());
  source.SetLoop(false);
  Engine::RunFrames(30);
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
