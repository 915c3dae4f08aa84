#pragma once
// The lever: a channel emitter the treats push along the track.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/core/PhysicsLayers.h"
#include "game/entities/base/Entity.h"

namespace engine {
class BoxCollider;
class TextMesh;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

/// A lever the treats push along; every frame it moves it tells its channel how far.
class LeverEmitter : public Entity {
 public:
  /// Raised each frame the lever moves, with its channel and how far it moved that frame.
  static inline engine::Event<int32_t, float> Pushed;
  /// Raised once, when the lever reaches the end of its travel.
  static inline engine::Event<> ReachedEnd;

  /// Local z the handle travels to.
  static constexpr float TravelEnd = 10.0f;
  /// Units per second the handle moves while pushed.
  static constexpr float PushSpeed = 6.6f;
  /// Degrees per second the handle swings towards its aim.
  static constexpr float TiltSpeed = 200.0f;
  /// Degrees about x the handle leans while pushed.
  static constexpr float PushedTilt = 15.0f;
  /// Half depth of the probe before and after contact: contact, once made, holds over a deeper box.
  static constexpr float FreeProbeHalfDepth = 0.3f;
  static constexpr float ConnectedProbeHalfDepth = 0.6f;

  // Set by the object template.
  engine::TextMesh* channelTextMesh = nullptr;
  /// The handle; moves along its local z to TravelEnd.
  engine::Transform* leverTransform = nullptr;
  /// The handle's collider, on the entity, moved with the handle.
  engine::BoxCollider* leverCollider = nullptr;
  /// Height above the entity of the probe's centre, and its half height: the probe must reach the
  /// treats the hand carries.
  float probeCentreHeight = 0.5f;
  float probeHalfHeight = 0.5f;

  bool reachedEnd = false;
  /// Channel 0..7 shared with the receivers.
  int32_t channel = 0;
  /// Set on waking.
  int32_t playerLayerMask = 0;
  /// True while the last probe found a treat.
  bool isConnected = false;

  void Awake() override;
  void LateUpdate() override;
  FlexDataList PackFlexData() const override { return {channel}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;

  /// The probe's centre and half extents for the handle's current place.
  engine::Vector3 ProbeCentre() const;
  engine::Vector3 ProbeHalfExtents() const;

 private:
  /// Moves the handle on when a treat is in the probe; true when it was pushed this frame.
  bool Push();
};

}  // namespace Main::CoreModule
