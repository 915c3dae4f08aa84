#include "game/prefabs/ScreenArt.h"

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
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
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

}  // namespace Main::Prefabs::ScreenArt
