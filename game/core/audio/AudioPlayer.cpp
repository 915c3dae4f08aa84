/*
 * Plays clips on a pool of sources that grows on demand; a delayed clip waits in a coroutine and
 * then goes through PlayClip as well, so its source and the sound setting are chosen when it
 * starts, not when it is requested.
 */
#include "game/core/audio/AudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/core/audio/AudioController.h"
#include "game/helpers/PublishedInstance.h"

namespace Main::AudioModule {

void AudioPlayer::Awake() { Instance = this; }

void AudioPlayer::OnDestroy() { ReleaseInstance(this, Instance); }

void AudioPlayer::PlayClip(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch) {
  engine::AudioSource* source = FreeSource();
  source->SetClip(std::move(clip));
  // The setting is applied only at the start of a clip; turning sound on or off later does not
  // change the volume of one already playing here.
  source->SetVolume(AudioController::AudioEnabled() ? volume : 0.0f);
  source->SetPitch(pitch);
  source->Play();
}

void AudioPlayer::PlayClipDelayed(float delay, std::shared_ptr<engine::AudioClip> clip, float volume, float pitch) {
  StartCoroutine(DelayRoutine(delay, std::move(clip), volume, pitch));
}

engine::AudioSource* AudioPlayer::GetDedicatedAudioSource() { return gameObject().AddComponent<engine::AudioSource>(); }

engine::AudioSource* AudioPlayer::FreeSource() {
  // The earliest idle source wins. With three sources and the first two busy the third is reused;
  // with all three busy a fourth is added and kept for later clips.
  for (engine::AudioSource* source : audioSources)
    if (!source->isPlaying()) return source;
  audioSources.push_back(gameObject().AddComponent<engine::AudioSource>());
  return audioSources.back();
}

// The clip is taken by value, so the coroutine shares ownership and keeps it alive through the
// wait even if the caller lets go.
engine::Routine AudioPlayer::DelayRoutine(float delay, std::shared_ptr<engine::AudioClip> clip, float volume,
                                          float pitch) {
  co_await engine::WaitForSeconds(delay);
  PlayClip(std::move(clip), volume, pitch);
}

}  // namespace Main::AudioModule
