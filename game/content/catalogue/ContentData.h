#pragma once
// The content data assets: one treat model, hand skin, fruit, ornament, topping or texture stamp per
// file, and the colour profile of a flex ice cream. Read-only once decoded.
//
// Files name their art (see ContentArt) and object templates by resource path; a field without a
// default here must be present. Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1. A
// decode error names the field, so the loader can report the file and skip it.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/content/catalogue/ContentKeys.h"

namespace engine {
struct Prefab;
}

namespace Main::CoreModule {

/// One treat model: store and reward images, the meshes of its mold, its liquid and the frozen
/// treat, where its fruit sits, and the colours the store shows it in.
class GlacetteData {
 public:
  int32_t ID() const { return iD; }
  const std::shared_ptr<engine::Sprite>& UISprite() const { return uISprite; }
  const std::shared_ptr<engine::Sprite>& RewardOutlineSprite() const { return rewardOutlineSprite; }
  const std::shared_ptr<engine::Sprite>& RewardSprite() const { return rewardSprite; }
  const std::shared_ptr<engine::Mesh>& MoldMesh() const { return moldMesh; }
  const std::shared_ptr<engine::Mesh>& LiquidMesh() const { return liquidMesh; }
  const std::shared_ptr<engine::Mesh>& GlacetteMesh() const { return mesh; }
  float GlacetteFruitScaleMultiplier() const { return glacetteFruitScaleMultiplier; }
  float GlacetteFruitYPosition() const { return glacetteFruitYPosition; }
  const std::vector<engine::Color>& DisplayColors() const { return displayColors; }

  friend void from_json(const nlohmann::json& j, GlacetteData& data);

 private:
  int32_t iD = 0;
  std::shared_ptr<engine::Sprite> uISprite;
  std::shared_ptr<engine::Sprite> rewardOutlineSprite;
  std::shared_ptr<engine::Sprite> rewardSprite;
  std::shared_ptr<engine::Mesh> moldMesh;
  std::shared_ptr<engine::Mesh> liquidMesh;
  std::shared_ptr<engine::Mesh> mesh;
  float glacetteFruitScaleMultiplier = 1.0f;
  float glacetteFruitYPosition = -0.795f;
  std::vector<engine::Color> displayColors{engine::Color::white};
};

/// One hand skin: store and reward images and the hand's object template.
class HandData {
 public:
  int32_t ID() const { return iD; }
  const std::shared_ptr<engine::Sprite>& UISprite() const { return uISprite; }
  const std::shared_ptr<engine::Sprite>& RewardOutlineSprite() const { return rewardOutlineSprite; }
  const std::shared_ptr<engine::Sprite>& RewardSprite() const { return rewardSprite; }
  /// The template registered under PrefabPath(), or null (logged) when none is.
  const engine::Prefab* Prefab() const;
  const std::string& PrefabPath() const { return prefab; }

  friend void from_json(const nlohmann::json& j, HandData& data);

 private:
  int32_t iD = 0;
  std::shared_ptr<engine::Sprite> uISprite;
  std::shared_ptr<engine::Sprite> rewardOutlineSprite;
  std::shared_ptr<engine::Sprite> rewardSprite;
  std::string prefab;
};

/// A fruit: its display name and the texture its pieces are painted with.
class FruitData {
 public:
  CoreModule::Fruit Fruit() const { return fruit; }
  const std::string& FruitName() const { return fruitName; }
  const std::shared_ptr<engine::Texture2D>& FruitMap() const { return fruitMap; }

  friend void from_json(const nlohmann::json& j, FruitData& data);

 private:
  CoreModule::Fruit fruit = CoreModule::Fruit::Strawberry;
  std::string fruitName;
  std::shared_ptr<engine::Texture2D> fruitMap;
};

/// An ornament and the template stuck into the treat.
class OrnamentData {
 public:
  CoreModule::Ornament Ornament() const { return ornament; }
  /// The template registered under PrefabPath(), or null (logged) when none is.
  const engine::Prefab* Prefab() const;
  const std::string& PrefabPath() const { return prefab; }

  friend void from_json(const nlohmann::json& j, OrnamentData& data);

 private:
  CoreModule::Ornament ornament = CoreModule::Ornament::Cherry;
  std::string prefab;
};

/// A topping: the colours its pieces are picked from, the piece mesh and material, and how many
/// pieces cover one treat.
class ToppingData {
 public:
  CoreModule::Topping Topping() const { return topping; }
  const engine::Gradient& Color() const { return color; }
  const std::shared_ptr<engine::Mesh>& Mesh() const { return mesh; }
  const std::shared_ptr<engine::Material>& Material() const { return material; }
  int32_t GlacetteParticlesCount() const { return glacetteParticlesCount; }

  friend void from_json(const nlohmann::json& j, ToppingData& data);

 private:
  CoreModule::Topping topping = CoreModule::Topping::Sprinkles;
  engine::Gradient color;
  std::shared_ptr<engine::Mesh> mesh;
  std::shared_ptr<engine::Material> material;
  int32_t glacetteParticlesCount = 100;
};

/// A texture stamp: the pickup's colour, the stamped texture and its scale on the treat.
class TextureBombData {
 public:
  CoreModule::TextureBomb TextureBomb() const { return textureBomb; }
  const engine::Color& SpawnerColor() const { return spawnerColor; }
  const std::shared_ptr<engine::Texture2D>& Texture() const { return texture; }
  float Scale() const { return scaleMultiplier; }

  friend void from_json(const nlohmann::json& j, TextureBombData& data);

 private:
  CoreModule::TextureBomb textureBomb = CoreModule::TextureBomb::Smiley;
  engine::Color spawnerColor = engine::Color::white;
  std::shared_ptr<engine::Texture2D> texture;
  float scaleMultiplier = 1.0f;
};

/// The colours of one flex ice cream.
class ColorProfile {
 public:
  /// A new copy on every read: changing it leaves the profile as it was.
  std::vector<engine::Color> Colors() const { return colors; }

  friend void from_json(const nlohmann::json& j, ColorProfile& data);

 private:
  std::vector<engine::Color> colors{engine::Color::white, engine::Color::white};
};

/// A colour as content files write it (see above); throws on anything else.
engine::Color ReadContentColor(const nlohmann::json& j);

}  // namespace Main::CoreModule
