#pragma once
// Plays clips on its game object: one main clip (Play, Pause, Stop, loop, time) and any number of
// overlapping one-shots. Playback runs on the unscaled game clock, the same with or without a device:
// isPlaying is true from Play until the clip's length divided by the pitch has passed, then false.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
struct AudioSourceAccess;
}

class AudioSource final : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  /// A different clip stops the main clip if it is playing; one-shots go on.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  /// Clamped to 0..1; applies at once, to one-shots too.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  /// Clamped to 0..3: speed and playing time together (2 plays a clip in half its length; 0 holds it).
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  /// Silences the source while it keeps playing.
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  /// Play the clip whenever the source is enabled on an active object (on by default).
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  /// Starts the clip from the beginning, or resumes it when paused. Logged and ignored without a clip
  /// or on a disabled source.
  void Play();
  /// Ends the clip and every one-shot; time goes back to 0.
  void Stop();
  /// Holds everything where it is; isPlaying reads false until Play or UnPause.
  void Pause();
  void UnPause();
  /// Plays clip once over whatever is sounding, at volume × volumeScale, without changing clip().
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

  /// True while the main clip or a one-shot is sounding and the source is not paused.
  bool isPlaying() const;
  /// Position in the main clip, in seconds (0 when stopped).
  float time() const { return static_cast<float>(position_); }
  /// Moves the main clip to this position, clamped to its length.
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::AudioSourceAccess;
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    double position = 0.0;
    float volumeScale = 1.0f;
    unsigned voice = 0;
  };

  float Gain(float scale) const;
  void Advance(double seconds);
  void SyncVoices();
  void ApplyPause();
  void DropVoices();
  void StopMain();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  bool playing_ = false;  // the main clip is started (possibly paused)
  bool paused_ = false;
  double position_ = 0.0;
  unsigned voice_ = 0;
  std::vector<OneShot> oneShots_;
};

namespace detail {
/// What the audio system needs of a source.
struct AudioSourceAccess {
  static void Advance(AudioSource& s, double seconds) { s.Advance(seconds); }
  static void ApplyPause(AudioSource& s) { s.ApplyPause(); }
  static void DropVoices(AudioSource& s) { s.DropVoices(); }
  static void SyncVoices(AudioSource& s) { s.SyncVoices(); }
};
/// Every source alive, in creation order.
std::vector<AudioSource*>& AudioSources();
/// Opens the device if allowed; true while one is open.
bool AudioDeviceReady();
}  // namespace detail

}  // namespace engine
