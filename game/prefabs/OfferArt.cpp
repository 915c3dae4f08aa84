#include "game/prefabs/OfferArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/prefabs/ScreenArt.h"

namespace Main::Prefabs::OfferArt {

namespace {

using engine::Color;
using engine::Vector2;

constexpr int Size = 128;

// Colour at a pixel centre (canvas units 0..Size, y up) from the shape's signed distance there,
// negative inside; the colour picked inside is blended out over one pixel of edge.
using Shape = std::function<float(Vector2)>;
using Fill = std::function<Color(Vector2, float distance)>;

std::shared_ptr<engine::Sprite> Paint(const std::string& name, Shape shape, Fill fill) {
  auto paint = [shape = std::move(shape), fill = std::move(fill)](std::vector<engine::Color32>& pixels, int w, int h) {
    engine::Color32* out = pixels.data();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Vector2 p((x + 0.5f) * Size / w, (y + 0.5f) * Size / h);
        float d = shape(p);
        Color c = fill(p, d);
        c.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
        *out++ = engine::Color32(c);
      }
  };
  return ScreenArt::PaintedSprite(name, Size, paint);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.0f, 1.0f);
  return Vector2::Distance(p, a + ab * t);
}

// Five points, the top one upright: the distance to the star's outline, signed by the crossing count.
float StarDistance(Vector2 p) {
  const Vector2 centre(64.0f, 62.0f);
  const float outer = 58.0f, inner = 25.0f;
  Vector2 corners[10];
  for (int i = 0; i < 10; ++i) {
    float angle = engine::Mathf::PI * 0.5f + i * engine::Mathf::PI / 5.0f;
    float r = i % 2 == 0 ? outer : inner;
    corners[i] = centre + Vector2(std::cos(angle), std::sin(angle)) * r;
  }
  float d = engine::Mathf::Infinity;
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    d = std::min(d, SegmentDistance(p, corners[j], corners[i]));
    if ((corners[i].y > p.y) != (corners[j].y > p.y) &&
        p.x < (corners[j].x - corners[i].x) * (p.y - corners[i].y) / (corners[j].y - corners[i].y) + corners[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}

// A horseshoe opening upward: the lower half of a ring and two legs rising from its ends.
constexpr float MagnetCentreY = 62.0f, MagnetRadius = 34.0f, MagnetHalfWidth = 14.0f, MagnetTop = 112.0f;
float MagnetDistance(Vector2 p) {
  const Vector2 centre(64.0f, MagnetCentreY);
  float arc = p.y <= MagnetCentreY ? std::fabs(Vector2::Distance(p, centre) - MagnetRadius) : engine::Mathf::Infinity;
  float legs = std::min(
      SegmentDistance(p, Vector2(64.0f - MagnetRadius, MagnetCentreY), Vector2(64.0f - MagnetRadius, MagnetTop)),
      SegmentDistance(p, Vector2(64.0f + MagnetRadius, MagnetCentreY), Vector2(64.0f + MagnetRadius, MagnetTop)));
  return std::min(arc, legs) - MagnetHalfWidth;
}

// The play mark: a right-pointing triangle inside the badge.
float PlayDistance(Vector2 p) {
  const Vector2 a(50.0f, 40.0f), b(50.0f, 88.0f), c(90.0f, 64.0f);
  float d = std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
  auto side = [&](Vector2 u, Vector2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
  bool inside = side(a, c) >= 0.0f && side(c, b) >= 0.0f && side(b, a) >= 0.0f;
  return inside ? -d : d;
}

}  // namespace

std::shared_ptr<engine::Sprite> Star() {
  static const auto sprite = Paint("offer-star", StarDistance, [](Vector2, float d) {
    // A warm rim a few pixels wide around a lighter gold face.
    return d > -6.0f ? Color(0.96f, 0.62f, 0.2f, 1.0f) : Color(1.0f, 0.84f, 0.32f, 1.0f);
  });
  return sprite;
}

std::shared_ptr<engine::Sprite> Magnet() {
  static const auto sprite = Paint("offer-magnet", MagnetDistance, [](Vector2 p, float) {
    return p.y > MagnetTop - 20.0f ? Color(0.96f, 0.96f, 1.0f, 1.0f) : Color(0.97f, 0.38f, 0.45f, 1.0f);
  });
  return sprite;
}

std::shared_ptr<engine::Sprite> VideoBadge() {
  static const auto sprite = Paint(
      "offer-video-badge", [](Vector2 p) { return Vector2::Distance(p, Vector2(64.0f, 64.0f)) - 60.0f; },
      [](Vector2 p, float) {
        return PlayDistance(p) < 0.0f ? Color(1.0f, 1.0f, 1.0f, 1.0f) : Color(0.98f, 0.45f, 0.55f, 1.0f);
      });
  return sprite;
}

}  // namespace Main::Prefabs::OfferArt
