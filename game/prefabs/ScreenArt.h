#pragma once
// Pieces every screen builder draws with: icons painted by the program on first show, pictures that
// take no taps, and white labels with an outline in the panel's colour.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Main::Prefabs::ScreenArt {

/// A square sprite of that name whose pixels painter fills the first time the icon is drawn.
std::shared_ptr<engine::Sprite> PaintedSprite(const std::string& name, int size, engine::TexturePainter painter);
/// An image of that size at pos from its parent's centre that lets taps through.
engine::Image* Picture(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                       engine::Vector2 pos, engine::Vector2 size,
                       const engine::Color& color = engine::Color(1, 1, 1, 1));
/// A centred white label with an outline of that colour and width.
engine::Text* OutlinedLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                            float fontSize, engine::Vector2 pos, engine::Vector2 size, const engine::Color& outline,
                            float outlineWidth = 3.0f);

}  // namespace Main::Prefabs::ScreenArt
