/*
 * Serves toppings, fruit and ornaments to the treats that run into the stations, and animates the
 * stations' moving parts. Unpacking reads the chosen value and dresses the station; each later
 * contact goes through StationTreat, where null means there is nothing to serve, and the value is
 * handed to the treat. The topping station keeps no record of treats, while the other two remember
 * those they served. The ornament station also counts what it has given out, and that count picks
 * the next slot, sets the carousel's target angle and ends the supply.
 */
#include "game/entities/stations/DecorStations.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/entities/stations/StationContact.h"
#include "game/helpers/CollectionsExtensions.h"

namespace Main::CoreModule {

namespace {

using engine::Vector3;

// Three quarters of a turn over the heads' period at unit speed.
constexpr float PipeSweep = 4.712389f;
constexpr float PipeRestDegrees = -90.0f;
constexpr float PipeSwingDegrees = 70.0f;
constexpr float ChopsPerSecond = 6.6f * 0.75f;
constexpr float KnifeRestDegrees = 60.0f;
constexpr float KnifeSwingDegrees = 20.0f;
constexpr float CarouselStepDegrees = 30.0f;
constexpr float CarouselDegreesPerSecond = 360.0f;
constexpr float HammerSeconds = 0.1f;
constexpr float HammerDrop = 0.3f;

const engine::Prefab* LoadLogged(const std::string& path, const char* who) {
  const engine::Prefab* prefab = engine::Resources::LoadPrefab(path);
  if (!prefab) engine::Log::Error(std::string(who) + ": no template at " + path + ".");
  return prefab;
}

// The pipe head keeps a still picture of its particles: the renderer's live particles become the
// filter's mesh and the simulation goes.
void FreezePipeParticles(engine::Transform& head, const Vector3& offset) {
  auto* renderer = head.gameObject().GetComponentInChildren<engine::ParticleSystemRenderer>(true);
  auto* filter = head.gameObject().GetComponentInChildren<engine::MeshFilter>(true);
  if (!renderer || !filter) return;
  auto mesh = std::make_shared<engine::Mesh>();
  // The bake reads the live renderer, so it has to come before the renderer and the particle
  // system are destroyed.
  renderer->BakeMesh(*mesh, false);
  filter->SetSharedMesh(mesh);
  filter->transform().SetLocalPosition(offset);
  engine::Object::DestroyImmediate(renderer);
  if (auto* ps = head.gameObject().GetComponentInChildren<engine::ParticleSystem>(true))
    engine::Object::DestroyImmediate(ps);
}

}  // namespace

std::string ToppingPathName(Topping topping) {
  std::string name(ToString(topping));
  // tolower is defined only for unsigned char values and EOF, hence the unsigned parameter.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// ---- ToppingDispenser -----------------------------------------------------------------------------

std::string_view ToppingDispenser::GetToppingName(Topping topping) {
  switch (topping) {
    case Topping::ChocolateChips: return "CHOCO CHIPS";
    case Topping::Nuts: return "NUTS";
    case Topping::Diamonds: return "DIAMONDS";
    case Topping::Rubies: return "RUBIES";
    case Topping::Emeralds: return "EMERALDS";
    case Topping::GoldFlakes: return "GOLD FLAKES";
    case Topping::HardCandies: return "HARD CANDIES";
    case Topping::Marshmallows: return "MARSHMALLOWS";
    default: return "SPRINKLES";
  }
}

bool ToppingDispenser::UnpackFlexData(const FlexDataList& flexData) {
  int32_t value = 0;
  if (!UnpackFields(flexData, value)) return false;
  const std::string name = ToppingPathName(static_cast<Topping>(value));
  const engine::Prefab* chute = LoadLogged(std::string(ToppingChuteFolder) + name, "Topping dispenser");
  const engine::Prefab* pipe = LoadLogged(std::string(ToppingPipeFolder) + name, "Topping dispenser");
  // Both templates are checked before anything is changed, so a refused value leaves the old
  // topping and its looks in place.
  if (!chute || !pipe) return false;
  topping = value;
  if (chuteParticlesAnchor) engine::Instantiate(*chute, chuteParticlesAnchor);
  for (engine::Transform* head : particlesRotators) engine::Instantiate(*pipe, head);
  for (engine::Transform* head : particlesRotators) FreezePipeParticles(*head, pipeParticlesOffset);
  if (textMesh) textMesh->SetText(std::string(GetToppingName(static_cast<Topping>(topping))));
  return true;
}

void ToppingDispenser::Update() {
  const size_t n = particlesRotators.size();
  const float period = PipeSweep / tubeParticlesSpeed;
  const float now = engine::Time::time();
  for (size_t i = 0; i < n; ++i) {
    // A lone head has no spread: 0/0 would leave it unswung, as the heads of a pair do at u = 0.
    const float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    // The heads are spread over one whole period. Of three, the middle one runs half a sweep
    // ahead, and the last runs a full sweep ahead and so moves with the first.
    const float m = now + period * u;
    const float r = m - period * std::floor(m / period);
    const float t = std::clamp(r / period, 0.0f, 1.0f);
    if (particlesRotators[i])
      particlesRotators[i]->SetLocalRotation(
          engine::Quaternion::AngleAxis(PipeRestDegrees - PipeSwingDegrees * t, Vector3::forward));
  }
}

void ToppingDispenser::OnTriggerEnter(engine::Collider& other) {
  if (Glacette* treat = StationTreat(other)) treat->AddTopping(static_cast<Topping>(topping));
}

// ---- FruitsKitchen --------------------------------------------------------------------------------

std::string FruitsKitchen::GetFruitName(Fruit fruit) {
  const FruitData* data = FruitsDataDistributor::GetFruitData(fruit);
  return data ? data->FruitName() : std::string();
}

bool FruitsKitchen::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, fruit)) return false;
  const auto kind = static_cast<Fruit>(fruit);
  if (textMesh) textMesh->SetText(GetFruitName(kind));
  const struct {
    engine::GameObject* look;
    Fruit fruit;
  } looks[] = {{strawberries, Fruit::Strawberry},
               {berries, Fruit::BerriesMix},
               {pineapples, Fruit::Pineapple},
               {kiwis, Fruit::Kiwi}};
  // Each look is set, not just the chosen one, so unpacking again swaps the looks, and a fruit
  // that is not in the table shows none.
  for (const auto& l : looks)
    if (l.look) l.look->SetActive(l.fruit == kind);
  return true;
}

// Expects the keys sorted by time. With keys (0, 0), (0.5, 1) and (1, 0), t = 0.75 falls in the
// second segment and gives 1 - 1 * 0.25 / 0.5 = 0.5.
float FruitsKitchen::EvaluateKnife(float t) const {
  if (knifeAnimation.empty()) return 0.0f;
  if (t <= knifeAnimation.front().x) return knifeAnimation.front().y;
  for (size_t i = 1; i < knifeAnimation.size(); ++i) {
    const engine::Vector2& a = knifeAnimation[i - 1];
    const engine::Vector2& b = knifeAnimation[i];
    // t is already past a.x here, so the first key at or after t closes the segment that holds it.
    if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
  }
  return knifeAnimation.back().y;
}

void FruitsKitchen::Update() {
  const float k = std::fmod(engine::Time::timeSinceLevelLoad() * ChopsPerSecond, 1.0f);
  if (knifeRotator) {
    // Clamped so that a curve going beyond 0 to 1 cannot push the knife outside 60 to 80 degrees.
    const float v = std::clamp(EvaluateKnife(k), 0.0f, 1.0f);
    knifeRotator->SetLocalEulerAngles(
        {0.0f, knifeRotator->localEulerAngles().y, KnifeRestDegrees + KnifeSwingDegrees * v});
  }
  // Only x carries the sway; y and z are set to 0 each frame, so any other offset has to sit on a
  // parent.
  if (horizontalDisplacer)
    horizontalDisplacer->SetLocalPosition(
        {horizontalMovementAmplitude * std::sin(engine::Time::time() * horizontalMovementSpeed), 0.0f, 0.0f});
}

void FruitsKitchen::OnTriggerEnter(engine::Collider& other) {
  Glacette* treat = StationTreat(other);
  if (!treat || glacettesTriggered.Contains(treat)) return;
  treat->AddFruit(static_cast<Fruit>(fruit));
  glacettesTriggered.Admit(treat);
}

// ---- OrnamentInserter -----------------------------------------------------------------------------

void OrnamentInserter::Awake() {
  // Taken before the first strike; each strike is measured from here and ends here.
  if (core) basePosition = core->localPosition();
}

bool OrnamentInserter::UnpackFlexData(const FlexDataList& flexData) {
  int32_t value = 0;
  if (!UnpackFields(flexData, value)) return false;
  const OrnamentData* data = OrnamentsDataDistributor::GetOrnamentData(static_cast<Ornament>(value));
  const engine::Prefab* prefab = data ? data->Prefab() : nullptr;
  // Checked before the ornament value and the slots are touched, so a refusal leaves the station
  // as it was.
  if (!prefab) {
    engine::Log::Error("Ornament inserter: no ornament template for value " + std::to_string(value) + ".");
    return false;
  }
  ornament = value;
  for (engine::Transform* slot : ornamentsContainers) {
    engine::GameObject* go = engine::Instantiate(*prefab, slot);
    if (data->Ornament() == Ornament::HardCandy)
      if (auto* candy = go->GetComponentInChildren<HardCandy>(true)) candy->RandomizeColor();
  }
  if (showcaseContainer) engine::Instantiate(*prefab, showcaseContainer);
  // The template lists its slots in the flipped order; handing out runs against the carousel's turn.
  if (!IsFlipped()) std::reverse(ornamentsContainers.begin(), ornamentsContainers.end());
  return true;
}

void OrnamentInserter::Update() {
  // The target is 30 degrees for each ornament given, so twelve make one full turn. The angle is
  // not wrapped, so the carousel keeps turning the same way.
  const float target =
      (IsFlipped() ? -CarouselStepDegrees : CarouselStepDegrees) * static_cast<float>(distributedOrnamentsCount);
  const float step = CarouselDegreesPerSecond * engine::Time::deltaTime();
  // Moves at a constant rate and lands exactly on the target. At 60 frames a second a step is 6
  // degrees, so one slot takes about five frames.
  a = std::abs(target - a) <= step ? target : a + (target > a ? step : -step);
  if (rotator) rotator->SetLocalRotation(engine::Quaternion::AngleAxis(a, Vector3::up));
}

void OrnamentInserter::OnTriggerEnter(engine::Collider& other) {
  Glacette* treat = StationTreat(other);
  // A treat refused here is not recorded, so one that was not yet frozen can still be served on a
  // later contact.
  if (!treat || !treat->IsFrozen() || treat->HasOrnament() || distributedOrnamentsCount >= MaxOrnaments ||
      triggeredGlacettes.Contains(treat))
    return;
  const auto slotIndex = static_cast<size_t>(distributedOrnamentsCount);
  // With fewer slots than MaxOrnaments the treat still gets its ornament; there is just nothing on
  // the carousel to hide.
  engine::Transform* slot = slotIndex < ornamentsContainers.size() ? ornamentsContainers[slotIndex] : nullptr;
  engine::GameObject* shown = slot && slot->childCount() > 0 ? &slot->GetChild(0)->gameObject() : nullptr;
  // The ornament effect reads the colour when the treat raises its event, inside InsertOrnament.
  if (static_cast<Ornament>(ornament) == Ornament::HardCandy && shown)
    if (auto* candy = shown->GetComponentInChildren<HardCandy>(true)) lastHardCandyInsertedColor = candy->Color();
  treat->InsertOrnament(static_cast<Ornament>(ornament));
  triggeredGlacettes.Admit(treat);
  if (shown) shown->SetActive(false);
  ++distributedOrnamentsCount;
  // A strike cut short leaves the hammer partway down; the new one starts again from basePosition,
  // so no offset builds up.
  StopAllCoroutines();
  StartCoroutine(HammerRoutine());
}

engine::Routine OrnamentInserter::HammerRoutine() {
  if (!core) co_return;
  float elapsed = 0.0f;
  while (elapsed < HammerSeconds) {
    const float t = elapsed / HammerSeconds;
    // Half a sine wave: at 0.05 seconds t is 0.5 and the hammer is at its lowest, 0.3 down.
    const float drop = std::clamp(std::sin(engine::Mathf::PI * t), 0.0f, 1.0f);
    core->SetLocalPosition(basePosition + Vector3(0.0f, -HammerDrop * drop, 0.0f));
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  // The loop ends without a sample at t = 1. If the last one came at 0.09 seconds, the hammer
  // would be left about 0.09 down.
  core->SetLocalPosition(basePosition);
}

// ---- HardCandy ------------------------------------------------------------------------------------

void HardCandy::Awake() {
  if (!colors.empty()) color = colors.front();
  Paint();
}

void HardCandy::RandomizeColor() {
  color = CollectionsExtensions::GetRandom(colors);
  Paint();
}

// Called after each change of color, so that the mesh matches what Color() reports.
void HardCandy::Paint() {
  if (meshRenderer) meshRenderer->material()->SetColor("_BaseColor", color);
}

}  // namespace Main::CoreModule
