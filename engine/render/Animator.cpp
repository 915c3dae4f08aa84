/*
 * Stores named parameters and a state name with a clock that Update advances by frame time
 * multiplied by speed. Nothing here reacts to the parameters, so setting one never changes the
 * state.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void Animator::SetTrigger(std::string_view name) {
  lastTrigger_ = std::string(name);
  // A trigger that is already set keeps its place in the list, so names stay unique and
  // ResetTrigger leaves none behind.
  if (!IsTriggerSet(name)) triggers_.push_back(lastTrigger_);
}

void Animator::ResetTrigger(std::string_view name) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it != floats_.end() ? it->second : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  auto it = ints_.find(name);
  return it != ints_.end() ? it->second : 0;
}

void Animator::Play(std::string_view stateName, int, float normalizedTime) {
  state_ = std::string(stateName);
  // The clock starts at the given value as it stands, and Update then adds seconds to it.
  stateTime_ = normalizedTime;
}

void Animator::Update() { stateTime_ += Time::deltaTime() * speed_; }

}  // namespace engine
