#pragma once
// Base of everything a canvas draws: colour, raycast target, an optional own material, and the
// geometry it emits in its rectangle's local units.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Canvas;
class RectTransform;

/// Triangles in an element's local units, before the canvas maps them to pixels.
struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;
  void Clear() { vertices.clear(), indices.clear(); }
  /// Corners bottom-left, top-left, top-right, bottom-right.
  void AddQuad(Vector2 mn, Vector2 mx, Vector2 uvMin, Vector2 uvMax, const Color& c);
};

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  /// Whether the event system can hit this element.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }
  /// The element's own material instance, made on first use (so a shader property set on it touches
  /// no other element).
  Material& material();
  /// What the draw command carries: null until material() was asked for.
  const std::shared_ptr<Material>& materialForRendering() const { return material_; }
  /// Multiplies the colour without changing it (press feedback of buttons).
  void SetTint(const Color& c) { tint_ = c; }
  const Color& tint() const { return tint_; }

  RectTransform& rectTransform() const;
  Canvas* canvas() const;

  /// Appends this element's geometry (local units, colours before group alpha).
  virtual void PopulateMesh(UIMesh& mesh) = 0;
  virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }

  void Awake() override;

 protected:
  Graphic() = default;
  virtual const char* defaultShader() const { return "UI/Default"; }

  Color color_ = Color::white;
  Color tint_ = Color::white;
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
  mutable Ref<RectTransform> rect_;
};

}  // namespace engine
