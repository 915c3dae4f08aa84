#pragma once
// Pieces every screen builder draws with: icons painted by the program on first show, pictures that
// take no taps, and white labels with an outline in the panel's colour.

#include <functional>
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

/// The colours the lose and end screens share: the dimmed backdrop behind a panel, the violet outline of
/// its titles and captions, the green of a video button and the faint plate of a pass button.
inline const engine::Color PanelBackdrop(0.16f, 0.1f, 0.25f, 0.82f);
inline const engine::Color TitleOutline(0.36f, 0.2f, 0.52f, 1.0f);
inline const engine::Color VideoButtonGreen(0.42f, 0.8f, 0.56f, 1.0f);
inline const engine::Color PassPlate(1.0f, 1.0f, 1.0f, 0.16f);

/// A square sprite of that name whose pixels painter fills the first time the icon is drawn.
std::shared_ptr<engine::Sprite> PaintedSprite(const std::string& name, int size, engine::TexturePainter painter);
/// A white-on-clear icon from an inside test in unit coordinates (0..1, y up), softened at its edge;
/// tint gives the colour of a point inside.
std::shared_ptr<engine::Sprite> PaintedIcon(const std::string& name, int size, std::function<bool(float, float)> inside,
                                            std::function<engine::Color(float, float)> tint);
/// The game's gold coin, one sprite for every screen.
std::shared_ptr<engine::Sprite> CoinSprite();
/// The mark of a button that costs a rewarded video.
std::shared_ptr<engine::Sprite> VideoSprite();
/// An image of that size at pos from its parent's centre that lets taps through.
engine::Image* Picture(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                       engine::Vector2 pos, engine::Vector2 size,
                       const engine::Color& color = engine::Color(1, 1, 1, 1));
/// A centred white label with an outline of that colour and width.
engine::Text* OutlinedLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                            float fontSize, engine::Vector2 pos, engine::Vector2 size, const engine::Color& outline,
                            float outlineWidth = 3.0f);

}  // namespace Main::Prefabs::ScreenArt
