/*
 * Builds the triangles of interface elements in their rectangle's local units and appends them to
 * a UIMesh given by the caller. The shared base supplies the rectangle and the material, both made
 * on first request. A sprite yields one quad, or a cropped quad or fan when partly filled. Text
 * goes through ForceMeshUpdate, which lays the string out again only when an input has changed;
 * measuring, link lookup and drawing all read that one cached layout.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIWalk.h"

namespace engine {

// Indices are offset by the vertex count found on entry, so quads can follow existing geometry:
// with 4 vertices present the new triangles are 4, 5, 6 and 6, 7, 4.
void UIMesh::AddQuad(Vector2 mn, Vector2 mx, Vector2 uvMin, Vector2 uvMax, const Color& c) {
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({mn, uvMin, c});
  vertices.push_back({Vector2(mn.x, mx.y), Vector2(uvMin.x, uvMax.y), c});
  vertices.push_back({mx, uvMax, c});
  vertices.push_back({Vector2(mx.x, mn.y), Vector2(uvMax.x, uvMin.y), c});
  for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
}

Material& Graphic::material() {
  if (!material_) {
    material_ = std::make_shared<Material>(defaultShader());
    material_->SetName(name() + " (Instance)");
  }
  return *material_;
}

// When rect_ yields nothing the component is looked up, and added if the object has none, so even
// this const call can change the object.
RectTransform& Graphic::rectTransform() const {
  if (RectTransform* cached = rect_.get()) return *cached;
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  rect_ = rt;
  return *rt;
}

Canvas* Graphic::canvas() const { return ui::detail::CanvasAbove(gameObject(), rect_.get()); }

void Graphic::Awake() { rectTransform(); }

// ---- Image

void Image::SetNativeSize() {
  if (!sprite_) return;
  rectTransform().SetSizeWithCurrentAnchors(0, sprite_->rect().width);
  rectTransform().SetSizeWithCurrentAnchors(1, sprite_->rect().height);
}

void Image::PopulateMesh(UIMesh& mesh) {
  Rect r = rectTransform().rect();
  Color c = color_ * tint_;
  Vector2 uv0(0, 0), uv1(1, 1);
  // Texture coordinates are the sprite's pixel rectangle over the texture size: pixels 64 to 128
  // of a 256 wide texture give u from 0.25 to 0.5. Without a texture the range stays 0 to 1.
  if (sprite_ && sprite_->texture()) {
    const Rect& sr = sprite_->rect();
    float tw = static_cast<float>(sprite_->texture()->width()), th = static_cast<float>(sprite_->texture()->height());
    uv0 = Vector2(sr.xMin() / tw, sr.yMin() / th);
    uv1 = Vector2(sr.xMax() / tw, sr.yMax() / th);
  }
  Vector2 mn(r.xMin(), r.yMin()), mx(r.xMax(), r.yMax());
  if (type_ == Type::Simple || fillAmount_ >= 1.0f) {
    mesh.AddQuad(mn, mx, uv0, uv1, c);
    return;
  }
  if (fillAmount_ <= 0.0f) return;
  const float f = fillAmount_;
  switch (fillMethod_) {
    // Position and u are cut by the same fraction, so the sprite is cropped, not squeezed. A 200
    // wide rectangle filled 0.25 from the left ends 50 units in, a quarter of the way through its
    // u range.
    case FillMethod::Horizontal: {
      bool fromRight = fillOrigin_ == Right;
      float x = fromRight ? mx.x - r.width * f : mn.x + r.width * f;
      float u = fromRight ? uv1.x - (uv1.x - uv0.x) * f : uv0.x + (uv1.x - uv0.x) * f;
      if (fromRight) mesh.AddQuad(Vector2(x, mn.y), mx, Vector2(u, uv0.y), uv1, c);
      else mesh.AddQuad(mn, Vector2(x, mx.y), uv0, Vector2(u, uv1.y), c);
      break;
    }
    case FillMethod::Vertical: {
      bool fromTop = fillOrigin_ == Top;
      float y = fromTop ? mx.y - r.height * f : mn.y + r.height * f;
      float v = fromTop ? uv1.y - (uv1.y - uv0.y) * f : uv0.y + (uv1.y - uv0.y) * f;
      if (fromTop) mesh.AddQuad(Vector2(mn.x, y), mx, Vector2(uv0.x, v), uv1, c);
      else mesh.AddQuad(mn, Vector2(mx.x, y), uv0, Vector2(uv1.x, v), c);
      break;
    }
    case FillMethod::Radial360: Radial(mesh, r, uv0, uv1, c); break;
  }
}

void Image::Radial(UIMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1, const Color& c) const {
  const float twoPi = 2.0f * Mathf::PI;
  Vector2 centre = r.center();
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  if (hw <= 0.0f || hh <= 0.0f) return;
  // Start angles for bottom, right, top and left, counter-clockwise from +x and indexed by
  // fillOrigin_.
  static const float kStart[4] = {-0.5f * Mathf::PI, 0.0f, 0.5f * Mathf::PI, Mathf::PI};
  float start = kStart[fillOrigin_];
  float dir = fillClockwise_ ? -1.0f : 1.0f;
  float sweep = fillAmount_ * twoPi;
  // The fan follows the rectangle's edge, so it needs a point at every corner it passes.
  float a0 = std::atan2(hh, hw);
  float corners[4] = {a0, Mathf::PI - a0, Mathf::PI + a0, twoPi - a0};
  std::vector<float> steps{0.0f};
  for (float ca : corners) {
    // Angular distance from the start to the corner, along the fill direction. Two added turns
    // keep the argument positive, since fmod keeps its sign. On a square filled clockwise from the
    // top, the top-right corner is at π/4 and the top-left at 7π/4, so a half fill (sweep π)
    // passes only the first of these two.
    float d = std::fmod(dir * (ca - start) + 2.0f * twoPi, twoPi);
    if (d > 0.0f && d < sweep) steps.push_back(d);
  }
  // The fan joins neighbours in this list, so the corners must be in sweep order before the end
  // point is added.
  std::sort(steps.begin(), steps.end());
  steps.push_back(sweep);
  // The ray from the centre stops at whichever edge it meets first; an edge it runs almost
  // parallel to counts as infinitely far.
  auto edgePoint = [&](float angle) {
    Vector2 d(std::cos(angle), std::sin(angle));
    float t = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : Mathf::Infinity,
                       std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : Mathf::Infinity);
    return centre + d * t;
  };
  auto uvOf = [&](Vector2 p) {
    Vector2 t((p.x - r.x) / r.width, (p.y - r.y) / r.height);
    return uv0 + (uv1 - uv0) * t;
  };
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({centre, uvOf(centre), c});
  for (float s : steps) {
    Vector2 p = edgePoint(start + dir * s);
    mesh.vertices.push_back({p, uvOf(p), c});
  }
  for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(steps.size()) + 1; ++i) {
    mesh.indices.push_back(base);
    mesh.indices.push_back(base + i);
    mesh.indices.push_back(base + i + 1);
  }
}

// ---- Text

const std::shared_ptr<Font>& Text::font() const {
  if (!font_) font_ = Font::Default();
  return font_;
}

void Text::SetFont(std::shared_ptr<Font> f) {
  if (!f) {
    Log::Warning("Text: null font refused on '" + name() + "'");
    return;
  }
  font_ = std::move(f);
}

std::shared_ptr<Texture2D> Text::mainTexture() const { return font()->atlas(); }

// The key is rebuilt on every call, so a resized rectangle or a new canvas scale is noticed
// without being announced. Tint and outline are not in it because PopulateMesh applies them after
// layout.
const TextLayout& Text::ForceMeshUpdate() {
  Rect r = rectTransform().rect();
  Canvas* cv = canvas();
  Key k{text_,
        fontSize_,
        r.width,
        r.height,
        lineSpacing_,
        cv ? cv->scaleFactor() : 1.0f,
        color_,
        static_cast<int>(alignment_),
        static_cast<int>(style_),
        wordWrap_,
        richText_,
        font().get()};
  if (laidOut_ && k == key_) return layout_;
  TextLayoutSettings s;
  s.fontSize = fontSize_;
  s.color = color_;
  s.bold = style_ == FontStyle::Bold || style_ == FontStyle::BoldAndItalic;
  s.richText = richText_;
  s.wordWrap = wordWrap_;
  s.width = r.width;
  s.height = r.height;
  s.alignment = alignment_;
  s.lineSpacing = lineSpacing_;
  s.pixelScale = k.scale;
  layout_ = font()->Layout(text_, s);
  key_ = std::move(k);
  laidOut_ = true;
  return layout_;
}

float Text::preferredWidth() { return ForceMeshUpdate().preferredWidth; }
float Text::preferredHeight() { return ForceMeshUpdate().preferredHeight; }

Vector2 Text::GetRenderedValues() {
  const Rect& b = ForceMeshUpdate().bounds;
  return Vector2(b.width, b.height);
}

Rect Text::textBounds() {
  // Layout coordinates start at the box's bottom-left, the rectangle's at its pivot. In a 200 wide
  // box with a centred pivot r.x is -100, so a bound at 10 becomes -90.
  Rect b = ForceMeshUpdate().bounds;
  Rect r = rectTransform().rect();
  return Rect(b.x + r.x, b.y + r.y, b.width, b.height);
}

const std::vector<std::string>& Text::links() { return ForceMeshUpdate().links; }

int Text::FindIntersectingLink(const Vector2& screenPoint, const Camera* cam) {
  const TextLayout& l = ForceMeshUpdate();
  if (l.links.empty()) return -1;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, cam, local)) return -1;
  Rect r = rectTransform().rect();
  Vector2 p(local.x - r.x, local.y - r.y);
  // Cells share the glyphs' index. Edges count as inside, so where two cells touch the earlier
  // glyph wins.
  for (size_t i = 0; i < l.glyphs.size(); ++i) {
    if (l.glyphs[i].link < 0) continue;
    const Rect& c = l.cells[i];
    if (p.x >= c.xMin() && p.x <= c.xMax() && p.y >= c.yMin() && p.y <= c.yMax()) return l.glyphs[i].link;
  }
  return -1;
}

void Text::PopulateMesh(UIMesh& mesh) {
  const TextLayout& l = ForceMeshUpdate();
  Rect r = rectTransform().rect();
  Vector2 o(r.x, r.y);
  // The outline is eight shifted copies of the glyphs, all added before the fill so that, drawn in
  // index order, no letter's outline covers its neighbour. The factor 0.7071 makes diagonal shifts
  // as long as straight ones.
  if (outlineWidth_ > 0.0f) {
    static const Vector2 kDirs[8] = {{1, 0},
                                     {-1, 0},
                                     {0, 1},
                                     {0, -1},
                                     {0.7071f, 0.7071f},
                                     {-0.7071f, 0.7071f},
                                     {0.7071f, -0.7071f},
                                     {-0.7071f, -0.7071f}};
    Color oc = outlineColor_ * tint_;
    for (const Vector2& d : kDirs)
      for (const GlyphQuad& q : l.glyphs)
        if (q.max.x > q.min.x) {
          Color c = oc;
          c.a *= q.color.a;
          mesh.AddQuad(q.min + o + d * outlineWidth_, q.max + o + d * outlineWidth_, q.uvMin, q.uvMax, c);
        }
  }
  for (const GlyphQuad& q : l.glyphs)
    if (q.max.x > q.min.x) mesh.AddQuad(q.min + o, q.max + o, q.uvMin, q.uvMax, q.color * tint_);
}

}  // namespace engine
