/*
 * Drives the glitter spray, the shake station and the freezers. A contact that yields a treat ends
 * in one call on it: AddGlitter, Shake or Freeze. The spray also watches the player's stack and
 * starts a single coroutine that swings the can in, fills the floor paint and then turns on the
 * splash. Freezers share a static pointer to the one used last, and carry objects off in a
 * coroutine of two moves whose first end point a subclass can change.
 */
#include "game/entities/stations/FinishingStations.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/level/LevelInfo.h"
#include "game/core/player/Player.h"
#include "game/entities/stations/StationContact.h"
#include "game/entities/stations/StationLook.h"
#include "game/helpers/Easings.h"

namespace Main::CoreModule {

namespace {

using engine::Vector3;

const char* const SprayPaintPath = "Prefabs/Core/VFX/spray-paint";
constexpr float SprayPaintHeight = 1.25f;
constexpr float SwingInDuration = 0.2f;
constexpr float PaintFillDuration = 0.1f;
constexpr float VacuumDepth = 4.0f;
constexpr float VacuumDropDuration = 1.0f;

// Outside a level scene (a template on its own) the glitter is white, as before the palette is read.
engine::Color GlitterColor(int32_t colorID) {
  return LevelInfo::Instance ? LevelInfo::Instance->GetGlitterColor(colorID) : engine::Color::white;
}

void SetMaterialColor(engine::MeshRenderer* renderer, const char* property, const engine::Color& color) {
  if (renderer) renderer->material()->SetColor(property, color);
}

void SetFillAmount(engine::MeshRenderer* renderer, float amount) {
  if (renderer) renderer->material()->SetFloat("_FillAmount", amount);
}

}  // namespace

// ---- GlitterSpray ---------------------------------------------------------------------------------

engine::Color GlitterSpray::SprayPaintColor(const engine::Color& glitter) {
  // A glitter channel of 0.2 becomes 0.6, and one already at 1 stays there.
  return engine::Color::LerpUnclamped(glitter, engine::Color::white, 0.5f);
}

bool GlitterSpray::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, colorID)) return false;
  // Kept in the member because the contact burst reads it later.
  color = GlitterColor(colorID);
  SetMaterialColor(sprayCanMeshRenderer, "_BaseColor", color);
  for (engine::MeshRenderer* r : {paintMeshRenderer, puddleMeshRenderer}) {
    SetMaterialColor(r, "_BaseColor", color);
    SetMaterialColor(r, "_GlitterColor", color);
  }
  SetStartColor(floorPaintHitPS, color);
  return true;
}

void GlitterSpray::Update() {
  if (isActive || !Player::Instance) return;
  // With the station at z 50, the swing starts once the stack's end reaches z 34. Until then this
  // test runs again each frame.
  if (Player::Instance->StackEndPosition().z < transform().position().z - ActivationDistance) return;
  // Set before the coroutine starts and not reset here, so later frames cannot start a second
  // swing.
  isActive = true;
  StartCoroutine(SwingInRoutine());
}

// Runs in order: swing, animator, paint fill, splash. If the can or either anchor is missing, only
// the swing is skipped and the rest still runs.
engine::Routine GlitterSpray::SwingInRoutine() {
  if (sprayTransform && preSprayingAnchor && sprayingAnchor) {
    const float start = engine::Time::time();
    for (float elapsed = 0.0f; elapsed < SwingInDuration; elapsed = engine::Time::time() - start) {
      const float e = Easings::SineEaseInOut(elapsed / SwingInDuration);
      // Both anchors are read again each frame, so the can follows them if the station moves
      // during the swing.
      const Vector3 from = preSprayingAnchor->position();
      sprayTransform->SetPosition(from + (sprayingAnchor->position() - from) * e);
      sprayTransform->SetRotation(
          engine::Quaternion::SlerpUnclamped(preSprayingAnchor->rotation(), sprayingAnchor->rotation(), e));
      co_await engine::NextFrame();
    }
    // The loop ends on the first frame at or past 0.2 s without drawing the end pose, so the can
    // is set exactly on its anchor here.
    sprayTransform->SetPosition(sprayingAnchor->position());
    sprayTransform->SetRotation(sprayingAnchor->rotation());
  }
  if (animator) animator->SetEnabled(true);
  // The fill has its own start time, so it lasts 0.1 s whether or not the swing ran; 0.05 s in,
  // the amount is 0.5.
  const float start = engine::Time::time();
  for (float elapsed = 0.0f; elapsed < PaintFillDuration; elapsed = engine::Time::time() - start) {
    SetFillAmount(paintMeshRenderer, elapsed / PaintFillDuration);
    co_await engine::NextFrame();
  }
  // The last amount set in the loop is below 1, so the full value has to be written separately.
  SetFillAmount(paintMeshRenderer, 1.0f);
  if (floorPaintHitPS) floorPaintHitPS->gameObject().SetActive(true);
}

void GlitterSpray::OnTriggerEnter(engine::Collider& other) {
  Glacette* treat = StationTreat(other);
  if (!treat) return;
  // The burst shows whether or not the treat takes the glitter.
  if (const engine::Prefab* effect = engine::Resources::LoadPrefab(SprayPaintPath)) {
    engine::GameObject* vfx =
        engine::Instantiate(*effect, treat->transform().position() + Vector3(0, SprayPaintHeight, 0),
                            engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    // The burst takes the colour stored at unpacking, while AddGlitter below gets a fresh lookup
    // by colorID.
    SetStartColorInChildren(*vfx, SprayPaintColor(color));
  }
  treat->AddGlitter(GlitterColor(colorID));
}

// ---- ShakeStation ---------------------------------------------------------------------------------

void ShakeStation::Update() {
  if (!shaker) return;
  const float t = engine::Time::time();
  // Angle and height are computed from the clock and not accumulated, so uneven frames cause no
  // drift.
  shaker->SetLocalRotation(engine::Quaternion::AngleAxis(360.0f * rotationSpeed * t, Vector3::up));
  // With frequency 2 and amplitude 0.15, the shaker peaks at 0.15 when t is 0.125 s. Local x and z
  // are held at 0.
  shaker->SetLocalPosition({0.0f, amplitude * std::sin(2.0f * engine::Mathf::PI * frequency * t), 0.0f});
}

void ShakeStation::OnTriggerEnter(engine::Collider& other) {
  Glacette* treat = StationTreat(other);
  if (!treat) return;
  if (arrow) arrow->SetActive(false);
  treat->Shake();
}

// ---- Freezer --------------------------------------------------------------------------------------

void Freezer::OnTriggerEnter(engine::Collider& other) {
  // Only the treat's own collider freezes it, not its other parts on the stack layer.
  if (!other.CompareTag("Glacette")) return;
  Glacette* treat = StationTreat(other);
  if (!treat) return;
  // Recorded before Freeze, so anything that call triggers already sees this freezer as the last
  // one used. It is recorded whatever Freeze makes of the treat.
  lastFreezerUsed_ = this;
  treat->Freeze();
}

void Freezer::OnDestroy() {
  // Cleared only if it still names this freezer; destroying an older one must not erase the record
  // of a newer one. Without this the static pointer would outlive its object.
  if (lastFreezerUsed_ == this) lastFreezerUsed_ = nullptr;
}

void Freezer::VacuumObject(engine::GameObject* target) {
  if (target) StartCoroutine(VacuumObjectRoutine(target));
}

Vector3 Freezer::VacuumTarget(const engine::GameObject& target) const {
  // Keeps the object's x, so it slides straight in: a freezer at z 20 with a grid length of 6
  // draws it to z 23.
  return {target.transform().position().x, -1.0f, transform().position().z + 0.5f * static_cast<float>(GridSize().y)};
}

Vector3 FreezerHalf::VacuumTarget(const engine::GameObject& target) const {
  return vacuumAnchor ? vacuumAnchor->position() : Freezer::VacuumTarget(target);
}

engine::Routine Freezer::VacuumObjectRoutine(engine::GameObject* target) {
  // The object may be destroyed while the routine waits for a frame, so it is fetched through the
  // Ref after each wait and the routine ends when it is gone.
  const engine::Ref<engine::GameObject> held(target);
  Vector3 from = target->transform().position();
  Vector3 to = VacuumTarget(*target);
  const float start = engine::Time::time();
  // A tenth of a second per unit, so 5 units take 0.5 s. The 0.02 floor keeps the division below
  // from meeting zero when the object is already at its target.
  float duration = std::max(0.02f, 0.1f * Vector3::Distance(from, to));
  // The drop keeps the first move's start, so it begins already advanced by that move's length.
  for (int move = 0; move < 2; ++move) {
    while (engine::Time::time() < start + duration) {
      engine::GameObject* go = held.get();
      if (!go) co_return;
      const float t = std::clamp((engine::Time::time() - start) / duration, 0.0f, 1.0f);
      go->transform().SetPosition(from + (to - from) * t);
      co_await engine::NextFrame();
    }
    engine::GameObject* go = held.get();
    if (!go) co_return;
    go->transform().SetPosition(to);
    from = to;
    to = to - Vector3::up * VacuumDepth;
    // After a first move of 0.5 s the drop begins at t = 0.5, already 2 units down, and takes
    // another 0.5 s. After a first move of 1 s or more its loop does not run, and the object is
    // set at full depth directly.
    duration = VacuumDropDuration;
  }
}

}  // namespace Main::CoreModule
