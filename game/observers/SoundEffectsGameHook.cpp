/*
 * Collects clip requests without repeats and plays them in the order asked once LateUpdate runs.
 */
#include "game/observers/SoundEffectsGameHook.h"

#include <algorithm>

#include "game/core/audio/AudioPlayer.h"

namespace Main::AudioModule {

void SoundEffectsGameHook::AddQuery(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch) {
  // Clips are compared by pointer, so two separate objects holding the same sound count as
  // different.
  const bool queued = std::any_of(playClipQueries.begin(), playClipQueries.end(),
                                  [&](const PlayClipQuery& q) { return q.Clip == clip; });
  if (!queued) playClipQueries.emplace_back(std::move(clip), volume, pitch);
}

void SoundEffectsGameHook::LateUpdate() {
  if (playClipQueries.empty()) return;
  for (const PlayClipQuery& q : playClipQueries) AudioPlayer::Instance->PlayClip(q.Clip, q.Volume, q.Pitch);
  // Without this the same clips would play again next frame.
  playClipQueries.clear();
}

}  // namespace Main::AudioModule
