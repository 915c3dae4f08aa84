#pragma once
// Glyph meshes of the scene's 3D labels, kept until a label's settings or its font's atlas change.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class Font;
class TextMesh;
}  // namespace engine

namespace engine::gl {

/// One glyph mesh per label and one atlas material per font.
class LabelCache {
 public:
  /// The label's glyphs in its local space with the material that draws them; null when it shows
  /// nothing (empty text, no font face).
  const Mesh* MeshFor(const TextMesh& label, uint64_t frame, const Material*& material);
  /// Forgets labels not drawn for a while.
  void Evict(uint64_t frame);
  void Clear();

 private:
  struct Key {
    std::string text;
    Color color;
    int fontSize = 0, anchor = 0, alignment = 0, style = 0;
    float characterSize = 0, lineSpacing = 0;
    bool richText = false;
    const Font* font = nullptr;
    uint64_t atlasVersion = 0;
    bool operator==(const Key&) const = default;
  };
  struct Label {
    Key key;
    std::unique_ptr<Mesh> mesh;
    uint64_t lastUsed = 0;
  };

  std::unordered_map<const TextMesh*, Label> labels_;
  std::unordered_map<std::string, std::shared_ptr<Font>> fonts_;  // by file, for labels that name one
  std::unordered_map<const Font*, std::shared_ptr<Material>> materials_;
};

}  // namespace engine::gl
