#pragma once
// The OpenAL output: one device and context, clip buffers, and a pool of OpenAL sources used as
// voices. Internal to the audio sources. Every call is safe without a device (voices are then 0).

#include <string>

#include "engine/audio/AudioClip.h"

namespace engine::detail::AudioDevice {

/// Opens the device when allowed and not yet tried; true while one is open.
bool Ensure(bool enabled, const std::string& deviceName);
/// Closes the device; every voice and buffer handed out before is void.
void Close();
bool IsOpen();
/// Forgets a failed open so the next Ensure tries again.
void AllowRetry();

/// A voice playing clip from offsetSeconds; 0 without a device or when the device has no source left.
unsigned StartVoice(const AudioClip& clip, double offsetSeconds, float gain, float pitch, bool loop);
void SetVoice(unsigned voice, float gain, float pitch, bool loop);
void PauseVoice(unsigned voice, bool paused);
void SeekVoice(unsigned voice, double seconds);
/// Stops the voice and returns it to the pool; voice reads 0 afterwards.
void StopVoice(unsigned& voice);
/// Frees the clip's copy on the device, if it has one.
void ReleaseBuffer(AudioClip::DeviceBuffer& buffer);
void SetListenerGain(float gain);

}  // namespace engine::detail::AudioDevice
