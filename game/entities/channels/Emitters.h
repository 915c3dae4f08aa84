#pragma once
// Channel emitters: the button and the lever.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "game/entities/base/Entity.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class TextMesh;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

/// A button a treat presses once: it sinks and announces its channel, and stays down for the level.
class TriggerButton : public Entity {
 public:
  /// Raised once per button with its channel; receivers of every channel hear it.
  static inline engine::Event<int32_t> Pushed;

  // Set by the object template.
  engine::TextMesh* channelTextMesh = nullptr;
  /// The cap that bobs and sinks.
  engine::Transform* buttonTransform = nullptr;
  /// Inactive until pressed.
  engine::GameObject* triggerVFX = nullptr;
  /// Idle sparkles, stopped when pressed.
  engine::ParticleSystem* sparklesPS = nullptr;
  /// Bobs per second, on the game clock so every button bobs in step.
  float frequency = 2.0f;
  /// Bob height.
  float amplitude = 0.1f;

  bool isTriggered = false;
  /// Channel 0..7 shared with the receivers.
  int32_t channel = 0;

  FlexDataList PackFlexData() const override { return {channel}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine Sink();
};

}  // namespace Main::CoreModule
