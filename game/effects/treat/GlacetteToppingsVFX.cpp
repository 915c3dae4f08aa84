/*
 * Scatters each added topping over the treat's body with a particle system of its own and spins
 * the treat in a short hop. Ruin hides the container of all toppings, and a revival shows it again
 * once the revival time has passed. The isDancing flag spans the hop, so toppings added meanwhile
 * appear without starting another, and OnDisable uses it to tidy up a hop that was cut short.
 */
#include "game/effects/treat/GlacetteToppingsVFX.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/catalogue/ContentData.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/economy/Game.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"

namespace Main::CoreModule {

namespace {

// The same rest height that the juice effect uses for this transform; the two must agree, or the
// treat would shift when one animation follows the other.
const engine::Vector3 ContentRest(0.0f, 2.06f, 0.0f);
constexpr float DanceDuration = 0.5f;
constexpr float DanceHeight = 1.04f;

}  // namespace

void GlacetteToppingsVFX::OnToppingAdded() {
  glacetteMeshRenderer = components->GetGlacetteMeshRenderer(glacette->Type());
  const std::vector<Topping>& toppings = glacette->Toppings();
  const auto& systems = components->ToppingsParticleSystems();
  // The number of toppings selects the system, so the third topping uses systems[2]. Once the
  // systems run out, further toppings are not drawn.
  if (!glacetteMeshRenderer || toppings.empty() || toppings.size() > systems.size()) return;
  const ToppingData* data = ToppingsDataDistributor::GetToppingData(toppings.back());
  if (!data) return;
  AddTopping(*systems[toppings.size() - 1], *data);
}

void GlacetteToppingsVFX::AddTopping(engine::ParticleSystem& system, const ToppingData& data) {
  if (auto* renderer = system.GetComponent<engine::ParticleSystemRenderer>()) {
    if (data.Material()) renderer->SetSharedMaterial(data.Material());
    renderer->SetMesh(data.Mesh());
  }

  auto& main = system.main();
  engine::MinMaxGradient color(data.Color());
  // In this mode each piece takes a random colour from the gradient instead of following it over
  // time.
  color.mode = engine::ParticleSystemGradientMode::RandomColor;
  main.startColor = color;
  // The pieces ride inside the body's scale, so a stretched body would stretch them too.
  main.startSize = engine::MinMaxCurve(main.startSize.constant / glacetteMeshRenderer->transform().localScale().x);

  auto& shape = system.shape();
  shape.enabled = true;
  shape.shapeType = engine::ParticleSystemShapeType::MeshRenderer;
  // Pieces are emitted from the treat's own mesh, so they follow the shape of whichever kind is
  // shown.
  shape.meshRenderer = glacetteMeshRenderer;

  auto& emission = system.emission();
  emission.SetBurst(0, engine::ParticleBurst(0.0f, static_cast<float>(data.GlacetteParticlesCount())));
  emission.enabled = true;

  // Activated only after mesh, colour, size, shape and burst are set, so a system that wakes here
  // starts with this topping's settings.
  system.gameObject().SetActive(true);
  if (!isDancing) StartCoroutine(DanceRoutine());
}

void GlacetteToppingsVFX::OnSquashed() { HideToppings(); }
void GlacetteToppingsVFX::OnMelted() { HideToppings(); }

// Hiding the container leaves the systems' own active states alone, so showing it again brings
// back just the toppings that were added.
void GlacetteToppingsVFX::HideToppings() { components->ToppingsContainer()->gameObject().SetActive(false); }

void GlacetteToppingsVFX::OnRevived() {
  // The damage is checked now, not after the wait, so a revival of an undamaged treat starts
  // nothing.
  if (glacette->IsMelted() || glacette->IsSquashed()) StartCoroutine(ShowToppingsDelayedRoutine());
}

engine::Routine GlacetteToppingsVFX::ShowToppingsDelayedRoutine() {
  // The same duration drives RevivalRoutine, so the toppings return as the body regains its shape.
  co_await engine::WaitForSeconds(Game::RevivalAnimationDuration);
  components->ToppingsContainer()->gameObject().SetActive(true);
}

engine::Routine GlacetteToppingsVFX::DanceRoutine() {
  isDancing = true;
  engine::Transform* content = components->GlobalContentTransform();
  const float begin = engine::Time::time();
  for (;;) {
    const float elapsed = engine::Time::time() - begin;
    if (elapsed >= DanceDuration) break;
    const float t = elapsed / DanceDuration;
    // Halfway through, the content is at 2.06 + 1.04 = 3.10 and has turned 180 degrees; the hop
    // ends back at rest after one full turn.
    content->SetLocalPosition(ContentRest +
                              engine::Vector3::up * (DanceHeight * std::sin(std::numbers::pi_v<float> * t)));
    content->SetLocalRotation(engine::Quaternion::AngleAxis(360.0f * engine::Mathf::Clamp01(t), engine::Vector3::up));
    co_await engine::NextFrame();
  }
  EndDance();
}

// Shared by the normal end and by OnDisable, so both restore the pose and clear the flag together.
void GlacetteToppingsVFX::EndDance() {
  engine::Transform* content = components->GlobalContentTransform();
  content->SetLocalPosition(ContentRest);
  content->SetLocalRotation(engine::Quaternion::identity);
  isDancing = false;
}

void GlacetteToppingsVFX::OnDisable() {
  // A hidden treat drops its routines; a dance cut short would otherwise leave the treat tilted and
  // refuse every later dance.
  if (isDancing) EndDance();
  GlacetteHook::OnDisable();
}

}  // namespace Main::CoreModule
