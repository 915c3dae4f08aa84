#include "engine/ui/SpriteRegistry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {

namespace {
// One pixel of soft edge keeps the shapes smooth when scaled; d is the signed distance in pixels.
Color32 Shade(float d) { return Color32(255, 255, 255, Color::ToByte(Mathf::Clamp01(0.5f - d))); }

// Paints sdf(x, y), the signed distance at each pixel centre, negative inside.
template <class Sdf>
TexturePainter Shaded(Sdf sdf) {
  return [sdf](std::vector<Color32>& px, int width, int height) {
    Color32* out = px.data();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) *out++ = Shade(sdf(x + 0.5f, y + 0.5f));
  };
}

// The shape is painted the first time its pixels are needed, so an interface sprite that is never
// shown is never drawn.
std::shared_ptr<Sprite> Generate(const std::string& name, int w, int h, TexturePainter paint, float border = 0.0f) {
  w = std::clamp(w, 1, 4096), h = std::clamp(h, 1, 4096);
  auto tex = std::make_shared<Texture2D>(w, h, std::move(paint));
  tex->SetName(name);
  tex->SetWrapMode(TextureWrapMode::Clamp);
  tex->Apply(false);
  auto s = Sprite::Create(tex, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), Vector2(0.5f, 0.5f), 100.0f,
                          Vector4(border, border, border, border));
  if (s) s->SetName(name);
  return s;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / std::max(1e-6f, Vector2::Dot(ab, ab)));
  return Vector2::Distance(p, a + ab * t);
}

std::shared_ptr<Sprite> Strokes(const std::string& name, std::vector<std::pair<Vector2, Vector2>> lines) {
  const int size = 64;
  const float half = 5.0f;
  return Generate(name, size, size, Shaded([lines, half](float x, float y) {
                    float d = Mathf::Infinity;
                    for (const auto& [a, b] : lines)
                      d = std::min(d, SegmentDistance(Vector2(x, y), a * 64.0f, b * 64.0f));
                    return d - half;
                  }));
}

struct Registry {
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::set<std::string, std::less<>> missingLogged;
  // Panels of the same size share one sprite, painted once however often their prompt is rebuilt.
  std::map<std::tuple<int, int, float>, std::shared_ptr<Sprite>> roundedRects;
};

Registry& Reg() {
  static Registry r;
  return r;
}

std::shared_ptr<Sprite> BuiltIn(std::string_view name) {
  if (name == "white") return Generate("white", 4, 4, Shaded([](float, float) { return -1.0f; }));
  if (name == "rounded-rect") {
    auto s = SpriteRegistry::RoundedRect(64, 64, 16.0f);
    s->SetName("rounded-rect");
    return s;
  }
  if (name == "circle") return SpriteRegistry::Circle(128);
  if (name == "ring") return SpriteRegistry::Circle(128, 12.0f);
  if (name == "check") return Strokes("check", {{{0.18f, 0.52f}, {0.42f, 0.28f}}, {{0.42f, 0.28f}, {0.82f, 0.74f}}});
  if (name == "cross") return Strokes("cross", {{{0.22f, 0.22f}, {0.78f, 0.78f}}, {{0.22f, 0.78f}, {0.78f, 0.22f}}});
  if (name == "plus") return Strokes("plus", {{{0.5f, 0.2f}, {0.5f, 0.8f}}, {{0.2f, 0.5f}, {0.8f, 0.5f}}});
  if (name == "arrow-right")
    return Strokes("arrow-right",
                   {{{0.2f, 0.5f}, {0.8f, 0.5f}}, {{0.55f, 0.25f}, {0.8f, 0.5f}}, {{0.55f, 0.75f}, {0.8f, 0.5f}}});
  return nullptr;
}
}  // namespace

std::shared_ptr<Sprite> SpriteRegistry::RoundedRect(int width, int height, float radius) {
  // NaN has no place in the map's order; such a sprite is made afresh.
  std::shared_ptr<Sprite> uncached;
  std::shared_ptr<Sprite>& made = std::isnan(radius) ? uncached : Reg().roundedRects[{width, height, radius}];
  if (made) return made;
  float r = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
  float hw = width * 0.5f, hh = height * 0.5f;
  auto sdf = [=](float x, float y) {
    float qx = std::fabs(x - hw) - (hw - r), qy = std::fabs(y - hh) - (hh - r);
    float outside = Mathf::Hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
  };
  auto paint = [=](std::vector<Color32>& px, int w, int h) {
    // Pixel centres sit at exact half-pixel offsets from the middle, so the panel mirrors exactly
    // about both centre lines. With a corner of half a pixel or more, every row level with the
    // straight sides is the same one (its inside is opaque whatever the row). Only the corner rows
    // and half of each are worked out.
    if (w != width || h != height) return Shaded(sdf)(px, w, h);  // clamped: no longer centred
    auto row = [&](int y) { return px.begin() + static_cast<std::ptrdiff_t>(y) * w; };
    int side = -1;  // a painted row level with the straight sides
    for (int y = 0; y < h; ++y) {
      bool level = std::fabs(y + 0.5f - hh) - (hh - r) <= 0.0f && r >= 0.5f;
      if (int mirror = h - 1 - y; mirror < y) {
        std::copy(row(mirror), row(mirror + 1), row(y));
      } else if (level && side >= 0) {
        std::copy(row(side), row(side + 1), row(y));
      } else {
        for (int x = 0; x < (w + 1) / 2; ++x) row(y)[x] = row(y)[w - 1 - x] = Shade(sdf(x + 0.5f, y + 0.5f));
        if (level) side = y;
      }
    }
  };
  made = Generate("rounded-rect", width, height, paint, r);
  return made;
}

std::shared_ptr<Sprite> SpriteRegistry::Circle(int diameter, float ringThickness) {
  float rad = diameter * 0.5f;
  return Generate(ringThickness > 0.0f ? "ring" : "circle", diameter, diameter, Shaded([=](float x, float y) {
                    float d = Mathf::Hypot(x - rad, y - rad) - (rad - 1.0f);
                    return ringThickness > 0.0f ? std::max(d, -(d + ringThickness)) : d;
                  }));
}

std::shared_ptr<Sprite> SpriteRegistry::Get(std::string_view name) {
  Registry& r = Reg();
  if (auto it = r.sprites.find(name); it != r.sprites.end()) return it->second;
  if (auto s = BuiltIn(name)) {
    r.sprites.emplace(std::string(name), s);
    return s;
  }
  if (r.missingLogged.insert(std::string(name)).second)
    Log::Warning("SpriteRegistry: no sprite named '" + std::string(name) + "'");
  return nullptr;
}

void SpriteRegistry::Register(std::string name, std::shared_ptr<Sprite> sprite) {
  if (!sprite) {
    Log::Warning("SpriteRegistry: null sprite refused for '" + name + "'");
    return;
  }
  Reg().sprites[std::move(name)] = std::move(sprite);
}

std::vector<std::string> SpriteRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [n, s] : Reg().sprites) out.push_back(n);
  return out;
}

}  // namespace engine
