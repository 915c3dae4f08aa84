/*
 * Holds the settings for drawing a sprite or plain colour whole, cropped or as a radial fan. The
 * inline setters store values, and PopulateMesh reads them when geometry is requested. In Filled
 * mode fillMethod_ picks the kind of cut and decides how fillOrigin_ is read.
 */
#pragma once
// A sprite or a flat colour in a rectangle, whole or partly filled (bars, countdown rings).

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// fillOrigin values per method.
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
  int fillOrigin() const { return fillOrigin_; }
  // The clamp keeps this a valid index into the four start angles in Radial. Horizontal and
  // vertical fills test only for 1; other values act as Left or Bottom.
  void SetFillOrigin(int o) { fillOrigin_ = o < 0 ? 0 : o > 3 ? 3 : o; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
  /// Sets the rectangle's size to the sprite's pixel size.
  void SetNativeSize();

  void PopulateMesh(UIMesh& mesh) override;
  std::shared_ptr<Texture2D> mainTexture() const override { return sprite_ ? sprite_->texture() : nullptr; }

 private:
  // PopulateMesh deals with empty and full fills itself before it gets here.
  void Radial(UIMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1, const Color& c) const;

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
};

}  // namespace engine
