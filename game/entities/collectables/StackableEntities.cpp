/*
 * Runs the pickups that join the runner's stack, from set-up to collection. The shared base gives
 * them two exclusive motions, a free fall stepped in Update and a flight stepped in LateUpdate:
 * FlyToPlayer ends a fall, and EnablePhysics is refused in flight. Level data, where a kind has
 * some, arrives through UnpackFlexData and sets the look. A trigger contact that passes
 * IsCollectingContact hides the item and raises its event, and the collected flag refuses later
 * contacts. Arrows depend on config and level, so they are refreshed at Start and again when the
 * remote values are assigned.
 */
#include "game/entities/collectables/StackableEntities.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/catalogue/GameContentDistributor.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/player/Player.h"
#include "game/entities/collectables/LooseMotion.h"
#include "game/entities/stations/Dispensers.h"
#include "game/services/RemoteConfigsTracker.h"

namespace Main::CoreModule {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Four full turns per second: an item lying upside down is upright after 0.125 s of flight.
constexpr float TurnDegreesPerSecond = 360.0f * 4.0f;

// Tutorial arrows belong to one early level each.
constexpr int32_t MoldTutorialLevel = 1;
constexpr int32_t IceCreamConeTutorialLevel = 29;
constexpr int32_t FrozenYogurtTutorialLevel = 62;

// The match is exact, so an arrow for level 29 shows at 29 and not at 28 or 30, and with
// PlayerAssist off it shows at none.
bool TutorialLevel(int32_t level) { return RemoteConfigsTracker::PlayerAssist && PlayerInfo::LevelReached() == level; }

}  // namespace

// ---- StackableEntity

bool StackableEntity::IsCollectingContact(const engine::Collider& other, bool alreadyCollected) {
  // The contact must come from the Stack layer while the runner is Moving; in other states it is
  // ignored without marking the item, so a later contact can still collect it.
  if (alreadyCollected || other.gameObject().layer() != PhysicsLayers::Stack) return false;
  return Player::Instance && Player::Instance->State() == PlayerState::Moving;
}

void StackableEntity::FlyToPlayer() {
  if (isFlying || flyingLocked_) return;
  isFlying = true;
  transform().SetParent(nullptr, true);
  physicsEnabled = false;
  // Raised last, so listeners find the item detached, flying and no longer falling.
  BeganFlying(this);
}

// Sets up what Update feeds to the fall; the mask is filled here because it starts at 0. The lock
// is not consulted, so a locked item can still fall.
void StackableEntity::EnablePhysics(const Vector3& newVelocity) {
  if (isFlying) return;
  physicsEnabled = true;
  runwayLayerMask = PhysicsLayers::RunwayMask;
  velocity = newVelocity;
}

void StackableEntity::Update() {
  if (!physicsEnabled) return;
  switch (LooseMotion::Fall(transform(), velocity, overlapBoxResult, runwayLayerMask, engine::Time::deltaTime())) {
    case LooseMotion::FallResult::Falling: break;
    case LooseMotion::FallResult::Landed: physicsEnabled = false; break;
    case LooseMotion::FallResult::Lost:
      flyingLocked_ = true;  // out of the magnet's reach for good
      physicsEnabled = false;
      break;
  }
}

void StackableEntity::LateUpdate() {
  if (!isFlying || !Player::Instance) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = transform();
  t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::identity, dt * TurnDegreesPerSecond));
  // The target is asked for again each frame, so a moving one is followed. The step is capped: at
  // 18 units per second and a 1/60 s frame it covers 0.3 units, and it stops on the target rather
  // than past it.
  t.SetPosition(Vector3::MoveTowards(t.position(), LooseMotion::FlightTarget(t), flyingSpeed * dt));
}

// ---- CollectableMold

void CollectableMold::SetForceDisableArrow(bool value) {
  forceDisableArrow = value;
  RefreshArrow();
}

void CollectableMold::Awake() {
  // Unpacked before waking (a custom mold built inactive) keeps its own model.
  if (!glacetteData_) glacetteData_ = GlacettesDataDistributor::EquippedGlacette();
  ApplyMoldLook();
}

void CollectableMold::Start() { OnStart(); }

void CollectableMold::OnStart() { RefreshArrow(); }

CollectableMold::CollectableMold() {
  // The remote values may be assigned after Start, so the arrow is decided again then.
  ListenWhileEnabled(RemoteConfigsTracker::ValuesAssigned, &CollectableMold::RefreshArrow);
}

void CollectableMold::OnTriggerEnter(engine::Collider& other) {
  if (!IsCollectingContact(other, collected)) return;
  // Listeners read this mold's model while it is still in place.
  ItemEvents::MoldCollected(glacetteData_);
  Collected(this);
  gameObject().SetActive(false);
  collected = true;
}

void CollectableMold::ApplyMoldLook() {
  // Runs from Awake and again from a custom unpack, so the lookups are kept once they succeed; a
  // missing filter or child skips only its own part of the look.
  if (!meshFilter) meshFilter = GetComponentInChildren<engine::MeshFilter>(true);
  if (!meshTransform && transform().childCount() > 0) meshTransform = transform().GetChild(0);
  if (meshFilter && glacetteData_) meshFilter->SetSharedMesh(glacetteData_->MoldMesh());
  if (!meshTransform) return;
  meshTransform->SetLocalPosition({0.5f, 0.1f, 0.5f});
  meshTransform->SetLocalScale({0.35f, 0.35f, 0.35f});
  if (auto* renderer = meshTransform->gameObject().GetComponent<engine::MeshRenderer>())
    for (const auto& material : renderer->sharedMaterials())
      if (material) material->SetShaderPassEnabled("ShadowCaster", true);
}

void CollectableMold::RefreshArrow() {
  if (arrow) arrow->SetActive(!forceDisableArrow && TutorialLevel(MoldTutorialLevel));
}

// ---- CustomCollectableMold

bool CustomCollectableMold::UnpackFlexData(const FlexDataList& flexData) {
  int32_t id = 0;
  if (!UnpackFields(flexData, id)) return false;
  // The id is resolved before anything is stored, so a refused one leaves the mold as it was.
  const CoreModule::GlacetteData* data = GameContentDistributor::GetCustomGlacette(id);
  if (!data) return false;
  customGlacetteID = id;
  glacetteData_ = data;
  ApplyMoldLook();
  return true;
}

// ---- CollectableIceCreamCone

bool CollectableIceCreamCone::UnpackFlexData(const FlexDataList& flexData) {
  int32_t value = 0;
  if (!UnpackFields(flexData, value)) return false;
  // With three looks, ranks 0 to 2 pass, and -1 or 3 is refused before rank changes.
  if (value < 0 || static_cast<size_t>(value) >= coneObjects.size()) {
    engine::Log::Error("Ice-cream cone: no cone look for rank " + std::to_string(value) + " (there are " +
                       std::to_string(coneObjects.size()) + ").");
    return false;
  }
  rank = value;
  // An empty slot still counts as a valid rank and shows nothing; the other looks are left as they
  // are, not switched off.
  if (engine::GameObject* cone = coneObjects[static_cast<size_t>(rank)]) cone->SetActive(true);
  return true;
}

void CollectableIceCreamCone::Start() { RefreshArrow(); }

CollectableIceCreamCone::CollectableIceCreamCone() {
  ListenWhileEnabled(RemoteConfigsTracker::ValuesAssigned, &CollectableIceCreamCone::RefreshArrow);
}

void CollectableIceCreamCone::OnTriggerEnter(engine::Collider& other) {
  if (!IsCollectingContact(other, collected)) return;
  gameObject().SetActive(false);
  // Marked before the event is raised, so a contact caused by a listener is already refused; the
  // event carries only the rank, so the cone can be hidden first.
  collected = true;
  Collected(rank);
}

void CollectableIceCreamCone::RefreshArrow() {
  const bool show = TutorialLevel(IceCreamConeTutorialLevel);
  for (engine::GameObject* a : arrows)
    if (a) a->SetActive(show);
}

// ---- CollectableFlexIceCreamCone

bool CollectableFlexIceCreamCone::UnpackFlexData(const FlexDataList& flexData) {
  int32_t id = 0;
  if (!UnpackFields(flexData, id)) return false;
  const ColorProfile* profile = GameContentDistributor::GetFlexIcecreamColorProfile(id);
  if (!profile) return false;
  colorProfileID = id;
  colorProfile = profile;

  // The number of colours picks the mesh and the same list fills the colour map, so the two agree:
  // a three-colour profile asks for the mesh for 3. Without such a mesh the current one stays.
  const std::vector<engine::Color> colors = profile->Colors();
  if (meshFilter)
    if (auto mesh = GameContentDistributor::GetFlexIcecreamMesh(static_cast<int32_t>(colors.size())))
      meshFilter->SetSharedMesh(std::move(mesh));

  if (meshRenderer)
    if (auto material = meshRenderer->material())
      material->SetTexture("_ColorMap", GameContentDistributor::MakeFlexIcecreamColorMap(colors));
  return true;
}

void CollectableFlexIceCreamCone::OnTriggerEnter(engine::Collider& other) {
  if (!IsCollectingContact(other, collected)) return;
  gameObject().SetActive(false);
  collected = true;
  // The event carries null if no profile has been unpacked.
  Collected(colorProfile);
}

// ---- CollectableFrozenYogurt

bool CollectableFrozenYogurt::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, frozenYogurt)) return false;
  if (meshRenderer)
    if (auto material = meshRenderer->material())
      material->SetColor("_BaseColor", FrozenYogurtDispenser::GetFrozenYogurtColor(frozenYogurt));
  return true;
}

void CollectableFrozenYogurt::Start() { RefreshArrow(); }

CollectableFrozenYogurt::CollectableFrozenYogurt() {
  ListenWhileEnabled(RemoteConfigsTracker::ValuesAssigned, &CollectableFrozenYogurt::RefreshArrow);
}

void CollectableFrozenYogurt::OnTriggerEnter(engine::Collider& other) {
  if (!IsCollectingContact(other, collected)) return;
  gameObject().SetActive(false);
  collected = true;
  Collected(frozenYogurt);
}

void CollectableFrozenYogurt::RefreshArrow() {
  if (arrow) arrow->SetActive(TutorialLevel(FrozenYogurtTutorialLevel));
}

// ---- CollectableSundae

void CollectableSundae::OnTriggerEnter(engine::Collider& other) {
  if (!IsCollectingContact(other, collected)) return;
  // Listeners get the sundae itself, so it is announced while still active and hidden afterwards.
  Collected(this);
  gameObject().SetActive(false);
  collected = true;
}

}  // namespace Main::CoreModule
