#pragma once
// The art the content files name: procedural meshes, generated textures and generated sprites, made
// on first use and shared by name afterwards. An unknown name answers null, so a decoder can report it.
//
// Mesh names: "glacette-<shape>" (a frozen treat body), with "-mold" or "-liquid" for its mold and its
// poured liquid; "flex-icecream-<scoops>" (1 to 4); "topping-<piece>". Texture names: "fruit-<fruit>",
// "stamp-<stamp>". Sprite names: "glacette-<shape>-icon" / "-outline", "hand-<style>-icon" /
// "-outline", or any built-in interface sprite.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Main::CoreModule {

class ContentArt {
 public:
  /// Colours of one hand skin, shared by its template and its icons.
  struct HandStyle {
    std::string_view name;
    engine::Color skin;
    engine::Color sleeve;
  };

  static std::shared_ptr<engine::Mesh> Mesh(std::string_view name);
  static std::shared_ptr<engine::Texture2D> Texture(std::string_view name);
  static std::shared_ptr<engine::Sprite> Sprite(std::string_view name);

  /// Every hand style, in the order the hand templates are numbered.
  static const std::vector<HandStyle>& HandStyles();
  /// The style of that name, or null.
  static const HandStyle* FindHandStyle(std::string_view name);
  /// The treat shape names ("classic", "slim"...) that "glacette-<shape>" accepts.
  static std::vector<std::string> GlacetteShapes();
};

}  // namespace Main::CoreModule
