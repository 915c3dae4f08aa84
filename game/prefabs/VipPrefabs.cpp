#include "game/prefabs/VipPrefabs.h"

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/entities/vip/BehindFinishLine.h"
#include "game/entities/vip/Railing.h"
#include "game/entities/vip/RevivalGhostRunway.h"
#include "game/entities/vip/VIPPolesGenerator.h"
#include "game/entities/vip/Wheel.h"
#include "game/entities/vip/WheelGenerator.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/RunwayLook.h"
#include "game/prefabs/TemplateKit.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace Main::CoreModule;
namespace P = engine::Primitives;

const Color RailingGold(0.9f, 0.55f, 0.1f);
const Color GhostBlue(0.6f, 0.85f, 1.0f, 0.45f);

constexpr float RailingHeight = 1.1f;
constexpr float PostRadius = 0.08f;
constexpr float BarThickness = 0.12f;
constexpr float WheelRadius = 3.0f;
constexpr float WheelThickness = 0.4f;
constexpr float WheelBehindLine = 20.0f;
constexpr float WheelSideX = 4.0f;
constexpr float WheelTurn = -40.0f;
constexpr const char* WheelShaderName = "Glacette/Wheel";
const std::string RailingsFolder = "Prefabs/Core/Railings/railing-";

// Every railing of a level shares one material: a VIP runway carries dozens of them.
const std::shared_ptr<engine::Material>& RailingMaterial() {
  static const std::shared_ptr<engine::Material> material = ColorMaterial(RailingGold);
  return material;
}

// A post on the cell boundary at z = at.
void Post(GameObject& root, float at) {
  MeshChild(root, "Post", P::Cylinder(PostRadius, RailingHeight), RailingMaterial(), {0.0f, 0.5f * RailingHeight, at});
}

// The end piece is a lone post closing the run; a railing over `cells` cells has a post on each of its
// cells' near boundaries, the end piece supplying the far one, and a bar along its whole length.
void BuildRailing(GameObject& root, int cells) {
  root.AddComponent<Railing>();
  Post(root, 0.0f);
  for (int i = 1; i < cells; ++i) Post(root, static_cast<float>(i));
  if (cells > 0)
    MeshChild(root, "Bar", P::Box({BarThickness, BarThickness, static_cast<float>(cells)}), RailingMaterial(),
              {0.0f, RailingHeight, 0.5f * static_cast<float>(cells)});
}

// The pivot, the label's parent, turns about the disc's axis; the label lies on the disc's face near
// the rim, its top towards the rim, read from the disc's front.
void BuildWheelMultiplier(GameObject& root) {
  GameObject* pivot = Child(root, "Pivot");
  engine::TextMesh* label = Label(*pivot, {0.0f, 0.5f * WheelThickness + 0.02f, 0.72f * WheelRadius}, 0.9f);
  label->SetColor(Color::white);
  label->transform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 180.0f, 0.0f));
}

// The strip wraps once around the disc's axis: u = 0 at the seam behind label 0, rising with the
// labels' angle.
const char* kWheelFragmentHooks = R"(
uniform sampler2D uColorMap;
uniform float uHasColorMap;

void SurfaceFragment(inout vec4 base) {
  if (uHasColorMap < 0.5) return;
  float u = fract(atan(-vLocalPos.x, -vLocalPos.z) / 6.2831853);
  base *= texture(uColorMap, vec2(u, 0.5));
}
)";

const PrefabTable& Entries() {
  static const PrefabTable entries = [] {
    std::vector<PrefabEntry> list;
    for (int k = 0; k <= VIPPolesGenerator::LongestPiece; ++k)
      list.push_back({RailingsFolder + std::to_string(k), [k](GameObject& r) { BuildRailing(r, k); }});
    list.push_back({WheelGenerator::MultiplierPrefabPath, BuildWheelMultiplier});
    return PrefabTable(std::move(list));
  }();
  return entries;
}

std::shared_ptr<Wheel> MakeWheel(std::initializer_list<WheelSegment> segments) {
  auto wheel = std::make_shared<Wheel>();
  for (const WheelSegment& s : segments) wheel->segments.push_back(std::make_shared<WheelSegment>(s));
  return wheel;
}

}  // namespace

void RegisterVipPrefabs() {
  Entries().Register();
  using Type = engine::ShaderProperty::Type;
  engine::ShaderRegistry::Register({
      .name = WheelShaderName,
      .sources = engine::LitSurfaceSources("", kWheelFragmentHooks),
      .properties = {{"_ColorMap", "uColorMap", Type::Texture, "uHasColorMap"}},
  });
}

const std::vector<std::string>& RailingPrefabPaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> out;
    for (int k = 0; k <= VIPPolesGenerator::LongestPiece; ++k) out.push_back(RailingsFolder + std::to_string(k));
    return out;
  }();
  return paths;
}

std::vector<std::shared_ptr<Wheel>> VipWheels() {
  const Color red(0.95f, 0.25f, 0.3f), orange(1.0f, 0.6f, 0.15f), yellow(1.0f, 0.9f, 0.25f);
  const Color green(0.35f, 0.85f, 0.4f), blue(0.3f, 0.55f, 1.0f), violet(0.7f, 0.4f, 0.95f);
  return {
      MakeWheel({{90, red, 3}, {90, blue, 5}, {180, yellow, 2}}),
      MakeWheel({{60, violet, 10}, {120, green, 2}, {60, orange, 5}, {120, blue, 3}}),
      MakeWheel({{45, red, 20}, {90, yellow, 2}, {45, green, 5}, {90, blue, 3}, {90, orange, 4}}),
  };
}

GameObject* CreateVIPPolesGenerator() {
  GameObject* go = GameObject::Create("VIPPolesGenerator");
  auto* generator = go->AddComponent<VIPPolesGenerator>();
  for (const std::string& path : RailingPrefabPaths())
    generator->railings.push_back(engine::Resources::LoadPrefab(path));
  return go;
}

GameObject* CreateRevivalGhostRunway() {
  GameObject* go = GameObject::Create("RevivalGhostRunway");
  auto* ghost = go->AddComponent<RevivalGhostRunway>();
  // One unit long from the object's origin: the runway's own scale stretches it. It sits a hair under
  // the runway so the pieces it overlaps show through.
  GameObject* content = Child(*go, "Content", {0.0f, -0.02f, 0.0f});
  FloorSlab(*content, "Floor", 0.0f, 0.5f, 6.0f, 1.0f, ColorMaterial(GhostBlue, "Transparent"));
  content->SetActive(false);
  ghost->content = content;
  return go;
}

GameObject* CreateWheel() {
  GameObject* go = GameObject::Create("Wheel");
  go->SetActive(false);  // the generator wakes once its wheels and disc are set
  // Right of the staircase, before the tower, turned towards the track: the view at the end of a run
  // looks up the steps and shows it there.
  go->transform().SetPositionAndRotation({WheelSideX, WheelRadius + 1.0f, 0.0f},
                                         engine::Quaternion::Euler(-90.0f, WheelTurn, 0.0f));
  go->AddComponent<BehindFinishLine>()->distance = WheelBehindLine;
  auto material = ColorMaterial(Color::white, WheelShaderName);  // the strip gives the colours
  engine::MeshRenderer* disc = MeshChild(*go, "Disc", P::Cylinder(WheelRadius, WheelThickness, 48), material);
  auto* generator = go->AddComponent<WheelGenerator>();
  generator->wheels = VipWheels();
  generator->wheelMeshRenderer = disc;
  go->SetActive(true);
  return go;
}

}  // namespace Main::Prefabs
