/*
 * Shows collected fruit in two ways: as piece objects in the treat and as a pattern in the juice
 * and frozen materials. Adding a fruit turns its piece on, sets the pattern and bobs the content;
 * freezing hides the pieces and leaves the pattern. Melting or squashing blanks the frozen pattern
 * and throws the pieces out as loose bodies, and a revival hides them and restores the pattern.
 * Start must have stored the two renderers before a pattern can show.
 */
#include "game/effects/treat/GlacetteFruitVFX.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/catalogue/ContentData.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/core/glacette/GlacetteStick.h"

namespace Main::CoreModule {

namespace {

const engine::Vector3 ContentRest(0.0f, 2.06f, 0.0f);
const engine::Vector3 BobTop(0.0f, 2.66f, 0.0f);
constexpr float BobDuration = 1.0f;
constexpr int Bobs = 3;
constexpr float ThrowHeight = 0.75f;
constexpr float FruitYOffsetRange = 0.4f;

void SetFruitMapOn(engine::MeshRenderer* renderer, const std::shared_ptr<engine::Texture2D>& map) {
  if (renderer) renderer->material()->SetTexture("_FruitMap", map);
}

}  // namespace

// The pixel is built on the first call and kept for the rest of the program. Its alpha of 0 makes
// the shader's fruit mix leave the body colour as it is.
const std::shared_ptr<engine::Texture2D>& GlacetteFruitVFX::TransparentPixel() {
  static const std::shared_ptr<engine::Texture2D> pixel = [] {
    auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
    texture->SetName("transparent-pixel");
    texture->SetPixel(0, 0, engine::Color::clear);
    texture->Apply();
    return texture;
  }();
  return pixel;
}

void GlacetteFruitVFX::Start() {
  juiceMeshRenderer = components->JuiceMeshRenderer();
  glacetteMeshRenderer = components->GetGlacetteMeshRenderer(GlacetteType::Glacette);
  // The offset shifts where the pattern is sampled by up to 0.4 of the texture's height, up or
  // down.
  if (glacetteMeshRenderer)
    glacetteMeshRenderer->material()->SetFloat("_FruitYOffset",
                                               engine::Random::Range(-FruitYOffsetRange, FruitYOffsetRange));
}

void GlacetteFruitVFX::OnFruitAdded() {
  // The treat must have stored the new fruit before it raises the event, since back() needs a list
  // that is not empty.
  const Fruit fruit = glacette->Fruits().back();
  if (engine::GameObject* go = components->GetFruitObject(fruit)) go->SetActive(true);

  const CoreModule::GlacetteData* data = glacette->GlacetteData();
  // Stands in when the treat has no data; it is a local because model may refer to it until the
  // function ends.
  const CoreModule::GlacetteData defaults;
  const CoreModule::GlacetteData& model = data ? *data : defaults;
  engine::Transform* container = components->FruitsContainer();
  container->SetLocalPosition({0.0f, model.GlacetteFruitYPosition(), 0.0f});
  container->SetLocalScale(engine::Vector3::one * model.GlacetteFruitScaleMultiplier());

  SetFruitMap(fruit);
  StartCoroutine(FruitCollectedRoutine());
}

// Both materials hold one fruit map, so the newest fruit's pattern replaces the one before. A
// fruit without data leaves the old pattern in place.
void GlacetteFruitVFX::SetFruitMap(Fruit fruit) {
  const FruitData* data = FruitsDataDistributor::GetFruitData(fruit);
  if (!data) return;
  SetFruitMapOn(juiceMeshRenderer, data->FruitMap());
  SetFruitMapOn(glacetteMeshRenderer, data->FruitMap());
}

void GlacetteFruitVFX::OnFreezed() {
  for (Fruit fruit : glacette->Fruits())
    if (engine::GameObject* go = components->GetFruitObject(fruit)) go->SetActive(false);
}

void GlacetteFruitVFX::OnSquashed() { OnRuined(); }
void GlacetteFruitVFX::OnMelted() { OnRuined(); }

void GlacetteFruitVFX::OnRuined() {
  if (glacette->Fruits().empty()) return;
  SetFruitMapOn(glacetteMeshRenderer, TransparentPixel());
  EnableFruitPhysics();
}

void GlacetteFruitVFX::EnableFruitPhysics() {
  // Unparented pieces keep their world scale, so the container must not shrink or grow them.
  components->FruitsContainer()->SetLocalScale(engine::Vector3::one);
  const engine::Vector3 drop = glacette->transform().position() + engine::Vector3::up * ThrowHeight;
  for (Fruit fruit : glacette->Fruits()) {
    engine::GameObject* go = components->GetFruitObject(fruit);
    if (!go) continue;
    // Freezing switched the pieces off, so they are shown again before they are thrown.
    go->SetActive(true);
    go->transform().SetParent(nullptr, true);
    go->transform().SetPosition(drop);
    if (auto* physics = go->GetComponent<FruitPhysics>()) physics->ActivatePhysics();
  }
}

void GlacetteFruitVFX::OnRevived() {
  // The melted or squashed state must still stand when the event arrives; a treat that has already
  // cleared it is ignored here.
  if (!(glacette->IsMelted() || glacette->IsSquashed()) || glacette->Fruits().empty()) return;
  const Fruit fruit = glacette->Fruits().back();
  if (engine::GameObject* go = components->GetFruitObject(fruit))
    if (auto* physics = go->GetComponent<FruitPhysics>()) physics->ResetFruit();
  // Called directly just to hide the pieces; no Frozen event is raised, so the freeze glow and hop
  // do not play again.
  OnFreezed();
  // Puts back the pattern that OnRuined replaced with the transparent pixel.
  SetFruitMap(fruit);
}

engine::Routine GlacetteFruitVFX::FruitCollectedRoutine() {
  engine::Transform* content = components->GlobalContentTransform();
  const float begin = engine::Time::time();
  for (;;) {
    const float elapsed = engine::Time::time() - begin;
    if (elapsed >= BobDuration) break;
    const float t = elapsed / BobDuration;
    // Three bobs that die away, dipping below the rest between them.
    const float k = (1.0f - t) * std::sin(2.0f * Bobs * std::numbers::pi_v<float> * t);
    // At t = 1/12 k is about 0.92 and the height about 2.61; at t = 0.25 k is -0.75 and the height
    // dips to 1.61.
    content->SetLocalPosition(ContentRest + (BobTop - ContentRest) * k);
    co_await engine::NextFrame();
  }
  content->SetLocalPosition(ContentRest);
}

}  // namespace Main::CoreModule
