#pragma once
// The perpendicular runway: a channel receiver whose runway segment a lever shifts across the track.

#include <cstdint>
#include <vector>

#include "game/entities/base/Entity.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

/// A runway segment moved sideways, frame by frame, by as much as its channel's lever moves on.
class PerpendicularRunwayLeverReceiver : public Entity {
 public:
  /// Segment choices the editor offers.
  static constexpr int32_t SegmentsCount = 2;

  // Set by the object template.
  engine::TextMesh* channelTextMesh = nullptr;
  /// The selectable segments, hidden until unpacking shows the chosen one.
  std::vector<engine::Transform*> segments;

  /// Channel 0..7 shared with the emitters.
  int32_t channel = 0;
  /// Segment shown, 0 or 1.
  int32_t segment = 0;

  PerpendicularRunwayLeverReceiver();
  FlexDataList PackFlexData() const override { return {channel, segment}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;

 private:
  engine::Transform* Segment() const;
  void OnLeverPushed(int32_t leverChannel, float offset);
};

}  // namespace Main::CoreModule
