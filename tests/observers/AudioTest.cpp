#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/services/ServicesFixture.h"
#include "game/core/audio/AudioController.h"
#include "game/core/audio/AudioPlayer.h"
#include "game/observers/SoundEffectsGameHook.h"
#include "game/screens/ClickableElement.h"

namespace {

using Main::AudioModule::AudioController;
using Main::AudioModule::AudioPlayer;
using Main::AudioModule::SoundEffectsGameHook;
using ClipRef = std::shared_ptr<engine::AudioClip>;

// A hook that sounds: each click asks for the clips queued in asks, as a hub event would.
class ClickSounds : public SoundEffectsGameHook {
 public:
  struct Ask {
    ClipRef clip;
    float volume;
    float pitch;
  };
  std::vector<Ask> asks;

 protected:
  void UI_Global_OnClick() override {
    for (const Ask& a : asks) AddQuery(a.clip, a.volume, a.pitch);
  }
};

class AudioTest : public servicestest::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    engine::Audio::SetEnabled(false);  // the pool works on the game clock, no device needed
    engine::Engine::Init();
    player = engine::GameObject::Create("AudioPlayer")->AddComponent<AudioPlayer>();
    AudioController::AudioStateUpdated.Add(this, [this](bool on) { raised.push_back(on); });
  }
  void TearDown() override {
    AudioController::AudioStateUpdated.Remove(this);
    engine::Engine::Shutdown();
    engine::Audio::SetEnabled(true);
    DataDirTest::TearDown();
  }

  /// A silent clip of the given length at 1 kHz.
  static ClipRef Clip(const char* name, float seconds) {
    return engine::AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
  }

  AudioPlayer* player = nullptr;
  std::vector<bool> raised;
};

TEST_F(AudioTest, OverlappingClipsTakeNewSourcesAndAnEndedOneIsReused) {
  const ClipRef first = Clip("first", 0.1f), second = Clip("second", 1.0f), third = Clip("third", 1.0f),
                fourth = Clip("fourth", 1.0f);
  player->PlayClip(first, 0.5f, 1.0f);
  player->PlayClip(second, 0.6f, 1.2f);
  player->PlayClip(third, 0.7f, 0.8f);
  ASSERT_EQ(player->AudioSources().size(), 3u);
  const std::vector<engine::AudioSource*> sources = player->AudioSources();
  EXPECT_EQ(sources[1]->clip(), second);
  EXPECT_FLOAT_EQ(sources[1]->volume(), 0.6f);
  EXPECT_FLOAT_EQ(sources[1]->pitch(), 1.2f);

  engine::Engine::RunFrames(6);  // 0.2 s: the first has ended, the others still sound
  ASSERT_FALSE(sources[0]->isPlaying());
  player->PlayClip(fourth, 0.4f, 1.0f);
  EXPECT_EQ(player->AudioSources(), sources);
  EXPECT_EQ(sources[0]->clip(), fourth);
  EXPECT_TRUE(sources[0]->isPlaying());
  EXPECT_EQ(sources[1]->clip(), second);

  // Outside the pool: the next clip still finds the pool full and adds a source of its own.
  engine::AudioSource* dedicated = player->GetDedicatedAudioSource();
  EXPECT_EQ(dedicated->gameObject().GetComponents<engine::AudioSource>().size(), 4u);
  player->PlayClip(first, 1.0f, 1.0f);
  ASSERT_EQ(player->AudioSources().size(), 4u);
  EXPECT_NE(player->AudioSources().back(), dedicated);
}

TEST_F(AudioTest, TheSoundSettingIsStoredTogglesWithItsEventAndSilencesClipsAtPlayTime) {
  EXPECT_TRUE(AudioController::AudioEnabled());
  AudioController::ToggleAudio();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioController::PrefsKey, -1), 0);
  player->PlayClip(Clip("muted", 1.0f), 0.8f, 1.0f);
  // It still plays, and holds its source, only at volume 0.
  EXPECT_TRUE(player->AudioSources()[0]->isPlaying());
  EXPECT_FLOAT_EQ(player->AudioSources()[0]->volume(), 0.0f);

  AudioController::ToggleAudio();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioController::PrefsKey, -1), 1);
  player->PlayClip(Clip("heard", 1.0f), 0.8f, 1.0f);
  EXPECT_FLOAT_EQ(player->AudioSources()[1]->volume(), 0.8f);
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(AudioTest, AClipAskedTwiceInAFramePlaysOnceLateInTheFrameWithTheFirstVolumeAndPitch) {
  const ClipRef pop = Clip("pop", 1.0f), ding = Clip("ding", 1.0f);
  auto* hook = engine::GameObject::Create("Sounds")->AddComponent<ClickSounds>();
  hook->asks = {{pop, 0.3f, 1.1f}, {ding, 0.5f, 1.0f}, {pop, 0.9f, 0.7f}};

  Main::UIModule::ClickableElement::OnClick();
  EXPECT_EQ(hook->PlayClipQueries().size(), 2u);
  EXPECT_TRUE(player->AudioSources().empty());  // nothing plays inside the raiser's call
  engine::Engine::RunFrame();

  ASSERT_EQ(player->AudioSources().size(), 2u);
  EXPECT_EQ(player->AudioSources()[0]->clip(), pop);
  EXPECT_FLOAT_EQ(player->AudioSources()[0]->volume(), 0.3f);
  EXPECT_FLOAT_EQ(player->AudioSources()[0]->pitch(), 1.1f);
  EXPECT_EQ(player->AudioSources()[1]->clip(), ding);
  EXPECT_TRUE(hook->PlayClipQueries().empty());

  // The next frame's asks are a new queue: the clip is asked again and plays again.
  Main::UIModule::ClickableElement::OnClick();
  engine::Engine::RunFrame();
  EXPECT_EQ(player->AudioSources().size(), 4u);
}

TEST_F(AudioTest, ADelayedClipWaitsItsSecondsOnTheGameClock) {
  player->PlayClipDelayed(0.5f, Clip("late", 1.0f), 0.5f, 1.0f);
  engine::Engine::RunFrames(14);  // 0.47 s
  EXPECT_TRUE(player->AudioSources().empty());
  engine::Engine::RunFrames(2);
  ASSERT_EQ(player->AudioSources().size(), 1u);
  EXPECT_TRUE(player->AudioSources()[0]->isPlaying());
}

}  // namespace
