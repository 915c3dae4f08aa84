/*
 * Makes the game's meshes, textures and sprites in code when a content name is first asked for.
 * Each public look-up goes through Shared, which returns the cached object or runs a maker that
 * picks a recipe from the static tables by the name. Meshes come from engine primitives, textures
 * from patterns blending two colours, and sprites from rounded boxes turned into coverage by
 * distance. A name without a recipe gives null, except that Sprite then asks the engine's
 * registry. The caches are shared by all callers, take no lock and drop nothing.
 */
#include "game/content/catalogue/ContentArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/render/Primitives.h"
#include "engine/ui/SpriteRegistry.h"

namespace Main::CoreModule {

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using engine::Mathf::Hypot;
namespace P = engine::Primitives;

enum class Body { RoundedBox, Capsule, Cylinder, Sphere, Cone };

// One treat body: its mesh and the rounded-rectangle silhouette its icons draw.
struct Shape {
  // Views a string literal in the table below, so it stays valid for the whole run.
  std::string_view name;
  Body body;
  Vector3 size;  // full size; round bodies read x as the diameter
  // Corner radius. BodyMesh uses it for RoundedBox alone; for the other bodies it shapes only the
  // icon silhouette.
  float radius;
};

// The table is built once and never changes, so pointers from FindShape stay valid. A new row is
// enough to make its mesh, mold, liquid and icon names resolve.
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes{
      {"classic", Body::RoundedBox, {1.0f, 1.7f, 0.4f}, 0.18f}, {"slim", Body::RoundedBox, {0.7f, 1.9f, 0.35f}, 0.15f},
      {"chunky", Body::RoundedBox, {1.3f, 1.5f, 0.5f}, 0.25f},  {"rocket", Body::Capsule, {0.9f, 1.9f, 0.9f}, 0.45f},
      {"bar", Body::RoundedBox, {1.1f, 1.4f, 0.45f}, 0.08f},    {"drop", Body::Sphere, {1.3f, 1.3f, 1.3f}, 0.65f},
      {"tower", Body::Cylinder, {0.9f, 1.8f, 0.9f}, 0.05f},     {"tall", Body::Capsule, {0.76f, 2.1f, 0.76f}, 0.38f},
      {"block", Body::RoundedBox, {1.2f, 1.2f, 0.6f}, 0.3f},    {"spire", Body::Cone, {1.2f, 1.8f, 1.2f}, 0.1f},
      {"puck", Body::Cylinder, {1.4f, 0.9f, 1.4f}, 0.05f},      {"pillow", Body::RoundedBox, {1.2f, 1.6f, 0.6f}, 0.3f},
      {"paddle", Body::RoundedBox, {0.9f, 2.0f, 0.3f}, 0.1f},
  };
  return shapes;
}

const Shape* FindShape(std::string_view name) {
  for (const Shape& s : Shapes())
    if (s.name == name) return &s;
  return nullptr;
}

// The radius scales with the size, so a mold keeps the body's proportions: classic at 1.15 becomes
// 1.15 by 1.955 by 0.46 with radius 0.207. Round bodies take half of x as their radius and ignore
// z.
std::shared_ptr<engine::Mesh> BodyMesh(const Shape& s, float scale) {
  Vector3 size = s.size * scale;
  switch (s.body) {
    case Body::RoundedBox: return P::RoundedBox(size, s.radius * scale);
    case Body::Capsule: return P::Capsule(size.x * 0.5f, size.y);
    case Body::Cylinder: return P::Cylinder(size.x * 0.5f, size.y);
    case Body::Sphere: return P::Sphere(size.x * 0.5f);
    case Body::Cone: return P::Cone(size.x * 0.5f, size.y);
  }
  return nullptr;
}

// Appends part to into, moved by offset.
void Append(engine::Mesh& into, const engine::Mesh& part, const Vector3& offset) {
  // Copies of the arrays are extended and then set back. This recopies the whole mesh at each
  // call, which stays cheap for the four scoops at most that MakeMesh allows.
  auto vertices = into.vertices();
  auto normals = into.normals();
  auto uv = into.uv();
  auto triangles = into.triangles();
  // Taken before part's vertices are added, since part's indices count from 0 and must be shifted
  // past those already there.
  auto base = static_cast<uint32_t>(vertices.size());
  for (const Vector3& v : part.vertices()) vertices.push_back(v + offset);
  // Moving a mesh does not turn it, so the normals are taken over unchanged.
  normals.insert(normals.end(), part.normals().begin(), part.normals().end());
  uv.insert(uv.end(), part.uv().begin(), part.uv().end());
  for (uint32_t i : part.triangles()) triangles.push_back(base + i);
  into.SetVertices(std::move(vertices));
  into.SetNormals(std::move(normals));
  into.SetUVs(std::move(uv));
  into.SetTriangles(std::move(triangles));
}

// Scoops stacked on each other, each a little smaller than the one below.
std::shared_ptr<engine::Mesh> FlexIcecream(int scoops) {
  // Centres lie 1.35 radii apart, less than the sum of two neighbouring radii, so the scoops sink
  // into each other. Radii run 0.6, 0.552, 0.508 and the first three centres sit at 0, 0.81 and
  // about 1.555.
  auto mesh = std::make_shared<engine::Mesh>();
  float y = 0.0f, radius = 0.6f;
  for (int i = 0; i < scoops; ++i) {
    Append(*mesh, *P::Sphere(radius), {0.0f, y, 0.0f});
    y += radius * 1.35f;
    radius *= 0.92f;
  }
  return mesh;
}

// Matches the bare piece name, with the prefix already cut off by MakeMesh. An unknown piece gives
// null, which Own passes on.
std::shared_ptr<engine::Mesh> ToppingPiece(std::string_view piece) {
  if (piece == "sprinkle") return P::Capsule(0.03f, 0.16f, 8, 2);
  if (piece == "chip") return P::Cone(0.05f, 0.07f, 8);
  if (piece == "nut") return P::RoundedBox({0.09f, 0.06f, 0.07f}, 0.02f, 2);
  if (piece == "gem") return P::Sphere(0.05f, 6, 4);
  if (piece == "flake") return P::Box({0.1f, 0.01f, 0.08f});
  if (piece == "candy") return P::Sphere(0.05f, 10, 6);
  if (piece == "citrus") return P::Cylinder(0.06f, 0.02f, 12);
  if (piece == "marshmallow") return P::Cylinder(0.05f, 0.07f, 12);
  return nullptr;
}

// Content meshes are named after their content name, so they must not be the shared primitive itself.
std::shared_ptr<engine::Mesh> Own(const std::shared_ptr<engine::Mesh>& shared) {
  return shared ? std::make_shared<engine::Mesh>(*shared) : nullptr;
}

// The prefix picks the family and the rest picks the recipe: "glacette-slim-mold" becomes
// "slim-mold", then "slim" at scale 1.15, so the 0.7 width grows to 0.805. The counts 5 and 7 are
// the lengths of the two suffixes.
std::shared_ptr<engine::Mesh> MakeMesh(std::string_view name) {
  constexpr std::string_view glacette = "glacette-", flex = "flex-icecream-", topping = "topping-";
  if (name.starts_with(glacette)) {
    std::string_view rest = name.substr(glacette.size());
    float scale = 1.0f;
    // The mold is a shell around the body; the liquid fills it just short of the rim.
    if (rest.ends_with("-mold")) rest.remove_suffix(5), scale = 1.15f;
    else if (rest.ends_with("-liquid")) rest.remove_suffix(7), scale = 0.97f;
    const Shape* s = FindShape(rest);
    return s ? Own(BodyMesh(*s, scale)) : nullptr;
  }
  if (name.starts_with(flex)) {
    std::string_view n = name.substr(flex.size());
    // Takes exactly one digit from 1 to 4, so "flex-icecream-0" and "flex-icecream-12" give null.
    // The mesh is built afresh, so it needs no Own.
    if (n.size() == 1 && n[0] >= '1' && n[0] <= '4') return FlexIcecream(n[0] - '0');
    return nullptr;
  }
  if (name.starts_with(topping)) return Own(ToppingPiece(name.substr(topping.size())));
  return nullptr;
}

// ---- textures: a coverage pattern over u, v in 0..1 blends a background colour into a foreground.

using Pattern = std::function<float(float u, float v)>;

// A hard edge: 1 strictly inside the radius, 0 on it and beyond.
float Disc(float u, float v, float cx, float cy, float r) { return Hypot(u - cx, v - cy) < r ? 1.0f : 0.0f; }

// A pattern value of 0 paints the background and 1 the foreground.
struct TexturePlan {
  std::string_view name;
  Color background, foreground;
  Pattern pattern;
};

const std::vector<TexturePlan>& TexturePlans() {
  const Color clear = Color::clear;
  // Splits the texture into n by n cells and draws a disc in the middle of each. r is measured in
  // cells, so dots(5, 0.12) gives discs with a radius of 0.024 of the texture.
  auto dots = [](float n, float r) {
    return [n, r](float u, float v) {
      float fu = u * n - std::floor(u * n), fv = v * n - std::floor(v * n);
      return Disc(fu, fv, 0.5f, 0.5f, r);
    };
  };
  // The lower half of each band is foreground: with n = 8 a band is 0.125 high and the first
  // 0.0625 is painted.
  auto stripes = [](float n) { return [n](float, float v) { return std::fmod(v * n, 1.0f) < 0.5f ? 1.0f : 0.0f; }; };
  // Eyes and mouth are holes in the face that show the background. The mouth is the part of a ring
  // below v = 0.45, and min keeps the holes from subtracting more than 1.
  auto smiley = [](float u, float v) {
    float face = Disc(u, v, 0.5f, 0.5f, 0.45f);
    float eyes = Disc(u, v, 0.35f, 0.62f, 0.06f) + Disc(u, v, 0.65f, 0.62f, 0.06f);
    float d = Hypot(u - 0.5f, v - 0.5f);
    float mouth = (d > 0.24f && d < 0.3f && v < 0.45f) ? 1.0f : 0.0f;
    return face * (1.0f - std::min(1.0f, eyes + mouth)) + (1.0f - face) * 0.0f;
  };
  // The classic implicit heart curve: a point is inside where (x² + y² - 1)³ - x²y³ is at most 0.
  // The factor 2.6 shrinks the curve to fit the texture.
  auto heart = [](float u, float v) {
    float x = (u - 0.5f) * 2.6f, y = (v - 0.45f) * 2.6f;
    float a = x * x + y * y - 1.0f;
    return a * a * a - x * x * y * y * y <= 0.0f ? 1.0f : 0.0f;
  };
  // The angle shifts the stripe phase by one whole period per turn, so the arms join where atan2
  // jumps from π to -π. Adding 10 keeps the argument of fmod positive, as fmod would otherwise
  // return negative values.
  auto spiral = [](float u, float v) {
    float x = u - 0.5f, y = v - 0.5f;
    float r = Hypot(x, y), a = std::atan2(y, x);
    return r < 0.48f && std::fmod(r * 14.0f - a / 6.2832f + 10.0f, 1.0f) < 0.5f ? 1.0f : 0.0f;
  };
  // Bands are 0.125 wide in radius, and the inner quarter of each is left as background, as is
  // everything from 0.48 outwards.
  auto rings = [](float u, float v) {
    float r = Hypot(u - 0.5f, v - 0.5f);
    return r < 0.48f && std::fmod(r * 8.0f, 1.0f) > 0.25f ? 1.0f : 0.0f;
  };
  auto slices = [](float u, float v) {  // citrus: a disc cut into wedges
    float x = u - 0.5f, y = v - 0.5f, r = Hypot(x, y);
    // Eight wedges of 45 degrees, with 8 added to keep fmod's argument positive. Dropping 0.08 at
    // both ends of each wedge leaves gaps of about 7 degrees between them.
    float wedge = std::fmod(std::atan2(y, x) / 6.2832f * 8.0f + 8.0f, 1.0f);
    return r < 0.44f && r > 0.04f && wedge > 0.08f && wedge < 0.92f ? 1.0f : 0.0f;
  };
  // A round head joined to a straight body whose lower hem waves between v = 0.15 and 0.25; the
  // eyes are holes.
  auto ghost = [](float u, float v) {
    bool head = Disc(u, v, 0.5f, 0.58f, 0.3f) > 0.0f ||
                (v > 0.2f + 0.05f * std::sin(u * 40.0f) && v < 0.58f && std::fabs(u - 0.5f) < 0.3f);
    bool eyes = Disc(u, v, 0.4f, 0.6f, 0.05f) > 0.0f || Disc(u, v, 0.6f, 0.6f, 0.05f) > 0.0f;
    return head && !eyes ? 1.0f : 0.0f;
  };
  // Dividing by the half sizes turns the ellipse test into a unit circle; the parting is a gap
  // 0.04 high across the middle.
  auto lips = [](float u, float v) {
    float x = (u - 0.5f) / 0.42f, y = (v - 0.5f) / 0.22f;
    bool mouth = x * x + y * y < 1.0f, parting = std::fabs(v - 0.5f) < 0.02f;
    return mouth && !parting ? 1.0f : 0.0f;
  };
  auto dollar = [](float u, float v) {
    float x = u - 0.5f, y = v - 0.5f;
    bool bar = std::fabs(x) < 0.03f && std::fabs(y) < 0.42f;
    // Two rings of radius 0.14 touch at the centre. The upper one loses its lower right quarter
    // and the lower one its upper left quarter, which leaves an S around the bar.
    bool upper = std::fabs(Hypot(x, y - 0.14f) - 0.14f) < 0.04f && !(x > 0.0f && y < 0.14f);
    bool lower = std::fabs(Hypot(x, y + 0.14f) - 0.14f) < 0.04f && !(x < 0.0f && y > -0.14f);
    return bar || upper || lower ? 1.0f : 0.0f;
  };
  // The squashed disc is the body; eyes and a flat mouth are cut out of it and show the
  // background.
  auto pumpkin = [](float u, float v) {
    float x = (u - 0.5f) / 0.45f, y = (v - 0.45f) / 0.35f;
    bool body = x * x + y * y < 1.0f;
    bool eyes = Disc(u, v, 0.38f, 0.52f, 0.05f) > 0.0f || Disc(u, v, 0.62f, 0.52f, 0.05f) > 0.0f;
    bool mouth = std::fabs(v - 0.35f) < 0.03f && std::fabs(u - 0.5f) < 0.18f;
    return body && !eyes && !mouth ? 1.0f : 0.0f;
  };
  // The upper half of one ring centred low at v = 0.2, in a single colour.
  auto rainbow = [](float u, float v) {
    float r = Hypot(u - 0.5f, v - 0.2f);
    return v > 0.2f && r > 0.2f && r < 0.45f ? 1.0f : 0.0f;
  };
  // The patterns hold their parameters by value, so the copies stored here stay usable after this
  // first call returns.
  static const std::vector<TexturePlan> plans{
      {"fruit-strawberry", Color(0.93f, 0.2f, 0.27f), Color(1.0f, 0.9f, 0.45f), dots(6.0f, 0.09f)},
      {"fruit-berries-mix", Color(0.45f, 0.16f, 0.5f), Color(0.2f, 0.25f, 0.7f), dots(4.0f, 0.3f)},
      {"fruit-pineapple", Color(1.0f, 0.83f, 0.25f), Color(0.85f, 0.6f, 0.1f), dots(5.0f, 0.18f)},
      {"fruit-kiwi", Color(0.5f, 0.78f, 0.22f), Color(0.12f, 0.1f, 0.05f), rings},
      {"stamp-smiley", clear, Color(1.0f, 0.85f, 0.1f), smiley},
      {"stamp-heart", clear, Color(0.95f, 0.2f, 0.4f), heart},
      {"stamp-watermelon-seeds", clear, Color(0.1f, 0.08f, 0.08f), dots(5.0f, 0.12f)},
      {"stamp-dollar", clear, Color(0.2f, 0.65f, 0.3f), dollar},
      {"stamp-horizontal-lines", clear, Color(1.0f, 1.0f, 1.0f), stripes(8.0f)},
      {"stamp-rainbow", clear, Color(0.95f, 0.45f, 0.7f), rainbow},
      {"stamp-pumpkin", clear, Color(1.0f, 0.5f, 0.1f), pumpkin},
      {"stamp-ghost", clear, Color(0.97f, 0.97f, 1.0f), ghost},
      {"stamp-spiral-chocolate", clear, Color(0.36f, 0.2f, 0.1f), spiral},
      {"stamp-horizontal-lines-chocolate", clear, Color(0.36f, 0.2f, 0.1f), stripes(8.0f)},
      {"stamp-lime", clear, Color(0.55f, 0.85f, 0.2f), slices},
      {"stamp-orange", clear, Color(1.0f, 0.6f, 0.1f), slices},
      {"stamp-lips", clear, Color(0.85f, 0.1f, 0.25f), lips},
  };
  return plans;
}

std::shared_ptr<engine::Texture2D> MakeTexture(std::string_view name) {
  const auto& plans = TexturePlans();
  auto it = std::find_if(plans.begin(), plans.end(), [&](const TexturePlan& p) { return p.name == name; });
  if (it == plans.end()) return nullptr;
  const TexturePlan* plan = &*it;
  // Keeps a pointer into the static table, so it stays valid whenever the texture is painted.
  auto paint = [plan](std::vector<Color32>& pixels, int w, int h) {
    // Samples at pixel centres, so at 64 pixels u runs from 0.5/64 to 63.5/64 and never touches 0
    // or 1.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels[static_cast<size_t>(y) * w + x] =
            Color32(Color::Lerp(plan->background, plan->foreground, plan->pattern((x + 0.5f) / w, (y + 0.5f) / h)));
  };
  const int size = 64;
  auto texture = std::make_shared<engine::Texture2D>(size, size, paint, true);
  texture->SetName(std::string(name));
  texture->Apply();
  return texture;
}

// ---- sprites: white silhouettes (images tint them) of a treat on its stick, or a hand, each a union
// of rounded rectangles on a 128 × 128 canvas.

// A rounded rectangle in canvas units (0..1): centre, half size, corner radius.
struct RoundBox {
  // r must not exceed hw or hh, because Distance shrinks the box by r before rounding it.
  float cx, cy, hw, hh, r;
};

// Signed distance from (x, y) to the box's edge, negative inside.
float Distance(const RoundBox& b, float x, float y) {
  // Measures to the box shrunk by r, then takes r off again. With hw = hh = 0.2 and r = 0.05, a
  // point 0.3 to the right of the centre has qx = 0.15 and qy = -0.15, which gives 0.15 + 0 - 0.05
  // = 0.1.
  float qx = std::fabs(x - b.cx) - (b.hw - b.r), qy = std::fabs(y - b.cy) - (b.hh - b.r);
  return Hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - b.r;
}

// Coverage of the union of boxes, with one pixel of soft edge; an outline keeps a 6-pixel band inside
// the edge. Painted when first needed, so the icons of items no one sees are never drawn.
std::shared_ptr<engine::Sprite> Rasterize(std::string_view name, std::vector<RoundBox> boxes, bool outline,
                                          const Color& tint) {
  // Owns its boxes and tint, since painting can happen after Rasterize has returned.
  auto paint = [boxes = std::move(boxes), outline, tint](std::vector<Color32>& pixels, int w, int h) {
    // A box more than a pixel away along either axis leaves a pixel fully transparent, so it is
    // skipped; the bytes stay those of the full union.
    const float reach = 1.0f / static_cast<float>(w);
    const uint8_t r = Color::ToByte(tint.r), g = Color::ToByte(tint.g), b = Color::ToByte(tint.b);
    std::vector<const RoundBox*> row;
    Color32* out = pixels.data();
    for (int y = 0; y < h; ++y) {
      float v = (y + 0.5f) / h;
      row.clear();
      // Picks the boxes near this row once, so the pixel loop tests only those.
      for (const RoundBox& box : boxes)
        if (std::fabs(v - box.cy) - box.hh <= reach) row.push_back(&box);
      for (int x = 0; x < w; ++x) {
        // With no box near, the distance stays infinite and the alpha clamps to 0, for outlines
        // too.
        float u = (x + 0.5f) / w, distance = engine::Mathf::Infinity;
        for (const RoundBox* box : row)
          if (std::fabs(u - box->cx) - box->hw <= reach) distance = std::min(distance, Distance(*box, u, v));
        // Must match the texture size set below, or the soft edge and the band would no longer be
        // measured in pixels.
        float d = distance * 128.0f;  // pixels
        // The edge itself gets 0.5, half a pixel inside gets 1 and half a pixel outside gets 0.
        float a = std::clamp(0.5f - d, 0.0f, 1.0f);
        // Fades the inside out again: full at 5.5 pixels deep, half at 6 and nothing from 6.5.
        if (outline) a *= std::clamp(d + 6.5f, 0.0f, 1.0f);
        *out++ = Color32(r, g, b, Color::ToByte(a * tint.a));
      }
    }
  };
  const int size = 128;
  auto texture = std::make_shared<engine::Texture2D>(size, size, paint);
  texture->SetName(std::string(name));
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  texture->Apply(false);
  auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
  if (sprite) sprite->SetName(std::string(name));
  return sprite;
}

std::shared_ptr<engine::Sprite> GlacetteSprite(std::string_view name, const Shape& s, bool outline) {
  // The tallest row is 2.1 high, so it spans 0.68 of the canvas, from 0.26 to 0.94. The stick
  // reaches up to 0.29, so it overlaps the body and the union has no gap.
  float scale = 0.68f / 2.1f;  // the tallest body fills the canvas above its stick
  float hw = std::max(s.size.x, 0.3f) * 0.5f * scale, hh = s.size.y * 0.5f * scale;
  // Caps the corner radius at the half sizes, as RoundBox requires.
  float r = std::min({s.radius * scale, hw, hh});
  float cy = 0.26f + hh;
  std::vector<RoundBox> boxes{{0.5f, cy, hw, hh, r}, {0.5f, 0.17f, 0.04f, 0.12f, 0.035f}};  // body, stick
  return Rasterize(name, std::move(boxes), outline, Color::white);
}

std::shared_ptr<engine::Sprite> HandSprite(std::string_view name, const ContentArt::HandStyle& style, bool outline) {
  std::vector<RoundBox> boxes{{0.5f, 0.45f, 0.2f, 0.18f, 0.08f}, {0.5f, 0.14f, 0.17f, 0.12f, 0.03f}};  // palm, sleeve
  // Fingers centred at 0.365, 0.455, 0.545 and 0.635, with gaps of 0.014, under two pixels. They
  // start at 0.58, below the palm's top of 0.63, so the shapes merge.
  for (int i = 0; i < 4; ++i) boxes.push_back({0.365f + 0.09f * i, 0.7f, 0.038f, 0.12f, 0.038f});
  boxes.push_back({0.76f, 0.47f, 0.1f, 0.04f, 0.04f});  // thumb
  // Unlike the other silhouettes, the filled hand is painted in its skin colour; its outline stays
  // white.
  return Rasterize(name, std::move(boxes), outline, outline ? Color::white : style.skin);
}

// "hand-robot-icon" loses "-icon" and then "hand-", and "robot" is looked up among the hand
// styles. 9 and 5 are the lengths of the two prefixes. The full name, suffix included, names the
// sprite.
std::shared_ptr<engine::Sprite> MakeSprite(std::string_view name) {
  bool outline = name.ends_with("-outline");
  std::string_view suffix = outline ? "-outline" : "-icon";
  if (!name.ends_with(suffix)) return nullptr;
  std::string_view stem = name.substr(0, name.size() - suffix.size());
  if (stem.starts_with("glacette-"))
    if (const Shape* s = FindShape(stem.substr(9))) return GlacetteSprite(name, *s, outline);
  if (stem.starts_with("hand-"))
    if (const auto* style = ContentArt::FindHandStyle(stem.substr(5))) return HandSprite(name, *style, outline);
  return nullptr;
}

// The transparent std::less lets find take a string_view without building a string first.
template <class T>
using Cache = std::map<std::string, std::shared_ptr<T>, std::less<>>;

struct Caches {
  Cache<engine::Mesh> meshes;
  Cache<engine::Texture2D> textures;
  Cache<engine::Sprite> sprites;
};

// Created on first use, so it is ready even for a look-up made while other statics are being set
// up.
Caches& Made() {
  static Caches c;
  return c;
}

// Each later request for a name gets the same object, so a change made through one pointer is seen
// by all holders. A null result is not stored, so an unknown name runs its maker again each time.
template <class T, class Make>
std::shared_ptr<T> Shared(Cache<T>& cache, std::string_view name, Make make) {
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto made = make(name);
  if (made) {
    made->SetName(std::string(name));
    cache.emplace(std::string(name), made);
  }
  return made;
}

}  // namespace

std::shared_ptr<engine::Mesh> ContentArt::Mesh(std::string_view name) { return Shared(Made().meshes, name, MakeMesh); }

std::shared_ptr<engine::Texture2D> ContentArt::Texture(std::string_view name) {
  return Shared(Made().textures, name, MakeTexture);
}

std::shared_ptr<engine::Sprite> ContentArt::Sprite(std::string_view name) {
  if (auto made = Shared(Made().sprites, name, MakeSprite)) return made;
  // Not one of ours: the interface's built-in shapes (which logs an unknown name).
  return engine::SpriteRegistry::Get(name);
}

// A row here is enough for its hand icon and outline names to resolve. The table is static, so
// pointers from FindHandStyle stay valid.
const std::vector<ContentArt::HandStyle>& ContentArt::HandStyles() {
  static const std::vector<HandStyle> styles{
      {"classic", Color(0.98f, 0.8f, 0.68f), Color(0.25f, 0.55f, 0.95f)},
      {"tan", Color(0.85f, 0.62f, 0.45f), Color(0.95f, 0.35f, 0.3f)},
      {"dark", Color(0.45f, 0.3f, 0.22f), Color(0.98f, 0.8f, 0.2f)},
      {"robot", Color(0.7f, 0.74f, 0.8f), Color(0.3f, 0.32f, 0.36f)},
      {"gold", Color(1.0f, 0.8f, 0.25f), Color(0.55f, 0.3f, 0.7f)},
      {"zombie", Color(0.55f, 0.75f, 0.45f), Color(0.4f, 0.3f, 0.25f)},
      {"alien", Color(0.4f, 0.85f, 0.75f), Color(0.15f, 0.15f, 0.2f)},
      {"glove", Color(0.9f, 0.15f, 0.2f), Color(0.95f, 0.95f, 0.95f)},
      {"candy", Color(1.0f, 0.65f, 0.85f), Color(0.55f, 0.85f, 1.0f)},
  };
  return styles;
}

const ContentArt::HandStyle* ContentArt::FindHandStyle(std::string_view name) {
  for (const HandStyle& s : HandStyles())
    if (s.name == name) return &s;
  return nullptr;
}

// Returns bare names in table order; "glacette-" has to be put in front before asking for a mesh
// or sprite.
std::vector<std::string> ContentArt::GlacetteShapes() {
  std::vector<std::string> out;
  for (const Shape& s : Shapes()) out.emplace_back(s.name);
  return out;
}

}  // namespace Main::CoreModule
