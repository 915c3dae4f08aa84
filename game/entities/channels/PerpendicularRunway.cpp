/*
 * Turns lever pushes into a sideways shift of one segment: unpacking picks and shows it, then
 * every Pushed event on the same channel moves it along its local x.
 */
#include "game/entities/channels/PerpendicularRunway.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/entities/base/EditorScene.h"
#include "game/entities/channels/Lever.h"

namespace Main::CoreModule {

PerpendicularRunwayLeverReceiver::PerpendicularRunwayLeverReceiver() {
  ListenWhileEnabled(LeverEmitter::Pushed, &PerpendicularRunwayLeverReceiver::OnLeverPushed);
}

bool PerpendicularRunwayLeverReceiver::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, channel, segment)) return false;
  ShowChannelInEditor(channelTextMesh, channel);
  if (engine::Transform* shown = Segment()) shown->gameObject().SetActive(true);
  return true;
}

engine::Transform* PerpendicularRunwayLeverReceiver::Segment() const {
  // An index outside the list gives null, which both callers take as nothing to show or move.
  if (segment < 0 || segment >= static_cast<int32_t>(segments.size())) return nullptr;
  return segments[static_cast<size_t>(segment)];
}

// The lever's travel bounds the shift; the segment has no limit of its own.
void PerpendicularRunwayLeverReceiver::OnLeverPushed(int32_t leverChannel, float offset) {
  if (leverChannel != channel) return;
  engine::Transform* moved = Segment();
  if (!moved) return;
  engine::Vector3 at = moved->localPosition();
  // The offset is one frame's movement, not a total, so it is added: two pushes of 0.11 shift the
  // segment by 0.22.
  at.x += offset;
  moved->SetLocalPosition(at);
}

}  // namespace Main::CoreModule
