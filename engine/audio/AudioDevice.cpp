/*
 * Wraps OpenAL behind plain voice numbers, with one state record for the device, its context and
 * the idle sources. StartVoice uploads the clip if its copy is stale, then takes an idle source or
 * generates one; StopVoice puts it back in the pool. Voice calls do nothing without a device or
 * for voice 0, so callers need not check.
 */
#include "engine/audio/AudioDevice.h"

#include <al.h>
#include <alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace engine::detail::AudioDevice {

namespace {
struct State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // Set by the first attempt, whether it succeeds or fails, and cleared only by AllowRetry.
  bool tried = false;
  // Rises on every open, so buffers of an earlier device are never touched.
  uint64_t generation = 0;
  // Stopped sources with no buffer attached, ready for reuse. A voice in use is known only to its
  // holder until StopVoice.
  std::vector<ALuint> idle;
  bool exitHook = false;
};
State s;

// Reports through the clip's buffer record: an id of 0 afterwards means the upload failed, which
// StartVoice tests.
void Upload(const AudioClip& clip) {
  AudioClip::DeviceBuffer& b = clip.deviceBuffer();
  if (b.id != 0 && b.generation == s.generation && b.version == clip.version()) return;
  if (b.id != 0 && b.generation == s.generation) alDeleteBuffers(1, &b.id);
  b = {};
  ALuint id = 0;
  // Clears any earlier error, so the check below sees only alGenBuffers.
  alGetError();
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return;
  std::vector<int16_t> pcm(clip.data().size());
  // Clip samples are kept in -1..1, so the result fits 16 bits: 1 becomes 32767, -1 becomes -32767
  // and 0.5 rounds to 16384.
  std::transform(clip.data().begin(), clip.data().end(), pcm.begin(),
                 [](float v) { return static_cast<int16_t>(std::lround(v * 32767.0f)); });
  ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(id, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    return;
  }
  b = {id, clip.version(), s.generation};
}
}  // namespace

bool Ensure(bool enabled, const std::string& deviceName) {
  if (s.device || s.tried || !enabled) return s.device != nullptr;
  s.tried = true;
  s.device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (s.device) {
    s.context = alcCreateContext(s.device, nullptr);
    // A half-finished open is undone, context before device, so device and context end up both set
    // or both null.
    if (!s.context || !alcMakeContextCurrent(s.context)) {
      if (s.context) alcDestroyContext(s.context);
      alcCloseDevice(s.device);
      s.context = nullptr;
      s.device = nullptr;
    }
  }
  if (!s.device) {
    Log::Warning("No audio device could be opened" + (deviceName.empty() ? "" : " ('" + deviceName + "')") +
                 "; sounds play silently.");
    return false;
  }
  // The first open makes this 1, so a buffer record's default generation of 0 matches no device.
  ++s.generation;
  if (!s.exitHook) {
    s.exitHook = true;
    std::atexit([] { Close(); });
  }
  Log::Info(std::string("Audio device: ") + alcGetString(s.device, ALC_DEVICE_SPECIFIER));
  return true;
}

void Close() {
  if (!s.device) return;
  // Sources belong to the context, so they are deleted while it is still current.
  if (!s.idle.empty()) alDeleteSources(static_cast<ALsizei>(s.idle.size()), s.idle.data());
  s.idle.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(s.context);
  alcCloseDevice(s.device);
  s.context = nullptr;
  s.device = nullptr;
}

bool IsOpen() { return s.device != nullptr; }

void AllowRetry() { s.tried = false; }

unsigned StartVoice(const AudioClip& clip, double offsetSeconds, float gain, float pitch, bool loop) {
  if (!s.device) return 0;
  Upload(clip);
  if (clip.deviceBuffer().id == 0) return 0;
  ALuint source = 0;
  if (!s.idle.empty()) {
    source = s.idle.back();
    s.idle.pop_back();
  } else {
    alGetError();
    alGenSources(1, &source);
    // Out of device sources: the sound still runs its course, unheard.
    if (alGetError() != AL_NO_ERROR) return 0;
    // Sounds are not placed in space.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
  // The buffer is attached first because the offset counts within it. SetVoice then overwrites the
  // gain, pitch and loop flag a pooled source kept from its last sound.
  alSourcei(source, AL_BUFFER, static_cast<ALint>(clip.deviceBuffer().id));
  SetVoice(source, gain, pitch, loop);
  alSourcef(source, AL_SEC_OFFSET, static_cast<float>(offsetSeconds));
  alSourcePlay(source);
  return source;
}

void SetVoice(unsigned voice, float gain, float pitch, bool loop) {
  if (!s.device || voice == 0) return;
  alSourcef(voice, AL_GAIN, gain);
  // OpenAL takes no pitch of 0; the game clock holds such a sound, so the device nearly does too.
  alSourcef(voice, AL_PITCH, std::max(pitch, 0.001f));
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void PauseVoice(unsigned voice, bool paused) {
  if (!s.device || voice == 0) return;
  // Stays stopped if the query fails, so neither branch below acts.
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(voice);
  // Only a paused voice resumes; playing a stopped one would start a finished sound again.
  if (!paused && state == AL_PAUSED) alSourcePlay(voice);
}

void SeekVoice(unsigned voice, double seconds) {
  if (!s.device || voice == 0) return;
  alSourcef(voice, AL_SEC_OFFSET, static_cast<float>(seconds));
}

void StopVoice(unsigned& voice) {
  if (s.device && voice != 0) {
    alSourceStop(voice);
    // OpenAL refuses to delete a buffer that is still attached to a source, so an idle source must
    // not hold one.
    alSourcei(voice, AL_BUFFER, 0);
    s.idle.push_back(voice);
  }
  // Zeroed even without a device, so a second stop cannot put the same source in the pool twice.
  voice = 0;
}

void ReleaseBuffer(AudioClip::DeviceBuffer& buffer) {
  if (s.device && buffer.id != 0 && buffer.generation == s.generation) alDeleteBuffers(1, &buffer.id);
  buffer = {};
}

void SetListenerGain(float gain) {
  if (s.device) alListenerf(AL_GAIN, gain);
}

}  // namespace engine::detail::AudioDevice
