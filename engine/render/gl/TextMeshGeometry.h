#pragma once
// Turns a 3D text label into glyph quads in its object's local space, ready to draw with the font atlas.

#include "engine/render/Mesh.h"
#include "engine/render/TextMesh.h"

namespace engine {
class Font;
}

namespace engine::gl {

/// Point size a label with fontSize 0 is laid out at.
inline constexpr int kTextMeshDefaultFontSize = 16;
/// Local units per point of font size at characterSize 1.
inline constexpr float kTextMeshUnitsPerPoint = 0.1f;

/// Replaces out with the label's glyphs: local x right, y up, facing -z (read from in front of the
/// object), scaled by characterSize, with the anchor's point of the text block at the origin and lines
/// aligned to each other by alignment. Vertex colours carry the label's colour and rich-text colours;
/// uvs address font.atlas(). Empty text (or a font with no face) gives an empty mesh.
void BuildTextMeshGeometry(const TextMesh& label, Font& font, Mesh& out);

}  // namespace engine::gl
