#pragma once
// Animation state parameters set by game code (triggers, bools, floats, ints) and the state played.
// There are no animation clips yet: the values are kept for the renderer and for tests to read.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Animator final : public Behaviour {
 public:
  /// A trigger stays set until ResetTrigger (no state machine consumes it yet).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  /// Triggers currently set, oldest first.
  const std::vector<std::string>& setTriggers() const { return triggers_; }
  /// The most recent SetTrigger name, even if reset since; empty before any.
  const std::string& lastTrigger() const { return lastTrigger_; }

  void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
  /// false when never set.
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  /// 0 when never set.
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value) { ints_[std::string(name)] = value; }
  /// 0 when never set.
  int GetInteger(std::string_view name) const;

  /// Jumps to the named state at normalizedTime.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  const std::string& currentState() const { return state_; }
  /// Seconds spent in the current state, scaled by speed.
  float stateTime() const { return stateTime_; }

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  void Update() override;

 private:
  std::vector<std::string> triggers_;
  std::string lastTrigger_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> ints_;
  std::string state_;
  float stateTime_ = 0.0f;
  float speed_ = 1.0f;
};

}  // namespace engine
