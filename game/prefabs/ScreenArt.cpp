/*
 * Turns small drawing functions into sprites and places them on screens. PaintedSprite wraps a
 * painter in a square texture; PaintedIcon builds such a painter from an inside test and a tint,
 * and the video mark goes through it, while the coin writes its pixels itself. The painters run
 * later than the calls that create them, so whatever they need has to be captured by value.
 * Picture and OutlinedLabel cover the placing of images and text.
 */
#include "game/prefabs/ScreenArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs::ScreenArt {

std::shared_ptr<engine::Sprite> PaintedSprite(const std::string& name, int size, engine::TexturePainter painter) {
  auto texture = std::make_shared<engine::Texture2D>(size, size, std::move(painter));
  texture->SetName(name);
  // Clamping stops filtering at one edge from picking up pixels of the opposite edge.
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
  // Sprite creation may yield null; the name is then skipped and the null goes back to the caller.
  if (sprite) sprite->SetName(name);
  return sprite;
}

engine::Image* Picture(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                       engine::Vector2 pos, engine::Vector2 size, const engine::Color& color) {
  auto* image = Services::PromptUI::Placed(parent, name, pos, size)->gameObject().AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

engine::Text* OutlinedLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                            float fontSize, engine::Vector2 pos, engine::Vector2 size, const engine::Color& outline,
                            float outlineWidth) {
  engine::Text* label = Services::PromptUI::Label(parent, name, text, fontSize, pos, size);
  label->SetColor(engine::Color::white);
  label->SetOutline(outline, outlineWidth);
  return label;
}

// Four samples a pixel give the soft edge.
std::shared_ptr<engine::Sprite> PaintedIcon(const std::string& name, int size, std::function<bool(float, float)> inside,
                                            std::function<engine::Color(float, float)> tint) {
  // Both functions are moved into the painter, as it outlives this call.
  auto paint = [inside = std::move(inside), tint = std::move(tint)](std::vector<engine::Color32>& pixels, int w,
                                                                    int h) {
    static constexpr float Offsets[2] = {0.25f, 0.75f};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int covered = 0;
        // Tests four points a quarter and three quarters across the pixel. If two of them are
        // inside, the pixel gets half of the tint's alpha.
        for (float oy : Offsets)
          for (float ox : Offsets) covered += inside((x + ox) / w, (y + oy) / h) ? 1 : 0;
        const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
        // The tint is asked once, at the pixel's centre, and for pixels outside the shape too, so
        // it must accept any point in the unit square. Borders between colours within a shape are
        // therefore not softened.
        engine::Color c = tint(u, v);
        c.a *= covered / 4.0f;
        pixels[static_cast<size_t>(y) * w + x] = engine::Color32(c);
      }
  };
  return PaintedSprite(name, size, paint);
}

// A rim and a star, painted the first time it shows.
std::shared_ptr<engine::Sprite> CoinSprite() {
  static std::shared_ptr<engine::Sprite> sprite = [] {
    const int size = 128;
    auto paint = [](std::vector<engine::Color32>& pixels, int w, int h) {
      const engine::Color rim(0.93f, 0.6f, 0.13f, 1.0f), face(1.0f, 0.8f, 0.25f, 1.0f), shine(1.0f, 0.93f, 0.6f, 1.0f);
      const engine::Color star(0.96f, 0.66f, 0.16f, 1.0f);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          // Pixel centres mapped to -1..1, with y up and the coin's centre at 0.
          const float dx = (x + 0.5f) / w * 2.0f - 1.0f, dy = (y + 0.5f) / h * 2.0f - 1.0f;
          const float r = std::hypot(dx, dy);
          // Five points: the star's radius swings between 0.22 and 0.5 of the coin's.
          const float turn = std::atan2(dx, dy) / (2.0f * engine::Mathf::PI) * 5.0f;
          // The angle is measured from straight up in fifths of a turn, so whole numbers are the
          // star's tips. This value is 0 at a tip and 1 midway between two; a turn of 0.25 gives
          // 0.5 and a star radius of 0.36.
          const float point = std::fabs(turn - std::round(turn)) * 2.0f;
          const float starRadius = 0.5f - 0.28f * point;
          engine::Color c = r > 0.8f ? rim : r < starRadius ? star : face;
          if (r <= 0.8f && r >= starRadius && dx < -0.1f && dy > 0.1f && r > 0.6f) c = shine;
          // One pixel is 2 / w wide here, so the product is the distance to the edge in pixels and
          // the rim fades over a single pixel.
          c.a = std::clamp((0.98f - r) * w * 0.5f, 0.0f, 1.0f);
          pixels[static_cast<size_t>(y) * w + x] = engine::Color32(c);
        }
      }
    };
    return PaintedSprite("coin", size, paint);
  }();
  return sprite;
}

// A rounded screen with the play triangle cut out of it.
std::shared_ptr<engine::Sprite> VideoSprite() {
  static const auto sprite = PaintedIcon(
      "revive-video", 128,
      [](float u, float v) {
        // Distance outside an inner box of half size 0.3 by 0.18. Allowing 0.12 beyond it rounds
        // the corners and makes the screen 0.84 wide and 0.6 high.
        const float qx = std::max(std::fabs(u - 0.5f) - 0.3f, 0.0f), qy = std::max(std::fabs(v - 0.5f) - 0.18f, 0.0f);
        const bool body = qx * qx + qy * qy <= 0.12f * 0.12f;
        // Half height shrinks from 0.15 at u = 0.42 to 0 at u = 0.64, a triangle pointing right;
        // halfway, at 0.53, it is 0.075.
        const bool play = u >= 0.42f && u <= 0.64f && std::fabs(v - 0.5f) <= 0.15f * (0.64f - u) / 0.22f;
        return body && !play;
      },
      [](float, float) { return engine::Color::white; });
  return sprite;
}

}  // namespace Main::Prefabs::ScreenArt
