/*
 * Finds or builds the glyph mesh and material for a 3D text label. MeshFor resolves the font,
 * compares a key of everything the layout depends on with the stored one, and lays the text out
 * again only when they differ. The caller passes the frame number that stamps each label, and
 * Evict drops labels by that stamp.
 */
#include "engine/render/gl/LabelCache.h"

#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/TextMeshGeometry.h"
#include "engine/ui/Font.h"

namespace engine::gl {

const Mesh* LabelCache::MeshFor(const TextMesh& t, uint64_t frame, const Material*& material) {
  std::shared_ptr<Font> font;
  if (t.font().empty()) {
    font = Font::Default();
  } else {
    auto& slot = fonts_[t.font()];
    if (!slot) slot = Font::Load(t.font());  // logs and falls back when the file is missing
    font = slot;
  }
  // The material is left untouched on this path, so the caller must check the result before using
  // it.
  if (!font || !font->hasFace() || !font->atlas()) return nullptr;
  Key key{t.text(),
          t.color(),
          t.fontSize(),
          static_cast<int>(t.anchor()),
          static_cast<int>(t.alignment()),
          static_cast<int>(t.fontStyle()),
          t.characterSize(),
          t.lineSpacing(),
          t.richText(),
          font.get(),
          font->atlas()->version()};
  Label& label = labels_[&t];
  label.lastUsed = frame;
  if (!label.mesh || !(label.key == key)) {
    if (!label.mesh) label.mesh = std::make_unique<Mesh>("TextMesh");
    BuildTextMeshGeometry(t, *font, *label.mesh);
    // Laying out may have added glyphs to the atlas; the mesh is good for the atlas as it is now.
    key.atlasVersion = font->atlas()->version();
    // If layout moves the atlas from version 3 to 4, storing 4 lets the next lookup match; storing
    // 3 would force a needless rebuild.
    label.key = std::move(key);
  }
  auto& m = materials_[font.get()];
  if (!m) {
    m = std::make_shared<Material>("GUI/Text");
    m->SetColor(Color::white);
    m->SetMainTexture(font->atlas());
  }
  material = m.get();
  // A label without glyphs returns null but keeps its empty mesh, so it is not laid out again on
  // each call.
  return label.mesh->vertexCount() > 0 ? label.mesh.get() : nullptr;
}

void LabelCache::Evict(uint64_t frame) {
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (frame - it->second.lastUsed > kEvictAfterFrames) it = labels_.erase(it);
    else ++it;
  }
}

// Loaded fonts are kept, so labels made afterwards need not load them again.
void LabelCache::Clear() {
  labels_.clear();
  materials_.clear();
}

}  // namespace engine::gl
