/*
 * Keeps the pointers set on the template and answers lookups by kind or fruit from maps that Awake
 * builds out of the lists. Until Awake has run, those lookups return null. The parts are held as
 * plain pointers and are not deleted here.
 */
#pragma once
// Directory of a treat's visual parts: finds the root, renderers and mesh filters of each kind and the
// object of each fruit. The template gives six entries per kind list (every kind but CustomGlacette)
// and four fruit objects; lookups of a missing key return null.

#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/content/catalogue/GlacetteType.h"

namespace engine {
// These types appear below only as pointers, so declaring them is enough and the engine headers
// stay out of this one.
class GameObject;
class Transform;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace Main::CoreModule {

class GlacetteStick;

class GlacetteComponents : public engine::Behaviour {
 public:
  // Set on the template.
  engine::Transform* globalContentTransform = nullptr;
  // This list and the four after it run in parallel: one position means the same kind in each. The
  // order is that of GlacetteType without CustomGlacette, so an entry added or moved in one list
  // must be added or moved in the others.
  std::vector<engine::GameObject*> glacettesRootObjects;
  std::vector<engine::MeshRenderer*> glacettesSupportMeshRenderers;
  std::vector<engine::MeshFilter*> glacettesSupportMeshFilters;
  std::vector<engine::MeshRenderer*> glacettesMeshRenderers;
  std::vector<engine::MeshFilter*> glacettesMeshFilters;
  // Indexed by the numeric value of Fruit, with no kind skipped, so the order must match the enum.
  std::vector<engine::GameObject*> fruitObjects;
  std::vector<engine::ParticleSystem*> toppingsParticleSystems;
  engine::Transform* toppingsContainer = nullptr;
  engine::Transform* fruitsContainer = nullptr;
  engine::MeshFilter* moldMeshFilter = nullptr;
  engine::MeshFilter* juiceMeshFilter = nullptr;
  engine::MeshRenderer* moldMeshRenderer = nullptr;
  engine::MeshRenderer* juiceMeshRenderer = nullptr;
  // The qualified name is needed because the accessor GlacetteStick() below hides the class name
  // inside this class.
  CoreModule::GlacetteStick* glacetteStick = nullptr;
  CoreModule::GlacetteStick* frozenYogurtStick = nullptr;
  engine::MeshRenderer* frozenYogurtMeshRenderer = nullptr;
  engine::Transform* ornamentAnchor = nullptr;

  /// Every mesh renderer under the treat, inactive ones too; empty until the component starts.
  std::vector<engine::MeshRenderer*> MeshRenderers;

  // This accessor and those after it, up to the particle systems, hand back what the template set;
  // a pointer left unset comes back null.
  engine::Transform* ToppingsContainer() const { return toppingsContainer; }
  engine::Transform* FruitsContainer() const { return fruitsContainer; }
  engine::Transform* GlobalContentTransform() const { return globalContentTransform; }
  engine::MeshFilter* MoldMeshFilter() const { return moldMeshFilter; }
  engine::MeshFilter* JuiceMeshFilter() const { return juiceMeshFilter; }
  engine::MeshRenderer* MoldMeshRenderer() const { return moldMeshRenderer; }
  engine::MeshRenderer* JuiceMeshRenderer() const { return juiceMeshRenderer; }
  engine::MeshRenderer* FrozenYogurtMeshRenderer() const { return frozenYogurtMeshRenderer; }
  engine::Transform* OrnamentAnchor() const { return ornamentAnchor; }
  CoreModule::GlacetteStick* GlacetteStick() const { return glacetteStick; }
  CoreModule::GlacetteStick* FrozenYogurtStick() const { return frozenYogurtStick; }
  const std::vector<engine::ParticleSystem*>& ToppingsParticleSystems() const { return toppingsParticleSystems; }

  // The lookups by kind or fruit can return null for a kind without an entry as well as for a gap
  // in the template, so callers must check the result.
  engine::GameObject* GetGlacetteRootObject(GlacetteType type) const { return Find(rootObjectsByGlacetteType, type); }
  engine::MeshRenderer* GetGlacetteSupportMeshRenderer(GlacetteType type) const {
    return Find(supportMeshRenderersByGlacetteType, type);
  }
  engine::MeshFilter* GetGlacetteSupportMeshFilter(GlacetteType type) const {
    return Find(supportMeshFiltersByGlacetteType, type);
  }
  engine::MeshRenderer* GetGlacetteMeshRenderer(GlacetteType type) const {
    return Find(meshRenderersByGlacetteType, type);
  }
  engine::MeshFilter* GetGlacetteMeshFilter(GlacetteType type) const { return Find(meshFiltersByGlacetteType, type); }
  engine::GameObject* GetFruitObject(Fruit fruit) const { return Find(objectsByFruit, fruit); }

  void Awake() override;
  void Start() override;

 private:
  // Uses find because the square-bracket operator would insert a missing key and cannot be called
  // on a const map. A null result does not tell a missing key from an entry stored as null.
  template <class K, class V>
  static V* Find(const std::map<K, V*>& map, K key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
  }

  // Filled once in Awake; changing the public lists afterwards does not reach these maps.
  std::map<GlacetteType, engine::GameObject*> rootObjectsByGlacetteType;
  std::map<GlacetteType, engine::MeshFilter*> meshFiltersByGlacetteType;
  std::map<GlacetteType, engine::MeshFilter*> supportMeshFiltersByGlacetteType;
  std::map<GlacetteType, engine::MeshRenderer*> meshRenderersByGlacetteType;
  std::map<GlacetteType, engine::MeshRenderer*> supportMeshRenderersByGlacetteType;
  std::map<Fruit, engine::GameObject*> objectsByFruit;
};

}  // namespace Main::CoreModule
