#pragma once
// The pieces object templates are built from: placed children, painted meshes, triggers, floor slabs,
// labels and particle bursts. Every call adds exactly what it says, in the order it says, so a template
// reads as the list of its parts.

#include <initializer_list>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/ParticleModules.h"
#include "engine/scene/GameObject.h"

namespace engine {
class BoxCollider;
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
}  // namespace engine

namespace Main::CoreModule {
class Entity;
}

namespace Main::Prefabs {

/// Thickness of every floor slab.
inline constexpr float SlabThickness = 0.5f;
/// Entities stand on their cell's corner; their looks sit on the cell's centre.
inline const engine::Vector3 CellCentre(0.5f, 0.0f, 0.5f);

/// A child of parent at a local position.
engine::GameObject* Child(engine::GameObject& parent, const char* name, const engine::Vector3& position = {});
/// A child at a local position, turned by Euler angles in degrees and scaled evenly.
engine::GameObject* Child(engine::GameObject& parent, const char* name, const engine::Vector3& position,
                          const engine::Vector3& euler, float scale = 1.0f);
/// Puts root and every object under it on layer.
void SetLayerInChildren(engine::GameObject& root, int layer);

/// A material of its own for shader, coloured through "_Color".
std::shared_ptr<engine::Material> ColorMaterial(const engine::Color& color, const char* shader = "Standard");
/// A Standard material of its own, coloured through "_BaseColor".
std::shared_ptr<engine::Material> BaseColorMaterial(const engine::Color& color);

/// A child that draws mesh with material (shared, not copied).
engine::MeshRenderer* MeshChild(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                                std::shared_ptr<engine::Material> material, const engine::Vector3& position = {},
                                const engine::Vector3& euler = {});
/// A child that draws mesh in a ColorMaterial of its own.
engine::MeshRenderer* Part(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                           const engine::Color& color, const engine::Vector3& position = {},
                           const engine::Vector3& euler = {}, const char* shader = "Standard");
/// A child that draws mesh in a BaseColorMaterial of its own.
engine::MeshRenderer* BaseColorPart(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                                    const engine::Color& color, const engine::Vector3& position = {},
                                    const engine::Vector3& euler = {});
/// The mesh filter on the renderer's object.
engine::MeshFilter* FilterOf(const engine::MeshRenderer& renderer);

/// A hidden child of parent at position holding a row of three fruit, spacing apart about its centre.
engine::GameObject* FruitRow(engine::GameObject& parent, const char* name, const engine::Vector3& position,
                             const engine::Color& color, float radius, float spacing);

/// One fruit row of an entity's looks, kept in the entity's field.
template <class T>
struct FruitLook {
  const char* name;
  engine::Color color;
  float radius;
  engine::GameObject* T::*field;
};
/// The entity's looks as hidden fruit rows at one place; unpacking shows the one its parameter picks.
template <class T>
void FruitLooks(T& e, engine::GameObject& parent, const engine::Vector3& position, float spacing,
                std::initializer_list<FruitLook<T>> looks) {
  for (const FruitLook<T>& look : looks)
    e.*look.field = FruitRow(parent, look.name, position, look.color, look.radius, spacing);
}

/// A trigger box on go.
engine::BoxCollider* Trigger(engine::GameObject& go, const engine::Vector3& centre, const engine::Vector3& size);
/// A trigger box on a kinematic body without gravity: moved by its owner, it still reports what it touches.
engine::BoxCollider* KinematicTrigger(engine::GameObject& go, const engine::Vector3& centre,
                                      const engine::Vector3& size);
/// Places the entity on one cell of the surface layer.
void OnSurfaceCell(CoreModule::Entity& e);
/// How high a station's trigger reaches: the stack's treats ride from about 1.4 to 3 above the runway.
inline constexpr float StationTriggerHeight = 3.5f;
/// A station on one surface cell: the entity placed there and, on root, its trigger column from the
/// floor to above the stack's treats.
void StationOnSurfaceCell(engine::GameObject& root, CoreModule::Entity& e);

/// A station that takes one half of the runway's width covers three columns and two rows.
/// A runway-layer piece of width × length cells that brings the runway floor of its footprint, its
/// railings along the edges given.
void OnOwnRunwayFloor(engine::GameObject& root, CoreModule::Entity& e, int width, int length, bool left, bool right);
inline constexpr int HalfStationWidth = 3;
inline constexpr int HalfStationLength = 2;
/// A half-width station's machine stands over the middle of its floor.
inline const engine::Vector3 HalfStationCentre(0.5f * HalfStationWidth, 0.0f, 0.5f * HalfStationLength);
/// The side of a half-width station's outer edge, -1 left or 1 right: its posts stand there.
inline float OuterSide(bool flipped) { return flipped ? 1.0f : -1.0f; }
/// A station over the left half of the runway layer, or the right half when flipped: the entity placed
/// there with railings on its outer edge, floor of its own and, on root, its trigger column across the
/// half from the floor to above the stack's treats.
void StationOnRunwayHalf(engine::GameObject& root, CoreModule::Entity& e, bool flipped);
/// The station component T on root, placed over one half of the runway as StationOnRunwayHalf does.
template <class T>
T* HalfStation(engine::GameObject& root, bool flipped) {
  auto* e = root.AddComponent<T>();
  StationOnRunwayHalf(root, *e, flipped);
  return e;
}

/// A solid slab of width × length on the runway layer, its top face at y = 0, centred at (x, z) of parent.
engine::MeshRenderer* FloorSlab(engine::GameObject& parent, const char* name, float x, float z, float width,
                                float length, std::shared_ptr<engine::Material> material);

/// A child "Label" of bold 3D text, centred on its position.
engine::TextMesh* Label(engine::GameObject& parent, const engine::Vector3& position, float characterSize);

/// One burst of count particles at the start that removes its object once the last is gone, with the
/// renderer after it; speed, gravity and shape are the caller's.
engine::ParticleSystem* Burst(engine::GameObject& root, float duration, const engine::MinMaxCurve& lifetime,
                              const engine::MinMaxCurve& size, const engine::MinMaxGradient& color, float count);

}  // namespace Main::Prefabs
