#pragma once
// The player's sound setting (preference "Audio", absent means on); the clip pool reads it at play time.

#include "engine/core/Event.h"

namespace Main::AudioModule {

class AudioController {
 public:
  static constexpr const char* PrefsKey = "Audio";

  /// Raised by ToggleAudio with the new setting.
  static inline engine::Event<bool> AudioStateUpdated;

  static bool AudioEnabled();
  /// Stores the setting and saves the preference store at once.
  static void SetAudioEnabled(bool enabled);
  /// Flips and stores the setting and raises AudioStateUpdated.
  static void ToggleAudio();
};

}  // namespace Main::AudioModule
