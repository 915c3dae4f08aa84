#pragma once
// The player's haptics setting (preference "Haptics", absent means on) and the one way the game plays
// a feedback, so a stored off silences every caller at once.

#include <string_view>

#include "engine/core/Event.h"
#include "platform/haptics/Haptics.h"

namespace Main::Haptics {

using platform::haptics::HapticTypes;

class HapticsController {
 public:
  static constexpr const char* PrefsKey = "Haptics";

  /// Raised by ToggleHaptics with the new setting.
  static inline engine::Event<bool> HapticsStateUpdated;

  static bool HapticsEnabled();
  /// Stores the setting and saves the preference store at once.
  static void SetHapticsEnabled(bool enabled);
  /// Flips and stores the setting, sets the package's global switch to it and raises HapticsStateUpdated.
  static void ToggleHaptics();

  /// One feedback of the type unless the stored setting is off; hook only names the caller in the record.
  static void PlayHaptic(HapticTypes type, std::string_view hook = {});
  static void PlayTransientHaptic(float intensity, float sharpness, std::string_view hook = {});
};

}  // namespace Main::Haptics
