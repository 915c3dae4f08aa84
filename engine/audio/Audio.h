#pragma once
// Switch and state of the sound output. With it off, or when no device opens, every source still
// keeps its state and plays out its clip on the game clock, silently.

#include <string>

namespace engine {

class Audio {
 public:
  /// Off keeps the device closed (headless runs set this before anything plays); on by default.
  /// Turning it off closes an open device; sources keep playing silently.
  static void SetEnabled(bool enabled);
  static bool enabled();
  /// Whether an output device is open. It opens when the first sound starts while enabled; a failure
  /// is logged once and not retried until the switch or the device name changes.
  static bool hasDevice();
  /// Output device to open, by its OpenAL name; empty for the system default.
  static void SetDeviceName(std::string name);
};

/// Scales and holds everything heard. Sounds are not placed in space, so where it sits does not matter.
class AudioListener {
 public:
  /// Master volume, clamped to 0..1.
  static float volume();
  static void SetVolume(float volume);
  /// While paused no source advances (they stay playing) and nothing is heard.
  static bool pause();
  static void SetPause(bool pause);
};

}  // namespace engine
