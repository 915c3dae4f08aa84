#pragma once
// Plays clips on a pool of audio sources of its own object: a clip takes the first source that is not
// sounding, so it never cuts off one that still is; the pool grows to the most clips heard at once.

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Main::AudioModule {

class AudioPlayer : public engine::Behaviour {
 public:
  static inline AudioPlayer* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  /// With sound off the clip still plays, at volume 0, and holds its source until it ends.
  void PlayClip(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch);
  void PlayClipDelayed(float delay, std::shared_ptr<engine::AudioClip> clip, float volume, float pitch);
  /// A new source on the player's object, outside the pool, for a caller that manages it alone.
  engine::AudioSource* GetDedicatedAudioSource();

  const std::vector<engine::AudioSource*>& AudioSources() const { return audioSources; }

 private:
  engine::AudioSource* FreeSource();
  engine::Routine DelayRoutine(float delay, std::shared_ptr<engine::AudioClip> clip, float volume, float pitch);

  std::vector<engine::AudioSource*> audioSources;
};

}  // namespace Main::AudioModule
