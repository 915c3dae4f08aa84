/*
 * Lets a feedback through only if the stored setting is on at the moment of the call. The two
 * setters differ in reach: SetHapticsEnabled just stores the value, while ToggleHaptics also
 * updates the package's switch and tells listeners. The play methods consult the store, not that
 * switch.
 */
#include "game/core/feedback/HapticsController.h"

#include "engine/core/PlayerPrefs.h"

namespace Main::Haptics {
namespace {

// Read on every call: the settings panel and a test may change the store at any time.
int Stored() { return engine::PlayerPrefs::GetInt(HapticsController::PrefsKey, 1); }

}  // namespace

bool HapticsController::HapticsEnabled() { return Stored() != 0; }

void HapticsController::SetHapticsEnabled(bool enabled) {
  engine::PlayerPrefs::SetInt(PrefsKey, enabled ? 1 : 0);
  engine::PlayerPrefs::Save();
}

void HapticsController::ToggleHaptics() {
  // Any stored number other than 0 counts as on, so it flips to 0, and 0 flips to 1.
  engine::PlayerPrefs::SetInt(PrefsKey, Stored() == 0 ? 1 : 0);
  engine::PlayerPrefs::Save();
  const bool enabled = HapticsEnabled();
  // The switch is set before the event is raised, so a listener that plays a feedback in response
  // finds it already in the new state.
  platform::haptics::Haptics::SetHapticsActive(enabled);
  HapticsStateUpdated.Invoke(enabled);
}

void HapticsController::PlayHaptic(HapticTypes type, std::string_view hook) {
  if (Stored() != 0) platform::haptics::Haptics::PlayHaptic(type, hook);
}

void HapticsController::PlayTransientHaptic(float intensity, float sharpness, std::string_view hook) {
  if (Stored() != 0) platform::haptics::Haptics::PlayTransientHaptic(intensity, sharpness, hook);
}

}  // namespace Main::Haptics
