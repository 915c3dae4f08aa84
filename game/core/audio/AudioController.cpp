/*
 * Keeps the sound setting in the preference store alone, without a cached copy, so a read sees
 * whatever was stored last.
 */
#include "game/core/audio/AudioController.h"

#include "engine/core/PlayerPrefs.h"

namespace Main::AudioModule {

bool AudioController::AudioEnabled() { return engine::PlayerPrefs::GetInt(PrefsKey, 1) != 0; }

void AudioController::SetAudioEnabled(bool enabled) {
  engine::PlayerPrefs::SetInt(PrefsKey, enabled ? 1 : 0);
  engine::PlayerPrefs::Save();
}

void AudioController::ToggleAudio() {
  SetAudioEnabled(!AudioEnabled());
  // Announced only after storing, with the value read back, so a listener that asks AudioEnabled
  // gets the same answer.
  AudioStateUpdated.Invoke(AudioEnabled());
}

}  // namespace Main::AudioModule
