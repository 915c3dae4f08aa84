/*
 * Creates the runway's look lazily: each getter builds its object on the first call, keeps it in a
 * function static and returns a reference to that same object from then on. Because the objects
 * are shared, changing a colour on one changes everything drawn with it. The body material pulls
 * in the body map, so asking for the material also creates the texture.
 */
#include "game/prefabs/RunwayLook.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Main::Prefabs::RunwayLook {

const std::shared_ptr<engine::Texture2D>& BodyMap() {
  static const std::shared_ptr<engine::Texture2D> map = [] {
    auto t = std::make_shared<engine::Texture2D>(2, 1, engine::TextureFormat::RGBA32, false);
    // Point filtering keeps a hard border between the two colours; smoothing would blend them
    // across the slab.
    t->SetFilterMode(engine::FilterMode::Point);
    t->SetPixel(0, 0, engine::Color(0.85f, 0.88f, 0.95f, 1.0f));
    t->SetPixel(1, 0, engine::Color(0.78f, 0.82f, 0.92f, 1.0f));
    t->Apply();
    return t;
  }();
  return map;
}

const std::shared_ptr<engine::Material>& BodyMaterial() {
  static const std::shared_ptr<engine::Material> m = [] {
    auto material = std::make_shared<engine::Material>("Runway");
    // White tint, so the map's two colours come through unaltered.
    material->SetColor(engine::Color::white);
    material->SetMainTexture(BodyMap());
    return material;
  }();
  return m;
}

const std::shared_ptr<engine::Material>& EdgeMaterial() {
  static const std::shared_ptr<engine::Material> m = [] {
    auto material = std::make_shared<engine::Material>("RunwayEdge");
    material->SetColor("_BaseColor", engine::Color(0.55f, 0.6f, 0.75f, 1.0f));
    return material;
  }();
  return m;
}

const std::shared_ptr<engine::Material>& GoldBodyMaterial() {
  static const std::shared_ptr<engine::Material> m = [] {
    auto material = std::make_shared<engine::Material>("RunwayGold");
    // Takes no body map, so the gold body is one plain colour and repainting the map's pixels
    // leaves it unchanged.
    material->SetColor(engine::Color(1.0f, 0.82f, 0.35f, 1.0f));
    material->SetFloat("_Metallic", 0.8f);
    return material;
  }();
  return m;
}

const std::shared_ptr<engine::Material>& SkyMaterial() {
  static const std::shared_ptr<engine::Material> m = [] {
    auto material = std::make_shared<engine::Material>("Sky");
    material->SetColor("_TopColor", engine::Color(0.55f, 0.75f, 1.0f, 1.0f));
    material->SetColor("_BottomColor", engine::Color(1.0f, 0.9f, 0.95f, 1.0f));
    return material;
  }();
  return m;
}

}  // namespace Main::Prefabs::RunwayLook
