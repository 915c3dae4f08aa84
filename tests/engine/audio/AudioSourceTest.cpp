/*
 * Sources are driven by running engine frames of 1/30 s and asked after each stretch whether they
 * still sound and at what position. The audio device is switched off by the fixture, so the
 * expected frame counts follow from clip length, pitch, seeks and pauses alone. Most tests start a
 * sound, change something partway and count the frames left with FramesUntilSilent, which itself
 * runs the engine forward. The last test reuses idle sources from a pool, relying on isPlaying
 * turning false when a clip is over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioTestSupport.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTestSupport.h"

using audiotest::AudioTest;
using audiotest::ClipOf;
using audiotest::FramesUntilSilent;
using engine::AudioSource;
using engine::Engine;
using testsupport::LogCapture;

namespace {

// Frames are 1/30 s: a 1 s clip sounds through frames 1..29 after Play and is over on frame 30.
TEST_F(AudioTest, PlayLastsTheClipLengthOnTheGameClock) {
  AudioSource& source = NewSource();
  source.SetClip(ClipOf(1.0));
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);

  Engine::RunFrames(15);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, 1e-5f);
  // This makes 29 frames in all, one short of the end, so the single frame that follows must be
  // the one that ends the clip.
  Engine::RunFrames(14);
  EXPECT_TRUE(source.isPlaying());
  Engine::RunFrame();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
  EXPECT_EQ(source.clip()->name(), "clip");
}

TEST_F(AudioTest, PitchScalesThePlayingTime) {
  struct Case {
    float pitch;
    int frames;
  };
  // The expected count is 30 frames divided by the pitch, so 0.5 gives 60 and 3 gives 10.
  const Case cases[] = {{1.0f, 30}, {2.0f, 15}, {0.5f, 60}, {3.0f, 10}, {7.0f, 10}};  // 7 is clamped to 3
  for (const Case& c : cases) {
    AudioSource& source = NewSource();
    source.SetClip(ClipOf(1.0));
    source.SetPitch(c.pitch);
    source.Play();
    EXPECT_EQ(FramesUntilSilent(source), c.frames) << "pitch " << c.pitch;
  }
}

TEST_F(AudioTest, PitchChangedWhilePlayingAppliesFromThen) {
  AudioSource& source = NewSource();
  source.SetClip(ClipOf(1.0));
  source.Play();
  Engine::RunFrames(15);  // half played
  // Half a second of the clip is left, and at half speed it takes a full second, 30 frames.
  source.SetPitch(0.5f);
  EXPECT_EQ(FramesUntilSilent(source), 30);

  source.Play();
  // At pitch 0 the position does not advance, so the clip is still playing after 100 frames, far
  // more than its usual 30.
  source.SetPitch(0.0f);  // holds
  Engine::RunFrames(100);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioTest, StopEndsAtOnceAndPlayRestarts) {
  AudioSource& source = NewSource();
  source.SetClip(ClipOf(1.0));
  source.Play();
  Engine::RunFrames(10);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
  Engine::RunFrame();
  EXPECT_FALSE(source.isPlaying());

  source.Play();
  Engine::RunFrames(20);
  // Without the restart only 10 of the 30 frames would be left.
  source.Play();  // from the top again
  EXPECT_EQ(source.time(), 0.0f);
  EXPECT_EQ(FramesUntilSilent(source), 30);
}

TEST_F(AudioTest, LoopWrapsUntilTurnedOff) {
  AudioSource& source = NewSource();
  source.SetClip(ClipOf(1.0));
  source.SetLoop(true);
  source.Play();
  // 45 frames are 1.5 s, one whole pass and half of the next, so the position reads 0.5 s.
  Engine::RunFrames(45);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, 1e-5f);
  // Another 300 frames are ten whole passes, which leaves the position at 0.5 s again and 15
  // frames to play once looping is off.
  Engine::RunFrames(300);
  EXPECT_TRUE(source.isPlaying());

  source.SetLoop(false);  // plays out the current pass
  EXPECT_EQ(FramesUntilSilent(source), 15);
}

TEST_F(AudioTest, PauseHoldsThePositionAndPlayResumes) {
  AudioSource& source = NewSource();
  source.SetClip(ClipOf(1.0));
  source.Play();
  Engine::RunFrames(12);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // Only 18 frames of the clip were left, so 50 would have ended it if the position had moved.
  Engine::RunFrames(50);
  EXPECT_NEAR(source.time(), 0.4f, 1e-5f);

  // On a paused source Play goes on from the held position, 30 - 12 = 18 frames, whereas on a
  // sounding one it starts from the top.
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(FramesUntilSilent(source), 18);

  source.Play();
  Engine::RunFrames(6);
  source.Pause();
  source.UnPause();
  EXPECT_EQ(FramesUntilSilent(source), 24);
}

TEST_F(AudioTest, SetTimeSeeksWithinTheClip) {
  AudioSource& source = NewSource();
  source.SetClip(ClipOf(1.0));
  // The seek is dropped and not remembered: the Play that follows starts at 0, and the seek has to
  // be made again after it.
  source.SetTime(0.5f);  // not playing: nothing to seek
  EXPECT_EQ(source.time(), 0.0f);
  source.Play();
  source.SetTime(0.5f);
  EXPECT_EQ(FramesUntilSilent(source), 15);
  source.Play();
  // A seek past the end of the clip does not stop the sound by itself; the next frame does.
  source.SetTime(5.0f);
  EXPECT_EQ(FramesUntilSilent(source), 1);
}

TEST_F(AudioTest, ANewClipStopsTheOldOne) {
  AudioSource& source = NewSource();
  auto first = ClipOf(1.0, "first");
  source.SetClip(first);
  source.Play();
  Engine::RunFrames(5);
  // Setting the clip that is already there is no change, so a caller may repeat it without cutting
  // the sound off.
  source.SetClip(first);  // the same clip changes nothing
  EXPECT_TRUE(source.isPlaying());
  source.SetClip(ClipOf(0.5, "second"));
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_EQ(FramesUntilSilent(source), 15);
}

TEST_F(AudioTest, OneShotsOverlapWithoutChangingTheClip) {
  AudioSource& source = NewSource();
  auto main = ClipOf(0.5, "main");
  source.SetClip(main);
  source.PlayOneShot(ClipOf(1.0, "shot"), 0.5f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip(), main);
  EXPECT_EQ(source.time(), 0.0f);  // time is the main clip's

  Engine::RunFrames(10);
  // The main clip needs 15 frames from here and the short shot 6, while the first shot still has
  // 20 to go.
  source.Play();
  source.PlayOneShot(ClipOf(0.2, "short"));
  // The longest voice decides: the first shot ends 30 frames after it started.
  EXPECT_EQ(FramesUntilSilent(source), 20);

  source.PlayOneShot(ClipOf(1.0));
  source.Stop();  // ends one-shots too
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, VolumeAndPitchAreClampedAndKept) {
  AudioSource& source = NewSource();
  EXPECT_EQ(source.volume(), 1.0f);
  EXPECT_EQ(source.pitch(), 1.0f);
  EXPECT_TRUE(source.playOnAwake());
  source.SetVolume(1.5f);
  EXPECT_EQ(source.volume(), 1.0f);
  source.SetVolume(-1.0f);
  EXPECT_EQ(source.volume(), 0.0f);
  source.SetVolume(std::nanf(""));
  EXPECT_EQ(source.volume(), 0.0f);
  source.SetPitch(-2.0f);
  EXPECT_EQ(source.pitch(), 0.0f);

  // Silent sounds still take their time: a muted or zero-volume clip plays out.
  source.SetPitch(1.0f);
  // The volume is still 0 from the checks above, so the clip is silenced both ways. The pitch had
  // to return to 1 first, since at 0 the clip would not end.
  source.SetMute(true);
  source.SetClip(ClipOf(0.5));
  source.Play();
  EXPECT_EQ(FramesUntilSilent(source), 15);
}

TEST_F(AudioTest, GamePauseDoesNotHoldSoundsButTheListenerDoes) {
  AudioSource& source = NewSource();
  source.SetClip(ClipOf(1.0));
  source.Play();
  // With a time scale of 0 scaled game time stands still, yet the clip takes its usual 30 frames.
  engine::Time::SetTimeScale(0.0f);
  EXPECT_EQ(FramesUntilSilent(source), 30);
  engine::Time::SetTimeScale(1.0f);

  source.Play();
  // Unlike a pause of the source itself, a listener pause leaves isPlaying true while the position
  // stands still. All 30 frames are still to come afterwards.
  engine::AudioListener::SetPause(true);
  Engine::RunFrames(60);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
  engine::AudioListener::SetPause(false);
  EXPECT_EQ(FramesUntilSilent(source), 30);

  engine::AudioListener::SetVolume(3.0f);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  Engine::Init();  // a reset restores the listener
  EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(AudioTest, PlayOnAwakeFollowsTheObjectsActivity) {
  auto* go = engine::GameObject::Create("jingle");
  // The object is made inactive before the source is added, so that the clip can be set before the
  // activation that starts it.
  go->SetActive(false);
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(ClipOf(1.0));
  EXPECT_FALSE(source->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  Engine::RunFrames(5);
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());

  source->SetPlayOnAwake(false);
  go->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  // Disabling the component alone ends the sound, with the object still active.
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, RefusedPlaysAreLoggedAndChangeNothing) {
  AudioSource& source = NewSource();
  LogCapture log;
  source.Play();  // no clip
  source.PlayOneShot(nullptr);
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_FALSE(source.isPlaying());

  source.SetClip(ClipOf(1.0));
  // An inactive object refuses both kinds of play even with a valid clip. Each refusal adds a line
  // to the two already captured.
  source.gameObject().SetActive(false);
  source.Play();
  source.PlayOneShot(ClipOf(1.0));
  EXPECT_EQ(log.lines.size(), 4u);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, DestroyingAPlayingSourceIsSafe) {
  AudioSource& kept = NewSource("kept");
  AudioSource& gone = NewSource("gone");
  kept.SetClip(ClipOf(1.0));
  gone.SetClip(ClipOf(1.0));
  kept.Play();
  gone.Play();
  // The other source must not be disturbed: after 3 frames it still has 27 of its 30 to play. The
  // gone reference is not used after this point.
  engine::Object::Destroy(&gone.gameObject());
  Engine::RunFrames(3);
  EXPECT_TRUE(kept.isPlaying());
  EXPECT_EQ(FramesUntilSilent(kept), 27);
}

// The game keeps a pool of sources on one object: the first idle one takes the next clip, and a new
// source is added only when every one is busy.
class AudioPoolTest : public AudioTest {
 protected:
  // The search runs in the order the sources were added, so the earliest idle one is taken. Idle
  // means not playing, which is also true of a paused source. The reference points to the
  // component and not into the vector, so later growth of the pool does not affect it.
  AudioSource& FreeSource() {
    for (AudioSource* s : pool)
      if (!s->isPlaying()) return *s;
    pool.push_back(player->AddComponent<AudioSource>());
    return *pool.back();
  }
  // Play comes last, so the sound starts with the new clip, volume and pitch and not with those
  // left from the previous use.
  AudioSource& PlayClip(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch) {
    AudioSource& s = FreeSource();
    s.SetClip(std::move(clip));
    s.SetVolume(volume);
    s.SetPitch(pitch);
    s.Play();
    return s;
  }

  // The base set-up readies the engine and has to run before an object is created in it.
  void SetUp() override {
    AudioTest::SetUp();
    player = engine::GameObject::Create("AudioPlayer");
  }

  engine::GameObject* player = nullptr;
  std::vector<AudioSource*> pool;
};

TEST_F(AudioPoolTest, AFinishedSourceTakesTheNextClip) {
  AudioSource& a = PlayClip(ClipOf(0.5, "a"), 1.0f, 1.0f);
  // The earlier sources are still sounding at each call, so the pool grows to three.
  AudioSource& b = PlayClip(ClipOf(1.0, "b"), 0.8f, 1.0f);
  AudioSource& c = PlayClip(ClipOf(1.0, "c"), 0.6f, 1.0f);
  EXPECT_EQ(pool.size(), 3u);
  EXPECT_NE(&a, &b);
  EXPECT_NE(&b, &c);

  Engine::RunFrames(15);  // a is over, b and c still sound
  EXPECT_FALSE(a.isPlaying());
  // At double speed 0.5 s lasts 0.25 s, which is 7.5 frames, so the sound is over on the eighth.
  AudioSource& d = PlayClip(ClipOf(0.5, "d"), 0.3f, 2.0f);
  EXPECT_EQ(&d, &a);
  EXPECT_EQ(pool.size(), 3u);
  EXPECT_EQ(d.clip()->name(), "d");
  EXPECT_EQ(d.volume(), 0.3f);
  EXPECT_EQ(d.pitch(), 2.0f);
  // The reused source plays the new clip in full, at its own pitch: 0.5 s at double speed.
  EXPECT_EQ(FramesUntilSilent(d), 8);
  // By now b has run 15 + 8 = 23 of its 30 frames, so a is the first idle source once more.
  EXPECT_TRUE(b.isPlaying());
  EXPECT_EQ(&PlayClip(ClipOf(0.1), 1.0f, 1.0f), &a);
}

}  // namespace
