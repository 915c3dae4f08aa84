/*
 * Builds sprites from a texture and a pixel rectangle, correcting a bad rectangle or scale with a
 * warning and refusing only a missing texture.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
  if (!texture) {
    Log::Error("Sprite::Create: no texture.");
    return nullptr;
  }
  auto w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  Rect r = rect;
  r.x = std::clamp(r.x, 0.0f, w);
  r.y = std::clamp(r.y, 0.0f, h);
  // The limit uses the clamped x, so it is never negative: on a 64-pixel-wide texture, x 50 with
  // width 30 becomes width 14.
  r.width = std::clamp(r.width, 0.0f, w - r.x);
  r.height = std::clamp(r.height, 0.0f, h - r.y);
  if (r.x != rect.x || r.y != rect.y || r.width != rect.width || r.height != rect.height)
    Log::Warning("Sprite::Create: rect leaves texture '" + texture->name() + "'; clamped to it.");
  auto sprite = std::make_shared<Sprite>();
  // The name is read before the next line moves the texture pointer away.
  sprite->name_ = texture->name();
  sprite->texture_ = std::move(texture);
  sprite->rect_ = r;
  sprite->pivot_ = pivot;
  // size() divides by this value.
  if (pixelsPerUnit <= 0.0f) {
    Log::Warning("Sprite::Create: pixels per unit must be positive; using 100.");
    pixelsPerUnit = 100.0f;
  }
  sprite->pixelsPerUnit_ = pixelsPerUnit;
  sprite->border_ = border;
  return sprite;
}

}  // namespace engine
