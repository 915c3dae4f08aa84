/*
 * Builds the hand and ornament templates from primitives, driven by the content catalogues instead
 * of a written-out list. Each kind has its own table, made on first use, whose entries carry the
 * style or ornament they stand for into a shared builder. Registering hands a table over, while
 * asking for the paths only reads both tables and registers nothing.
 */
#include "game/prefabs/HandPrefabs.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/catalogue/ContentArt.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/core/glacette/Hand.h"
#include "game/entities/stations/DecorStations.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/TemplateKit.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using Main::CoreModule::ContentArt;
namespace P = engine::Primitives;

const std::string HandsRoot = "Prefabs/Core/Hands/";
const std::string OrnamentsRoot = "Prefabs/Core/Ornaments/";

// A hand gripping the stick from behind: palm facing +z, fingers curled over the top.
void BuildHand(GameObject& root, const ContentArt::HandStyle& style) {
  // The grip triggers land on the animator; the finger presets only pick rotations.
  root.AddComponent<engine::Animator>();
  root.AddComponent<CoreModule::HandAnimator>();
  root.AddComponent<CoreModule::Hand>();
  // One model child: the whirl after a shake moves the hand's first child, so the whole hand turns.
  GameObject* model = Child(root, "Model");
  Part(*model, "Sleeve", P::Cylinder(0.32f, 0.9f), style.sleeve, {0.0f, -0.75f, -0.2f});
  Part(*model, "Palm", P::RoundedBox({0.8f, 0.7f, 0.35f}, 0.15f), style.skin, {0.0f, 0.0f, -0.2f});
  // The four fingers are spread evenly across the 0.8 wide palm, at x = -0.28, -0.093, 0.094 and
  // 0.281.
  for (int i = 0; i < 4; ++i)
    Part(*model, "Finger", P::Capsule(0.09f, 0.5f), style.skin, {-0.28f + 0.187f * i, 0.3f, 0.02f},
         {80.0f, 0.0f, 0.0f});
  Part(*model, "Thumb", P::Capsule(0.1f, 0.45f), style.skin, {0.45f, 0.0f, 0.0f}, {0.0f, 0.0f, 60.0f});
}

void BuildOrnament(GameObject& root, CoreModule::Ornament ornament) {
  using CoreModule::Ornament;
  // There is no default case, so an ornament without a case here would still get a template, but
  // one with no parts. A new enum value needs its own case.
  switch (ornament) {
    case Ornament::Cherry:
      Part(root, "Fruit", P::Sphere(0.22f), Color(0.85f, 0.05f, 0.1f), {0.0f, 0.2f, 0.0f});
      Part(root, "Stem", P::Cylinder(0.02f, 0.35f, 8), Color(0.3f, 0.55f, 0.15f), {0.04f, 0.5f, 0.0f}, {0, 0, -15});
      break;
    case Ornament::Cookie:
      Part(root, "Cookie", P::Cylinder(0.3f, 0.08f), Color(0.8f, 0.6f, 0.35f), {0.0f, 0.3f, 0.0f}, {90, 0, 0});
      break;
    case Ornament::ChocolateBar:
      Part(root, "Bar", P::RoundedBox({0.45f, 0.6f, 0.1f}, 0.03f, 2), Color(0.35f, 0.2f, 0.1f), {0.0f, 0.3f, 0.0f});
      break;
    case Ornament::RainbowCookie:
      Part(root, "Cookie", P::Cylinder(0.3f, 0.08f), Color(0.95f, 0.85f, 0.7f), {0.0f, 0.3f, 0.0f}, {90, 0, 0});
      // The cookie is 0.08 thick, so its face lies at z = -0.04. A ring centred at -0.05 is partly
      // sunk into that face and shows on this side only.
      Part(root, "Glaze", P::Torus(0.2f, 0.05f), Color(0.9f, 0.4f, 0.8f), {0.0f, 0.3f, -0.05f}, {90, 0, 0});
      break;
    case Ornament::HardCandy: {
      auto* candy = root.AddComponent<CoreModule::HardCandy>();
      // Only the candy ball's renderer goes to the component, so the wrappers keep their colour.
      // The first colour in the list is the one the ball is built with.
      candy->meshRenderer = Part(root, "Candy", P::Sphere(0.18f), Color(0.3f, 0.75f, 0.95f), {0.0f, 0.3f, 0.0f});
      candy->colors = {Color(0.3f, 0.75f, 0.95f), Color(0.95f, 0.35f, 0.55f), Color(0.45f, 0.85f, 0.35f),
                       Color(1.0f, 0.8f, 0.2f), Color(0.65f, 0.4f, 0.9f)};
      // The opposite quarter turns point both cone tips inwards at the candy, so the wrapper
      // flares out at its two ends.
      Part(root, "WrapLeft", P::Cone(0.1f, 0.2f, 8), Color(0.95f, 0.95f, 1.0f), {-0.25f, 0.3f, 0.0f}, {0, 0, -90});
      Part(root, "WrapRight", P::Cone(0.1f, 0.2f, 8), Color(0.95f, 0.95f, 1.0f), {0.25f, 0.3f, 0.0f}, {0, 0, 90});
      break;
    }
    case Ornament::PumpkinStem:
      Part(root, "Stem", P::Cylinder(0.07f, 0.3f, 8), Color(0.35f, 0.5f, 0.15f), {0.0f, 0.15f, 0.0f}, {0, 0, 10});
      break;
  }
}

// "RainbowCookie" → "rainbow-cookie": resource paths are lower case.
std::string PathName(std::string_view name) {
  // Each capital gets a hyphen before it unless it opens the name: in "HardCandy" the H finds the
  // output empty and gives "h", the C gives "-c", making "hard-candy". Adjacent capitals are split
  // as well, and other characters pass unchanged.
  std::string out;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') {
      if (!out.empty()) out += '-';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}

// One template per hand style and per ornament, as the catalogues list them.
const PrefabTable& HandTable() {
  static const PrefabTable table = [] {
    std::vector<PrefabEntry> entries;
    // The builder keeps a reference to the style, not a copy, so the catalogue's list must outlive
    // the table and must not be reallocated. Style names go into the path unchanged, without
    // PathName, so they must already be in path form.
    for (const auto& style : ContentArt::HandStyles())
      entries.push_back({HandsRoot + std::string(style.name), [&style](GameObject& root) { BuildHand(root, style); }});
    return PrefabTable(std::move(entries));
  }();
  return table;
}

const PrefabTable& OrnamentTable() {
  using CoreModule::Ornament;
  static const PrefabTable table = [] {
    std::vector<PrefabEntry> entries;
    // Walks the enum by number, which needs its values to run from 0 without gaps. The lambda
    // captures the ornament by value because the loop variable is gone by the time the builder
    // runs.
    for (int32_t i = 0; i < CoreModule::ContentKeyCount<Ornament>; ++i) {
      auto ornament = static_cast<Ornament>(i);
      entries.push_back({OrnamentsRoot + PathName(CoreModule::ToString(ornament)),
                         [ornament](GameObject& root) { BuildOrnament(root, ornament); }});
    }
    return PrefabTable(std::move(entries));
  }();
  return table;
}

}  // namespace

void RegisterHandPrefabs() { HandTable().Register(); }

void RegisterOrnamentPrefabs() { OrnamentTable().Register(); }

const std::vector<std::string>& ContentPrefabPaths() {
  static const std::vector<std::string> paths = [] {
    // Works on a copy of the hand paths, so appending the ornaments leaves the hand table's own
    // list as it was. Hands come first, then ornaments in enum order.
    std::vector<std::string> out = HandTable().paths();
    out.insert(out.end(), OrnamentTable().paths().begin(), OrnamentTable().paths().end());
    return out;
  }();
  return paths;
}

}  // namespace Main::Prefabs
