#pragma once
// Stand-in for the phone's haptics package: the package's feedback types, its calls and its global
// switch. Desktop and headless have no motor, so each feedback is recorded with its game time and the
// hook that asked, and appended as one JSON line to haptics.jsonl in the data directory.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace platform::haptics {

enum class HapticTypes {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
  None,
};

const char* ToString(HapticTypes type);

/// One feedback as the package played it. A transient carries its intensity and sharpness.
struct Feedback {
  float time = 0.0f;
  std::string type;
  std::string hook;
  bool transient = false;
  float intensity = 0.0f;
  float sharpness = 0.0f;
};

/// Name of the file in the data directory that receives the feedbacks.
inline constexpr const char* HapticsFileName = "haptics.jsonl";

class Haptics {
 public:
  /// Plays one feedback of the type; hook names the caller for the record. Nothing while the global
  /// switch is off, and None plays nothing.
  static void PlayHaptic(HapticTypes type, std::string_view hook = {});
  static void PlayTransientHaptic(float intensity, float sharpness, std::string_view hook = {});

  /// The package's global switch; on until set.
  static void SetHapticsActive(bool active);
  static bool HapticsActive();

  /// Logs each feedback as it is played.
  static void SetLogging(bool log);

  /// Every feedback since the last Reset, in order.
  static const std::vector<Feedback>& Recorded();
  /// Forgets the record and puts the switch back on (for a fresh run or a test).
  static void Reset();
  /// As Reset, and removes the data directory's file, so the file holds this run's feedbacks only.
  static void StartRun();
  /// The JSON form of a feedback, as written to the file.
  static nlohmann::ordered_json ToJson(const Feedback& feedback);
};

}  // namespace platform::haptics
