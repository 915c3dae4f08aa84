#pragma once
// The boot screen: shows for at least one frame, waits up to 1 s for the remote values, then loads the
// first level directly (always a standard level). Lives only on the boot screen.

#include "engine/scene/Component.h"

namespace Main::CoreModule {

class Splash : public engine::Behaviour {
 public:
  static inline Splash* Instance = nullptr;
  /// Longest wait for the remote values, in seconds of game time.
  static constexpr double RemoteValuesTimeout = 1.0;

  /// True while the boot screen waits.
  bool IsActive() const { return isActive_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Boot();
  bool isActive_ = false;
};

}  // namespace Main::CoreModule
