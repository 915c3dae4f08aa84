/*
 * Keeps the global switch, device name and listener settings in one state record and drives the
 * sources from the game clock. AudioUpdate turns the clock into elapsed seconds and hands them to
 * each registered source. Sources call AudioDeviceReady before starting a voice, which opens the
 * device on demand.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct State {
  bool enabled = true;
  std::string deviceName;
  float listenerVolume = 1.0f;
  bool listenerPaused = false;
  double lastClock = 0.0;
};
State& S() {
  static State s;
  return s;
}

// Close deletes only pooled voices, and StopVoice fills that pool only while the device is open,
// so voices are dropped first.
void CloseDevice() {
  for (AudioSource* s : detail::AudioSources()) detail::AudioSourceAccess::DropVoices(*s);
  detail::AudioDevice::Close();
}
}  // namespace

void Audio::SetEnabled(bool enabled) {
  if (S().enabled == enabled) return;
  S().enabled = enabled;
  if (!enabled) CloseDevice();
  // Ensure marks a successful open as tried too, so without this a closed device would stay
  // closed.
  detail::AudioDevice::AllowRetry();
}

bool Audio::enabled() { return S().enabled; }

bool Audio::hasDevice() { return detail::AudioDevice::IsOpen(); }

void Audio::SetDeviceName(std::string name) {
  if (S().deviceName == name) return;
  S().deviceName = std::move(name);
  CloseDevice();
  detail::AudioDevice::AllowRetry();
}

float AudioListener::volume() { return S().listenerVolume; }

void AudioListener::SetVolume(float volume) {
  S().listenerVolume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
  detail::AudioDevice::SetListenerGain(S().listenerVolume);
}

bool AudioListener::pause() { return S().listenerPaused; }

void AudioListener::SetPause(bool pause) {
  if (S().listenerPaused == pause) return;
  S().listenerPaused = pause;
  // ApplyPause reads the listener flag again, so the flag is set before this loop.
  for (AudioSource* s : detail::AudioSources()) detail::AudioSourceAccess::ApplyPause(*s);
}

namespace detail {

std::vector<AudioSource*>& AudioSources() {
  // Never destroyed: sources still alive at exit unregister themselves after statics are gone.
  static auto* sources = new std::vector<AudioSource*>();
  return *sources;
}

bool AudioDeviceReady() {
  bool wasOpen = AudioDevice::IsOpen();
  bool open = AudioDevice::Ensure(S().enabled, S().deviceName);
  // A new context starts at its own default gain, so the stored volume is sent again.
  if (open && !wasOpen) AudioDevice::SetListenerGain(S().listenerVolume);
  return open;
}

void AudioUpdate() {
  double now = Time::unscaledTimeAsDouble();
  double elapsed = now - S().lastClock;
  // The reading moves on even while paused; otherwise resuming would skip sources ahead by the
  // whole pause.
  S().lastClock = now;
  if (S().listenerPaused || elapsed <= 0.0) return;
  for (AudioSource* s : AudioSources()) AudioSourceAccess::Advance(*s, elapsed);
}

void AudioReset() {
  S().lastClock = 0.0;
  S().listenerVolume = 1.0f;
  S().listenerPaused = false;
  AudioDevice::SetListenerGain(1.0f);
}

}  // namespace detail
}  // namespace engine
