#pragma once
// Audio tests: a fresh engine with the device switched off, clips of exact lengths, and frame counting.

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace audiotest {

/// 1000 samples a second, so lengths are exact.
inline std::shared_ptr<engine::AudioClip> ClipOf(double seconds, std::string name = "clip") {
  return engine::AudioClip::Create(std::move(name), static_cast<int>(seconds * 1000.0 + 0.5), 1, 1000);
}

/// Frames run until the source falls silent; limit + 1 when it never does.
inline int FramesUntilSilent(const engine::AudioSource& source, int limit = 1000) {
  for (int n = 1; n <= limit; ++n) {
    engine::Engine::RunFrame();
    if (!source.isPlaying()) return n;
  }
  return limit + 1;
}

class AudioTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Audio::SetEnabled(false);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Audio::SetDeviceName("");
    engine::Audio::SetEnabled(true);
  }

  engine::AudioSource& NewSource(const std::string& name = "speaker") {
    auto* go = engine::GameObject::Create(name);
    return *go->AddComponent<engine::AudioSource>();
  }
};

}  // namespace audiotest
