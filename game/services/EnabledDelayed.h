#pragma once
// Keeps its object's first child hidden until the ad-mediation SDK reports itself initialised, then
// shows it (and never hides it again).

#include "engine/scene/Component.h"

class EnabledDelayed : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowChild();
};

/// Gives keyboard focus to the input field on the same object each time it is shown.
class SelectInputOnEnable : public engine::Behaviour {
 public:
  void OnEnable() override;
};
