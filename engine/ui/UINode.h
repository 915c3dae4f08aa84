#pragma once
// What a RectTransform remembers about its object's interface components and its children, so that
// canvas walks run without type look-ups. Internal to the interface module; always read through
// PartsOf / ChildrenOf, which check the cache against the live object first.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Component;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace engine::ui::detail {

/// Differs after any component is added or removed: components are only appended, and instance ids
/// only grow, so the count and the last id together tell.
struct ComponentStamp {
  size_t count = 0;
  int lastId = 0;
  bool operator==(const ComponentStamp&) const = default;
};
ComponentStamp StampOf(const GameObject& go);

enum class PartKind : uint8_t { Rect, Graphic, Group, Mask, Layout, Canvas };
struct Part {
  PartKind kind;
  Component* component;
};

struct ChildEntry {
  const Transform* transform = nullptr;
  int id = -1;
  ComponentStamp stamp;
  RectTransform* rect = nullptr;  // the child's RectTransform (GetComponent), null without one
};

struct NodeCache {
  ComponentStamp stamp;     // count 0 never matches: every object has its transform
  std::vector<Part> parts;  // in component order
  bool hasLayout = false;
  bool hasCanvas = false;
  std::vector<ChildEntry> children;
};

/// The object's interface components, rebuilt when its component list changed.
const NodeCache& PartsOf(const RectTransform& rt);
/// One entry per child transform in sibling order, each re-resolved when that child changed.
const std::vector<ChildEntry>& ChildrenOf(const RectTransform& rt);

}  // namespace engine::ui::detail
