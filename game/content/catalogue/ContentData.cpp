/*
 * Turns parsed JSON into the content data assets. The JSON library finds each from_json overload
 * by its argument type, and the overloads read their fields through the small helpers below, which
 * throw when a value is missing or unusable. Meshes, textures and sprites are made from their
 * names during decoding, while object templates stay as paths until Prefab() looks them up. A
 * throw leaves the asset partly filled, so a failed one must be discarded.
 */
#include "game/content/catalogue/ContentData.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/scene/Resources.h"
#include "game/content/catalogue/ContentArt.h"

namespace Main::CoreModule {

namespace {

using nlohmann::json;

// The returned reference points into j, so it is valid only as long as j is. A field holding null
// counts as present and fails later, when its value is converted.
const json& Required(const json& j, const char* field) {
  if (!j.is_object()) throw std::runtime_error("a content asset must be a JSON object");
  auto it = j.find(field);
  if (it == j.end()) throw std::runtime_error(std::string("missing field \"") + field + "\"");
  return *it;
}

// An absent field leaves value untouched, so the member's default stays: without "scaleMultiplier"
// a stamp keeps 1.0. A present field of the wrong type still throws, from the JSON library.
template <class T>
void Optional(const json& j, const char* field, T& value) {
  if (auto it = j.find(field); it != j.end()) it->get_to(value);
}

std::string Name(const json& j, const char* field) {
  const json& v = Required(j, field);
  if (!v.is_string()) throw std::runtime_error(std::string("field \"") + field + "\" must be a name");
  return v.get<std::string>();
}

// Art is made by name; a name the art does not know is the file's fault.
template <class Make>
auto Art(const json& j, const char* field, Make make, const char* kind) {
  std::string name = Name(j, field);
  auto made = make(name);
  if (!made) throw std::runtime_error(std::string("field \"") + field + "\": no " + kind + " named \"" + name + "\"");
  return made;
}

std::shared_ptr<engine::Sprite> SpriteField(const json& j, const char* field) {
  return Art(j, field, ContentArt::Sprite, "sprite");
}
// The store and reward images every unlockable item has.
void UnlockableSprites(const json& j, std::shared_ptr<engine::Sprite>& ui, std::shared_ptr<engine::Sprite>& outline,
                       std::shared_ptr<engine::Sprite>& reward) {
  ui = SpriteField(j, "uISprite");
  outline = SpriteField(j, "rewardOutlineSprite");
  reward = SpriteField(j, "rewardSprite");
}
std::shared_ptr<engine::Mesh> MeshField(const json& j, const char* field) {
  return Art(j, field, ContentArt::Mesh, "mesh");
}
std::shared_ptr<engine::Texture2D> TextureField(const json& j, const char* field) {
  return Art(j, field, ContentArt::Texture, "texture");
}

// An empty array is refused, so a caller gets at least one colour.
std::vector<engine::Color> Colors(const json& j, const char* field) {
  const json& v = Required(j, field);
  if (!v.is_array() || v.empty()) throw std::runtime_error(std::string("field \"") + field + "\" must list colours");
  std::vector<engine::Color> out;
  for (const json& c : v) out.push_back(ReadContentColor(c));
  return out;
}

// An empty path, as in a default-constructed asset, answers null without asking Resources.
const engine::Prefab* FindPrefab(const std::string& path) {
  return path.empty() ? nullptr : engine::Resources::LoadPrefab(path);
}

}  // namespace

engine::Color ReadContentColor(const json& j) {
  if (j.is_string()) {
    auto s = j.get<std::string>();
    // The digits are checked before conversion because std::stoi stops quietly at the first bad
    // character: "1G" would read as 1.
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) throw std::runtime_error("colour \"" + s + "\" is not #RRGGBB or #RRGGBBAA");
    // Channel i is the digit pair at 1 + 2 * i: in "#FF8000" channel 1 is "80", so 128 / 255,
    // about 0.502.
    auto channel = [&](size_t i) {
      return static_cast<float>(std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
    };
    return engine::Color(channel(0), channel(1), channel(2), s.size() == 9 ? channel(3) : 1.0f);
  }
  // Array components are used as written, without the division by 255: [1, 0.5, 0] keeps those
  // values and gets alpha 1.
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    std::vector<float> c = j.get<std::vector<float>>();
    return engine::Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
  }
  throw std::runtime_error("a colour must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
}

void from_json(const json& j, GlacetteData& d) {
  Required(j, "iD").get_to(d.iD);
  UnlockableSprites(j, d.uISprite, d.rewardOutlineSprite, d.rewardSprite);
  d.moldMesh = MeshField(j, "moldMesh");
  d.liquidMesh = MeshField(j, "liquidMesh");
  d.mesh = MeshField(j, "mesh");
  Optional(j, "glacetteFruitScaleMultiplier", d.glacetteFruitScaleMultiplier);
  Optional(j, "glacetteFruitYPosition", d.glacetteFruitYPosition);
  // Colors insists on its field, so it is called only when the field is there; otherwise the
  // default single white stays.
  if (j.contains("displayColors")) d.displayColors = Colors(j, "displayColors");
}

void from_json(const json& j, HandData& d) {
  Required(j, "iD").get_to(d.iD);
  UnlockableSprites(j, d.uISprite, d.rewardOutlineSprite, d.rewardSprite);
  d.prefab = Name(j, "prefab");
}

const engine::Prefab* HandData::Prefab() const { return FindPrefab(prefab); }

void from_json(const json& j, FruitData& d) {
  Required(j, "fruit").get_to(d.fruit);
  d.fruitName = Name(j, "fruitName");
  d.fruitMap = TextureField(j, "fruitMap");
}

void from_json(const json& j, OrnamentData& d) {
  Required(j, "ornament").get_to(d.ornament);
  d.prefab = Name(j, "prefab");
}

const engine::Prefab* OrnamentData::Prefab() const { return FindPrefab(prefab); }

void from_json(const json& j, ToppingData& d) {
  Required(j, "topping").get_to(d.topping);
  // Evenly spaced keys, alpha from each colour's own.
  std::vector<engine::Color> colors = Colors(j, "color");
  std::vector<engine::GradientColorKey> colorKeys;
  std::vector<engine::GradientAlphaKey> alphaKeys;
  for (size_t i = 0; i < colors.size(); ++i) {
    // The first colour sits at 0 and the last at 1: three colours give 0, 0.5 and 1. A single
    // colour takes 0 directly, since the division would be 0 / 0.
    float t = colors.size() == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(colors.size() - 1);
    colorKeys.push_back({colors[i], t});
    alphaKeys.push_back({colors[i].a, t});
  }
  d.color.SetKeys(std::move(colorKeys), std::move(alphaKeys));
  d.mesh = MeshField(j, "mesh");
  // The material is a nested object that must name its shader; its colour is optional.
  const json& m = Required(j, "material");
  d.material = std::make_shared<engine::Material>(Name(m, "shader"));
  d.material->SetName(ToString(d.topping).empty() ? "Topping" : std::string(ToString(d.topping)));
  if (m.contains("color")) d.material->SetColor(ReadContentColor(m["color"]));
  Optional(j, "glacetteParticlesCount", d.glacetteParticlesCount);
  if (d.glacetteParticlesCount < 0) throw std::runtime_error("field \"glacetteParticlesCount\" must not be negative");
}

void from_json(const json& j, TextureBombData& d) {
  Required(j, "textureBomb").get_to(d.textureBomb);
  d.spawnerColor = ReadContentColor(Required(j, "spawnerColor"));
  d.texture = TextureField(j, "texture");
  Optional(j, "scaleMultiplier", d.scaleMultiplier);
}

void from_json(const json& j, ColorProfile& d) {
  // An object without "colors" keeps the default two whites, while a list or a plain value is an
  // error.
  if (j.is_object() && j.contains("colors")) d.colors = Colors(j, "colors");
  else if (!j.is_object()) throw std::runtime_error("a colour profile must be a JSON object");
}

}  // namespace Main::CoreModule
