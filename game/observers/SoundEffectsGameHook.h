#pragma once
// The game's sound effects: hooks queue clips during a frame and each distinct clip plays once, late in
// that frame, however many events asked for it. The game attaches no clip to any hook yet.

#include <memory>
#include <vector>

#include "game/observers/GameObserver.h"

namespace engine {
class AudioClip;
}

namespace Main::AudioModule {

class SoundEffectsGameHook : public CoreModule::GameObserver {
 public:
  struct PlayClipQuery {
    PlayClipQuery(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch)
        : Clip(std::move(clip)), Volume(volume), Pitch(pitch) {}
    const std::shared_ptr<engine::AudioClip> Clip;
    const float Volume;
    const float Pitch;
  };

  void LateUpdate() override;

  const std::vector<PlayClipQuery>& PlayClipQueries() const { return playClipQueries; }

 protected:
  /// The first request for a clip in a frame wins; later ones are dropped with their volume and pitch.
  void AddQuery(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch);

 private:
  std::vector<PlayClipQuery> playClipQueries;
};

}  // namespace Main::AudioModule
