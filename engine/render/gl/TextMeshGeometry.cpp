/*
 * Lays a label out with its font, then turns the glyph rectangles into one mesh of textured,
 * coloured quads. Layout works in points; the anchor point is subtracted first and the result
 * scaled to local units, so the anchor ends up at the mesh's origin. The output arrays grow in
 * step, four entries a glyph, which keeps the triangle indices valid.
 */
#include "engine/render/gl/TextMeshGeometry.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine::gl {

void BuildTextMeshGeometry(const TextMesh& label, Font& font, Mesh& out) {
  // Cleared before the early return, so empty text leaves no old glyphs behind.
  out.Clear();
  if (label.text().empty()) return;
  TextLayoutSettings s;
  s.fontSize = static_cast<float>(label.fontSize() > 0 ? label.fontSize() : kTextMeshDefaultFontSize);
  s.color = label.color();
  s.bold = label.fontStyle() == FontStyle::Bold || label.fontStyle() == FontStyle::BoldAndItalic;
  s.richText = label.richText();
  s.wordWrap = false;
  // Lines line up along the top row; the anchor then moves the whole block.
  s.alignment = static_cast<TextAnchor>(static_cast<int>(label.alignment()));
  s.lineSpacing = label.lineSpacing();
  // Glyphs seen up close in the world need more pixels than their point size.
  s.pixelScale = std::clamp(64.0f / s.fontSize, 1.0f, 8.0f);
  TextLayout layout = font.Layout(label.text(), s);

  const int anchor = static_cast<int>(label.anchor());
  const Rect& b = layout.bounds;
  // The anchor counts along rows of three from the top left: 4 is column 1, row 1, the centre.
  // Bounds with x 0, width 10, top 2 and height 4 then give (5, 0).
  Vector2 origin(b.x + b.width * (anchor % 3) * 0.5f, b.yMax() - b.height * (anchor / 3) * 0.5f);
  const float scale = label.characterSize() * kTextMeshUnitsPerPoint;

  std::vector<Vector3> pos;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<uint32_t> tris;
  for (const GlyphQuad& q : layout.glyphs) {
    // Glyphs without area, such as blanks, add no vertices.
    if (q.max.x <= q.min.x || q.max.y <= q.min.y) continue;
    Vector2 mn = (q.min - origin) * scale, mx = (q.max - origin) * scale;
    auto base = static_cast<uint32_t>(pos.size());
    // Bottom-left, top-left, top-right, bottom-right: clockwise seen from -z.
    pos.insert(pos.end(),
               {Vector3(mn.x, mn.y, 0), Vector3(mn.x, mx.y, 0), Vector3(mx.x, mx.y, 0), Vector3(mx.x, mn.y, 0)});
    uv.insert(uv.end(), {q.uvMin, Vector2(q.uvMin.x, q.uvMax.y), q.uvMax, Vector2(q.uvMax.x, q.uvMin.y)});
    for (int i = 0; i < 4; ++i) normals.emplace_back(0.0f, 0.0f, -1.0f), colors.push_back(q.color);
    // Both triangles share the bottom-left to top-right diagonal and keep the clockwise winding.
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  out.SetVertices(std::move(pos));
  out.SetNormals(std::move(normals));
  out.SetUVs(std::move(uv));
  out.SetColors(std::move(colors));
  out.SetTriangles(std::move(tris));
}

}  // namespace engine::gl
