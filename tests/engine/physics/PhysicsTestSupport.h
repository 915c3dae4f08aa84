#pragma once
// Scene-building helpers shared by the physics tests.

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace physicstest {

using namespace engine;

/// Fixed steps run so far (the engine steps physics once per fixed step).
inline int Steps() { return static_cast<int>(detail::Clock::fixedStepCount()); }

/// Runs frames until at least `steps` more fixed steps have run.
inline void RunSteps(int steps) {
  int until = Steps() + steps;
  while (Steps() < until) Engine::RunFrame();
}

inline GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one,
                           bool trigger = false, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetPosition(position);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return go;
}

inline Rigidbody* AddBody(GameObject* go, bool kinematic, bool gravity = true) {
  auto* body = go->AddComponent<Rigidbody>();
  body->SetIsKinematic(kinematic);
  body->SetUseGravity(gravity);
  return body;
}

/// Records every trigger callback its object receives, with the fixed step it came in.
class TriggerLog : public Behaviour {
 public:
  struct Entry {
    std::string phase;
    std::string other;
    int step;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;

  void OnTriggerEnter(Collider& other) override { entries.push_back({"Enter", other.name(), Steps()}); }
  void OnTriggerStay(Collider& other) override { entries.push_back({"Stay", other.name(), Steps()}); }
  void OnTriggerExit(Collider& other) override { entries.push_back({"Exit", other.name(), Steps()}); }

  int Count(const std::string& phase) const {
    int n = 0;
    for (const Entry& e : entries) n += e.phase == phase;
    return n;
  }
};

/// Moves its object by a fixed offset every fixed step, as game code moving a kinematic body does.
class StepMover : public Behaviour {
 public:
  Vector3 offset{0.0f, 0.0f, 0.3f};
  void FixedUpdate() override { transform().SetPosition(transform().position() + offset); }
};

inline std::ostream& operator<<(std::ostream& os, const TriggerLog::Entry& e) {
  return os << e.phase << "(" << e.other << ")@" << e.step;
}

}  // namespace physicstest
