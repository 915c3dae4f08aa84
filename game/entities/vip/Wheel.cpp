/*
 * Turns the segments' angles into colour keys and samples those keys into a one-pixel-high
 * texture.
 */
#include "game/entities/vip/Wheel.h"

#include "engine/render/Texture.h"

namespace Main::CoreModule {

std::vector<WheelColorKey> Wheel::ColorKeys() const {
  std::vector<WheelColorKey> keys;
  if (segments.empty()) return keys;
  float s = 0.0f;
  for (size_t i = 0; i < segments.size(); ++i) {
    const float share = static_cast<float>(segments[i]->Degrees()) / 360.0f;
    // Segment 0 adds only half its share because its other half lies before the seam. Segments of
    // 90, 180 and 90 degrees end at 0.125, 0.625 and 0.875, and the closing key fills the rest.
    s += i == 0 ? share / 2.0f : share;
    keys.push_back({segments[i]->Color(), s});
  }
  keys.push_back({segments[0]->Color(), 1.0f});
  return keys;
}

std::shared_ptr<engine::Texture2D> Wheel::GenerateColorMap() const {
  const std::vector<WheelColorKey> keys = ColorKeys();
  std::vector<engine::Color> pixels(ColorMapWidth, engine::Color::white);
  for (int p = 0; p < ColorMapWidth; ++p) {
    // Dividing by the width less one puts the last pixel at exactly 1, where the closing key still
    // matches.
    const float u = static_cast<float>(p) / static_cast<float>(ColorMapWidth - 1);
    for (const WheelColorKey& key : keys)
      if (key.position >= u) {
        pixels[static_cast<size_t>(p)] = key.color;
        break;
      }
  }
  auto map = std::make_shared<engine::Texture2D>(ColorMapWidth, 1, engine::TextureFormat::RGBA32, false);
  map->SetWrapMode(engine::TextureWrapMode::Clamp);
  map->SetFilterMode(engine::FilterMode::Point);
  map->SetPixels(pixels);
  map->Apply();
  return map;
}

}  // namespace Main::CoreModule
