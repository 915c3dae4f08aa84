/*
 * Tracks playback by its own positions, which Advance moves with the game clock; device voices
 * only make it audible. With voice 0 a sound runs its normal course unheard. Setters store their
 * value and push it through SyncVoices, while pausing goes through ApplyPause, which combines the
 * source's own pause with the listener's. Each source registers itself in a shared list for the
 * global updates.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Clock readings are sums of frame times; a clip that ends on a frame boundary must end on that frame.
constexpr double kEndTolerance = 1e-9;
constexpr float kMaxPitch = 3.0f;

float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

AudioSource::AudioSource() { detail::AudioSources().push_back(this); }

AudioSource::~AudioSource() {
  DropVoices();
  auto& all = detail::AudioSources();
  // The list holds bare pointers, so a source must leave it before it dies. std::remove keeps the
  // others in creation order.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // Ends playback before the clip changes, which keeps the rule that playing_ implies a clip;
  // SetTime and Advance rely on it.
  StopMain();
  // A pause with nothing left to hold would silently swallow the next one-shot.
  if (oneShots_.empty()) paused_ = false;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  SyncVoices();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, kMaxPitch);
  SyncVoices();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  SyncVoices();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  SyncVoices();
}

void AudioSource::Play() {
  if (!clip_) {
    Log::Warning("Audio source on '" + name() + "' has no clip to play.");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("Audio source on '" + name() + "' is disabled and cannot play.");
    return;
  }
  if (paused_) {
    UnPause();
    // The main clip was paused and now goes on from its position. If only one-shots were held,
    // they resume and the main clip starts below.
    if (playing_) return;
  }
  StopMain();
  // Set whether or not a voice can start, so the clip also runs without a device.
  playing_ = true;
  if (detail::AudioDeviceReady()) {
    voice_ = detail::AudioDevice::StartVoice(*clip_, 0.0, Gain(1.0f), pitch_, loop_);
    // StartVoice begins playing at once, so a paused listener has to hold the new voice here.
    if (AudioListener::pause()) detail::AudioDevice::PauseVoice(voice_, true);
  }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Warning("Audio source on '" + name() + "' was given no clip for a one-shot.");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("Audio source on '" + name() + "' is disabled and cannot play.");
    return;
  }
  // The shot shares ownership of its clip, which therefore lives until the shot ends.
  OneShot shot{std::move(clip), 0.0, Clamp01(volumeScale), 0};
  if (detail::AudioDeviceReady()) {
    shot.voice = detail::AudioDevice::StartVoice(*shot.clip, 0.0, Gain(shot.volumeScale), pitch_, false);
    if (paused_ || AudioListener::pause()) detail::AudioDevice::PauseVoice(shot.voice, true);
  }
  oneShots_.push_back(std::move(shot));
}

void AudioSource::Stop() {
  StopMain();
  for (auto& shot : oneShots_) detail::AudioDevice::StopVoice(shot.voice);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  // With nothing to hold the call is ignored, so a later one-shot does not start out paused.
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  paused_ = true;
  ApplyPause();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  ApplyPause();
}

// A paused listener does not count here: the source still reads as playing.
bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  if (!playing_) return;
  double length = clip_->lengthSeconds();
  position_ = std::isnan(seconds) ? 0.0 : std::clamp(static_cast<double>(seconds), 0.0, length);
  detail::AudioDevice::SeekVoice(voice_, position_);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Volume 0.5 and scale 0.5 give 0.25. Muting leaves volume_ alone, so unmuting restores the level.
float AudioSource::Gain(float scale) const { return mute_ ? 0.0f : volume_ * scale; }

void AudioSource::Advance(double seconds) {
  if (paused_ || seconds <= 0.0) return;
  double step = seconds * pitch_;
  if (playing_) {
    double length = clip_->lengthSeconds();
    position_ += step;
    if (position_ >= length - kEndTolerance) {
      if (loop_) {
        // Removes all completed laps at once: with a 2 s clip, 6.9 s holds 3 laps and leaves 0.9
        // s.
        position_ -= length * std::floor((position_ + kEndTolerance) / length);
        // The tolerance can count a lap that is a hair short, which would leave a tiny negative
        // position.
        position_ = std::max(0.0, position_);
      } else {
        StopMain();
      }
    }
  }
  for (auto it = oneShots_.begin(); it != oneShots_.end();) {
    it->position += step;
    if (it->position >= it->clip->lengthSeconds() - kEndTolerance) {
      // Stopped before the erase, or the voice number would be lost and its source never returned
      // to the pool.
      detail::AudioDevice::StopVoice(it->voice);
      it = oneShots_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioSource::SyncVoices() {
  detail::AudioDevice::SetVoice(voice_, Gain(1.0f), pitch_, loop_);
  for (const auto& shot : oneShots_) detail::AudioDevice::SetVoice(shot.voice, Gain(shot.volumeScale), pitch_, false);
}

void AudioSource::ApplyPause() {
  bool paused = paused_ || AudioListener::pause();
  detail::AudioDevice::PauseVoice(voice_, paused);
  for (const auto& shot : oneShots_) detail::AudioDevice::PauseVoice(shot.voice, paused);
}

// Keeps playing_, the positions and the one-shots, so sounds run on silently after the device
// closes.
void AudioSource::DropVoices() {
  detail::AudioDevice::StopVoice(voice_);
  for (auto& shot : oneShots_) detail::AudioDevice::StopVoice(shot.voice);
}

void AudioSource::StopMain() {
  detail::AudioDevice::StopVoice(voice_);
  playing_ = false;
  position_ = 0.0;
}

}  // namespace engine
