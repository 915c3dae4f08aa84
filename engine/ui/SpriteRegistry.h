#pragma once
// Interface sprites by name. Built-in shapes are generated on first use (white, so images tint them):
// "white", "rounded-rect", "circle", "ring", "check", "cross", "plus", "arrow-right".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteRegistry {
 public:
  /// The sprite of that name, or null (logged once per name) when there is none.
  static std::shared_ptr<Sprite> Get(std::string_view name);
  /// Adds or replaces a sprite; a null sprite is refused (logged).
  static void Register(std::string name, std::shared_ptr<Sprite> sprite);
  static std::vector<std::string> Names();

  /// A white rounded rectangle of that pixel size with its corners as the border.
  static std::shared_ptr<Sprite> RoundedRect(int width, int height, float radius);
  /// A white disc, or a ring of that thickness (0 for a full disc).
  static std::shared_ptr<Sprite> Circle(int diameter, float ringThickness = 0.0f);
};

}  // namespace engine
