#pragma once
// The registry of the 45 level entity kinds: kind id (stored in level maps), the exact entity class, and
// the resource path of the kind's object template. The kinds themselves fill it at start.

#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {
class GameObject;
}

namespace Main::CoreModule {

class Entity;

class EntitiesInfo {
 public:
  /// One row of the registry.
  class EntityData {
   public:
    using AddComponentFn = Entity* (*)(engine::GameObject&);
    EntityData(int32_t id, std::type_index type, std::string prefabPath, AddComponentFn addTo)
        : id_(id), type_(type), prefabPath_(std::move(prefabPath)), addTo_(addTo) {}
    int32_t ID() const { return id_; }
    std::type_index Type() const { return type_; }
    const std::string& PrefabPath() const { return prefabPath_; }
    /// Adds a component of this row's class to the object (for templates and tools).
    Entity* AddTo(engine::GameObject& go) const { return addTo_(go); }

   private:
    int32_t id_;
    std::type_index type_;
    std::string prefabPath_;
    AddComponentFn addTo_;
  };

  /// Takes the registry's rows, which the entity kinds hand over once at start (RegisterEntityKinds);
  /// until then every lookup fails. A later call changes nothing.
  static void RegisterRows(std::vector<EntityData> rows);
  /// The kind id of exactly this class (a subclass with its own row has its own id); none (logged)
  /// for a class without a row, such as the bases Entity, StackableEntity and Freezer.
  static std::optional<int32_t> GetID(std::type_index type);
  template <class T>
  static std::optional<int32_t> GetID() {
    return GetID(std::type_index(typeid(T)));
  }
  /// The template path of a kind id; none (logged) for an id without a row.
  static const std::string* GetPrefabPath(int32_t id);
  /// Every row, in registration order.
  static const std::vector<EntityData>& Rows();
  /// The row of a kind id, or null.
  static const EntityData* Find(int32_t id);
};

}  // namespace Main::CoreModule
