/*
 * Builds meshes for basic solids and flat shapes from a few sizes and segment counts. Most
 * functions follow one path: correct the inputs with a warning, make a key from the corrected
 * values, and let Cached return the mesh already made for that key or run the recipe. A recipe
 * fills a Builder, mostly through Grid and Disc, whose triangles all pass through Tri, where
 * winding is settled. Callers with equal parameters get the same mesh object, so a change made to
 * it shows up for all of them; Colored copies a mesh before painting it.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <map>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine::Primitives {

namespace {

constexpr float kMinSize = 1e-3f;

// NaN fails the first test and infinity the second, so both are replaced like zero and negative
// sizes.
float Positive(float value, const char* shape, const char* what) {
  if (value > 0.0f && std::isfinite(value)) return value;
  Log::Warning(std::string(shape) + ": " + what + " " + std::to_string(value) + " is not positive; using " +
               std::to_string(kMinSize) + ".");
  return kMinSize;
}

// Runs before the key is made, so a cylinder asked for with 1 segment shares the mesh of one asked
// for with 3.
int AtLeast(int value, int minimum, const char* shape, const char* what) {
  if (value >= minimum) return value;
  Log::Warning(std::string(shape) + ": " + what + " " + std::to_string(value) + " is below " + std::to_string(minimum) +
               "; using " + std::to_string(minimum) + ".");
  return minimum;
}

struct Vertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

// Collects vertices and triangles. Every triangle is wound from its vertex normals, so each shape
// only has to get its normals right to get front faces right.
class Builder {
 public:
  // The three streams grow together, so the returned index is valid in each of them.
  uint32_t Add(const Vertex& v) {
    vertices_.push_back(v.position);
    normals_.push_back(v.normal);
    uv_.push_back(v.uv);
    return static_cast<uint32_t>(vertices_.size() - 1);
  }

  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    if (face.sqrMagnitude() < 1e-14f) return;  // collapsed cells at poles and seams
    // The summed vertex normals say which side is outside. If the face normal points against them,
    // two corners are swapped, so callers may pass a triangle in either order.
    Vector3 n = normals_[a] + normals_[b] + normals_[c];
    if (Vector3::Dot(face, n) < 0.0f) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
  }

  // Corners go round the outline; the cell is split along the diagonal from a to c.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }

  /// A (cols + 1) × (rows + 1) sheet of vertices from vertex(i, j), joined into cells.
  template <class MakeVertex>
  void Grid(int cols, int rows, MakeVertex&& vertex) {
    // Cell indices count from here, so several sheets can share one builder.
    auto base = static_cast<uint32_t>(vertices_.size());
    Reserve(static_cast<size_t>((cols + 1) * (rows + 1)), static_cast<size_t>(cols * rows * 6));
    for (int j = 0; j <= rows; ++j)
      for (int i = 0; i <= cols; ++i) Add(vertex(i, j));
    // Rows lie one after another: with cols = 2 a row has three vertices, and at(1, 1) is base +
    // 4.
    auto at = [&](int i, int j) { return base + static_cast<uint32_t>(j * (cols + 1) + i); };
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < cols; ++i) Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  }

  /// A flat disc of `segments` wedges around centre, in the plane through centre with normal n.
  void Disc(const Vector3& centre, const Vector3& n, float radius, int segments) {
    uint32_t c = Add({centre, n, Vector2(0.5f, 0.5f)});
    auto first = static_cast<uint32_t>(vertices_.size());
    // The rim point at angle zero is added again at the end, so the last wedge needs no
    // wrap-around index.
    for (int i = 0; i <= segments; ++i) {
      float phi = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
      // The rim is laid out in the xz plane, which fits the up and down normals the shapes pass
      // in.
      Vector3 p = centre + Vector3(std::cos(phi), 0.0f, std::sin(phi)) * radius;
      Add({p, n, Vector2(0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi))});
    }
    for (int i = 0; i < segments; ++i) Tri(c, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i + 1));
  }

  void Reserve(size_t moreVertices, size_t moreIndices) {
    vertices_.reserve(vertices_.size() + moreVertices);
    normals_.reserve(normals_.size() + moreVertices);
    uv_.reserve(uv_.size() + moreVertices);
    triangles_.reserve(triangles_.size() + moreIndices);
  }

  // Moves the streams into the mesh, so a builder serves for one Build.
  std::shared_ptr<Mesh> Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices_));
    mesh->SetNormals(std::move(normals_));
    mesh->SetUVs(std::move(uv_));
    mesh->SetTriangles(std::move(triangles_));
    return mesh;
  }

  const std::vector<Vector3>& vertices() const { return vertices_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<uint32_t> triangles_;
};

// One side of a box. nAxis, uAxis and vAxis are the component numbers (0 to 2) along which normal,
// u and v point, so code can index sizes by them.
struct Face {
  Vector3 normal, u, v;  // u and v span the face
  int nAxis, uAxis, vAxis;
};

// The signs of u and v only choose which way the texture runs; front faces come from the normal,
// through Tri.
constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0, 2, 1},
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0, 2, 1},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 1, 0, 2},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, 1, 0, 2},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, 2, 0, 1},
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 2, 0, 1},
}};

float Sign(float f) { return f < 0.0f ? -1.0f : 1.0f; }

// Part of the cache key: a cylinder and a cone with equal radius, height and segments must not
// match.
enum class Shape { Box, RoundedBox, Cylinder, Cone, Sphere, Capsule, Torus, Plane, Quad, Extrusion };

// The shape and every parameter it was built from, floats by their bits (no two sizes alias).
struct Key {
  Shape shape;
  std::vector<uint32_t> words;
  // Gives the ordering std::map needs: shape first, then the words one by one.
  auto operator<=>(const Key&) const = default;
};

uint32_t Word(float f) { return std::bit_cast<uint32_t>(f); }
// An int and a float may give the same word, but within one shape a given position holds one type,
// so keys cannot be confused.
uint32_t Word(int i) { return static_cast<uint32_t>(i); }

// Every mesh made here is built once per parameter set and then handed to every caller, so many
// objects share one vertex store and one upload. Inputs are checked before the lookup, so a bad one
// is logged on every call.
template <class Make>
std::shared_ptr<Mesh> Cached(Key key, Make make) {
  // Being inside a template, the lock and the map exist once per recipe type. The lock is held
  // while the recipe runs, so a recipe must not call the function it belongs to, or it would wait
  // on itself.
  static std::mutex lock;
  static std::map<Key, std::shared_ptr<Mesh>> made;
  std::lock_guard guard(lock);
  if (auto it = made.find(key); it != made.end()) return it->second;
  // The mesh keeps the recipe and may run it again later, so a recipe has to hold its inputs by
  // value and give the same result each time.
  std::shared_ptr<Mesh> mesh = make();
  if (mesh->vertexCount() > 0) {
    // The recipe stays with the mesh, so its streams may leave the CPU once the GPU has them.
    mesh->SetBuilder(make);
    // Only meshes with vertices are stored; an empty one is made anew on the next call.
    made.emplace(std::move(key), mesh);
  }
  return mesh;
}

template <class... Params>
Key KeyOf(Shape shape, Params... params) {
  return {shape, {Word(params)...}};
}

}  // namespace

std::shared_ptr<Mesh> Box(const Vector3& size) {
  Vector3 s(Positive(size.x, "Box", "width"), Positive(size.y, "Box", "height"), Positive(size.z, "Box", "depth"));
  Vector3 h = s * 0.5f;
  return Cached(KeyOf(Shape::Box, s.x, s.y, s.z), [=] {
    Builder b;
    for (const Face& f : kFaces) {
      // Each face gets four vertices of its own, 24 in all, because a shared corner could hold
      // just one of the three normals meeting there.
      b.Grid(1, 1, [&](int i, int j) {
        float du = static_cast<float>(i) * 2.0f - 1.0f, dv = static_cast<float>(j) * 2.0f - 1.0f;
        // du and dv are -1 or 1, so this is a corner of a cube reaching from -1 to 1, stretched by
        // the half sizes: for size (2, 4, 6) the +x face lies at x = 1 with y = ±2 and z = ±3.
        Vector3 p = Vector3::Scale(f.normal + f.u * du + f.v * dv, h);
        return Vertex{p, f.normal, Vector2(static_cast<float>(i), static_cast<float>(j))};
      });
    }
    return b.Build("Box");
  });
}

std::shared_ptr<Mesh> RoundedBox(const Vector3& size, float radius, int segments) {
  Vector3 s(Positive(size.x, "RoundedBox", "width"), Positive(size.y, "RoundedBox", "height"),
            Positive(size.z, "RoundedBox", "depth"));
  Vector3 h = s * 0.5f;
  float maxRadius = std::min({h.x, h.y, h.z});
  // No rounding means the plain box, taken from Box so that both share one cached mesh.
  if (radius <= 0.0f) return Box(s);
  if (radius > maxRadius) {
    Log::Warning("RoundedBox: radius " + std::to_string(radius) + " exceeds half the smallest side; using " +
                 std::to_string(maxRadius) + ".");
    // At this limit the flat part along the smallest side shrinks to nothing; its two middle lines
    // coincide and Tri drops the cells between them.
    radius = maxRadius;
  }
  segments = AtLeast(segments, 1, "RoundedBox", "segments");

  return Cached(KeyOf(Shape::RoundedBox, s.x, s.y, s.z, radius, segments), [=] {
    // Grid lines along each axis on the unrounded box surface: a rounded band at each end whose lines
    // project to equal angles (0 to 45 degrees; the neighbouring face covers the other half of the arc),
    // and one flat cell between.
    std::array<std::vector<float>, 3> lines;
    for (int axis = 0; axis < 3; ++axis) {
      float inner = h[axis] - radius;
      auto& l = lines[static_cast<size_t>(axis)];
      // Distance of line k from the start of the rounded band: 0 at k = 0 and the full radius at k
      // = segments, where the tangent of 45 degrees is 1. A side of 2 with radius 0.5 and one
      // segment gives lines at -1, -0.5, 0.5 and 1.
      auto bend = [&](int k) {
        return radius * std::tan(Mathf::PI / 4.0f * static_cast<float>(k) / static_cast<float>(segments));
      };
      // Counts down so that the lines come out in rising order, as the grid and the texture
      // coordinates expect.
      for (int k = segments; k >= 0; --k) l.push_back(-inner - bend(k));
      for (int k = 0; k <= segments; ++k) l.push_back(inner + bend(k));
    }

    Builder b;
    for (const Face& f : kFaces) {
      const auto& lu = lines[static_cast<size_t>(f.uAxis)];
      const auto& lv = lines[static_cast<size_t>(f.vAxis)];
      int cols = static_cast<int>(lu.size()) - 1, rows = static_cast<int>(lv.size()) - 1;
      b.Grid(cols, rows, [&](int i, int j) {
        // Faces whose u or v points along a negative axis walk the lines mirrored; the texture
        // coordinates below use the unmirrored value, so they rise along u and v on each face.
        float cu = lu[static_cast<size_t>(i)] * Sign(f.u[f.uAxis]);
        float cv = lv[static_cast<size_t>(j)] * Sign(f.v[f.vAxis]);
        Vector3 onBox;
        onBox[f.nAxis] = h[f.nAxis] * f.normal[f.nAxis];
        onBox[f.uAxis] = cu;
        onBox[f.vAxis] = cv;
        Vector3 inner;
        // The nearest point on a core box that is smaller by the radius on each side. Going out
        // from it by the radius gives flat faces, round edges and round corners with one formula.
        // On the face's own axis the two points differ by the radius, so the vector to normalise
        // is never zero.
        for (int a = 0; a < 3; ++a) inner[a] = Mathf::Clamp(onBox[a], -(h[a] - radius), h[a] - radius);
        Vector3 n = Vector3(onBox - inner).normalized();
        // Along the unrounded face, so a texture keeps its proportions over the flat part.
        Vector2 uv((lu[static_cast<size_t>(i)] + h[f.uAxis]) / (2.0f * h[f.uAxis]),
                   (lv[static_cast<size_t>(j)] + h[f.vAxis]) / (2.0f * h[f.vAxis]));
        return Vertex{inner + n * radius, n, uv};
      });
    }
    return b.Build("RoundedBox");
  });
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  radius = Positive(radius, "Cylinder", "radius");
  height = Positive(height, "Cylinder", "height");
  segments = AtLeast(segments, 3, "Cylinder", "segments");
  float hh = height * 0.5f;
  return Cached(KeyOf(Shape::Cylinder, radius, height, segments), [=] {
    Builder b;
    // The last column repeats the position of the first with u = 1; if the two were shared, the
    // texture would run backwards across the final cell.
    b.Grid(segments, 1, [&](int i, int j) {
      float u = static_cast<float>(i) / static_cast<float>(segments);
      float phi = 2.0f * Mathf::PI * u;
      Vector3 n(std::cos(phi), 0.0f, std::sin(phi));
      return Vertex{n * radius + Vector3(0.0f, j ? hh : -hh, 0.0f), n, Vector2(u, static_cast<float>(j))};
    });
    // The caps bring their own rim vertices, so the edge between side and cap stays hard.
    b.Disc(Vector3(0.0f, hh, 0.0f), Vector3::up, radius, segments);
    b.Disc(Vector3(0.0f, -hh, 0.0f), Vector3::down, radius, segments);
    return b.Build("Cylinder");
  });
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
  radius = Positive(radius, "Cone", "radius");
  height = Positive(height, "Cone", "height");
  segments = AtLeast(segments, 3, "Cone", "segments");
  float hh = height * 0.5f;
  return Cached(KeyOf(Shape::Cone, radius, height, segments), [=] {
    auto sideNormal = [&](float phi) {
      // The normal is perpendicular to the slope: for radius 3 and height 4 it points 0.8 outwards
      // and 0.6 up.
      return Vector3(std::cos(phi) * height, radius, std::sin(phi) * height).normalized();
    };
    Builder b;
    // One apex vertex per wedge, so each wedge's apex normal points between its two base normals.
    for (int i = 0; i < segments; ++i) {
      float u0 = static_cast<float>(i) / static_cast<float>(segments);
      float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
      float p0 = 2.0f * Mathf::PI * u0, p1 = 2.0f * Mathf::PI * u1;
      uint32_t a = b.Add({Vector3(0.0f, hh, 0.0f), sideNormal((p0 + p1) * 0.5f), Vector2((u0 + u1) * 0.5f, 1.0f)});
      uint32_t c0 =
          b.Add({Vector3(std::cos(p0) * radius, -hh, std::sin(p0) * radius), sideNormal(p0), Vector2(u0, 0.0f)});
      uint32_t c1 =
          b.Add({Vector3(std::cos(p1) * radius, -hh, std::sin(p1) * radius), sideNormal(p1), Vector2(u1, 0.0f)});
      b.Tri(a, c0, c1);
    }
    b.Disc(Vector3(0.0f, -hh, 0.0f), Vector3::down, radius, segments);
    return b.Build("Cone");
  });
}

std::shared_ptr<Mesh> Sphere(float radius, int longitudeSegments, int latitudeSegments) {
  radius = Positive(radius, "Sphere", "radius");
  longitudeSegments = AtLeast(longitudeSegments, 3, "Sphere", "longitude segments");
  latitudeSegments = AtLeast(latitudeSegments, 2, "Sphere", "latitude segments");
  return Cached(KeyOf(Shape::Sphere, radius, longitudeSegments, latitudeSegments), [=] {
    Builder b;
    // theta goes from the bottom pole (0) to the top pole (180 degrees). The rows at the poles
    // shrink to a point, so one triangle of each cell there has no area and is dropped by Tri.
    b.Grid(longitudeSegments, latitudeSegments, [&](int i, int j) {
      float u = static_cast<float>(i) / static_cast<float>(longitudeSegments);
      float v = static_cast<float>(j) / static_cast<float>(latitudeSegments);
      float phi = 2.0f * Mathf::PI * u, theta = Mathf::PI * v;
      Vector3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
      return Vertex{n * radius, n, Vector2(u, v)};
    });
    return b.Build("Sphere");
  });
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
  radius = Positive(radius, "Capsule", "radius");
  height = Positive(height, "Capsule", "height");
  segments = AtLeast(segments, 3, "Capsule", "segments");
  rings = AtLeast(rings, 1, "Capsule", "rings");
  // Two half spheres need at least the diameter. After this, offset is not negative, and at
  // exactly the diameter the straight part vanishes and a sphere remains.
  if (height < 2.0f * radius) {
    Log::Warning("Capsule: height " + std::to_string(height) + " is less than its diameter; using " +
                 std::to_string(2.0f * radius) + ".");
    height = 2.0f * radius;
  }
  float offset = height * 0.5f - radius;
  return Cached(KeyOf(Shape::Capsule, radius, height, segments, rings), [=] {
    Builder b;
    // Rows 0..rings are the lower hemisphere, rows rings+1..2·rings+1 the upper one; the two equator
    // rows bound the straight part.
    b.Grid(segments, 2 * rings + 1, [&](int i, int j) {
      float u = static_cast<float>(i) / static_cast<float>(segments);
      bool upper = j > rings;
      // The equator appears twice, once for each half: with rings = 2, rows 0 to 2 stand at 0, 45
      // and 90 degrees and rows 3 to 5 at 90, 135 and 180.
      float theta = upper ? Mathf::PI * 0.5f * (1.0f + static_cast<float>(j - rings - 1) / static_cast<float>(rings))
                          : Mathf::PI * 0.5f * static_cast<float>(j) / static_cast<float>(rings);
      float phi = 2.0f * Mathf::PI * u;
      Vector3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
      Vector3 p = n * radius + Vector3(0.0f, upper ? offset : -offset, 0.0f);
      // v follows the height and not the angle, so the texture runs evenly along the straight
      // part.
      return Vertex{p, n, Vector2(u, (p.y + height * 0.5f) / height)};
    });
    return b.Build("Capsule");
  });
}

std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  majorRadius = Positive(majorRadius, "Torus", "major radius");
  minorRadius = Positive(minorRadius, "Torus", "minor radius");
  majorSegments = AtLeast(majorSegments, 3, "Torus", "major segments");
  minorSegments = AtLeast(minorSegments, 3, "Torus", "minor segments");
  return Cached(KeyOf(Shape::Torus, majorRadius, minorRadius, majorSegments, minorSegments), [=] {
    Builder b;
    b.Grid(majorSegments, minorSegments, [&](int i, int j) {
      float u = static_cast<float>(i) / static_cast<float>(majorSegments);
      float v = static_cast<float>(j) / static_cast<float>(minorSegments);
      float phi = 2.0f * Mathf::PI * u, psi = 2.0f * Mathf::PI * v;
      // The middle of the tube at angle phi; psi then turns around it, starting on the outer side.
      // Both directions repeat their first line at the end for the texture seam.
      Vector3 centre(std::cos(phi) * majorRadius, 0.0f, std::sin(phi) * majorRadius);
      Vector3 n(std::cos(psi) * std::cos(phi), std::sin(psi), std::cos(psi) * std::sin(phi));
      return Vertex{centre + n * minorRadius, n, Vector2(u, v)};
    });
    return b.Build("Torus");
  });
}

std::shared_ptr<Mesh> Plane(const Vector2& size, int xSegments, int zSegments) {
  // The second component of size is the extent along z.
  float w = Positive(size.x, "Plane", "width"), d = Positive(size.y, "Plane", "depth");
  xSegments = AtLeast(xSegments, 1, "Plane", "x segments");
  zSegments = AtLeast(zSegments, 1, "Plane", "z segments");
  return Cached(KeyOf(Shape::Plane, w, d, xSegments, zSegments), [=] {
    Builder b;
    b.Grid(xSegments, zSegments, [&](int i, int j) {
      float u = static_cast<float>(i) / static_cast<float>(xSegments);
      float v = static_cast<float>(j) / static_cast<float>(zSegments);
      return Vertex{Vector3((u - 0.5f) * w, 0.0f, (v - 0.5f) * d), Vector3::up, Vector2(u, v)};
    });
    return b.Build("Plane");
  });
}

std::shared_ptr<Mesh> Quad(const Vector2& size) {
  float w = Positive(size.x, "Quad", "width"), h = Positive(size.y, "Quad", "height");
  return Cached(KeyOf(Shape::Quad, w, h), [=] {
    Builder b;
    b.Grid(1, 1, [&](int i, int j) {
      float u = static_cast<float>(i), v = static_cast<float>(j);
      // The normal alone makes the quad face -z, since Tri orders the corners to match it.
      return Vertex{Vector3((u - 0.5f) * w, (v - 0.5f) * h, 0.0f), Vector3::back, Vector2(u, v)};
    });
    return b.Build("Quad");
  });
}

namespace {

// Positive when b lies counter-clockwise from a, zero when the two are parallel.
float Cross2(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a corner whose triangle
// another point touches is not cut off as an ear.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
  return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f && Cross2(a - c, p - c) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon; returns index triples into poly.
std::vector<std::array<int, 3>> Triangulate(const std::vector<Vector2>& poly) {
  std::vector<int> left(poly.size());
  for (size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<int>(i);
  std::vector<std::array<int, 3>> out;
  // Each round removes exactly one corner, so the loop ends and n points give n - 2 triangles. At
  // least three points are needed, since the last three are read without a check.
  while (left.size() > 3) {
    size_t n = left.size();
    bool clipped = false;
    for (size_t k = 0; k < n && !clipped; ++k) {
      int ip = left[(k + n - 1) % n], ic = left[k], in = left[(k + 1) % n];
      const Vector2 &a = poly[static_cast<size_t>(ip)], &b = poly[static_cast<size_t>(ic)],
                    &c = poly[static_cast<size_t>(in)];
      // Only a corner that turns left can be an ear; it is cut when no other remaining corner lies
      // in its triangle.
      if (Cross2(b - a, c - b) <= 0.0f) continue;  // reflex or flat corner
      bool empty = true;
      for (int o : left) {
        if (o == ip || o == ic || o == in) continue;
        if (InTriangle(poly[static_cast<size_t>(o)], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.push_back({ip, ic, in});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
    }
    if (!clipped) {
      // Rounding left no clean ear (nearly collinear points): cut the first corner to finish.
      out.push_back({left[n - 1], left[0], left[1]});
      left.erase(left.begin());
    }
  }
  out.push_back({left[0], left[1], left[2]});
  return out;
}

}  // namespace

std::shared_ptr<Mesh> Extrusion(const std::vector<Vector2>& outline, float depth) {
  depth = Positive(depth, "Extrusion", "depth");
  std::vector<Vector2> poly;
  // Repeated neighbours are dropped here, and copies of the first point at the end just below,
  // because an edge without length has no side normal.
  for (const Vector2& p : outline)
    if (poly.empty() || Vector2::Distance(poly.back(), p) > 1e-6f) poly.push_back(p);
  while (poly.size() > 1 && Vector2::Distance(poly.front(), poly.back()) <= 1e-6f) poly.pop_back();
  float area = 0.0f;
  // Shoelace sum: positive for a counter-clockwise outline and negative for a clockwise one. The
  // square (0, 0), (1, 0), (1, 1), (0, 1) adds up to 2, which is halved to an area of 1.
  for (size_t i = 0; i < poly.size(); ++i) area += Cross2(poly[i], poly[(i + 1) % poly.size()]);
  area *= 0.5f;
  if (poly.size() < 3 || std::fabs(area) < 1e-8f) {
    Log::Error("Extrusion: the outline needs at least three distinct points enclosing an area; mesh left empty.");
    return std::make_shared<Mesh>("Extrusion");
  }
  // Both Triangulate and the outward side normals rely on counter-clockwise order.
  if (area < 0.0f) std::reverse(poly.begin(), poly.end());

  Key key{Shape::Extrusion, {Word(depth)}};
  // The key holds the cleaned outline, so extra repeated points do not create a second mesh, while
  // the same outline begun at another point does.
  for (const Vector2& p : poly) key.words.insert(key.words.end(), {Word(p.x), Word(p.y)});
  return Cached(std::move(key), [=] {
    Vector2 mn = poly[0], mx = poly[0];
    for (const Vector2& p : poly) {
      mn = glm::min(glm::vec2(mn), glm::vec2(p));
      mx = glm::max(glm::vec2(mx), glm::vec2(p));
    }
    Vector2 extent = mx - mn;
    auto planarUv = [&](const Vector2& p) {
      // Stretches the texture over the outline's bounding box; the lower limit keeps the division
      // defined for a very thin outline.
      return Vector2((p.x - mn.x) / std::max(extent.x, 1e-6f), (p.y - mn.y) / std::max(extent.y, 1e-6f));
    };

    float hz = depth * 0.5f;
    Builder b;
    auto tris = Triangulate(poly);
    // Both caps use the same triangle list, and Tri reverses it for the one facing -z.
    for (float side : {-1.0f, 1.0f}) {
      Vector3 n(0.0f, 0.0f, side);
      auto first = static_cast<uint32_t>(b.vertices().size());
      for (const Vector2& p : poly) b.Add({Vector3(p.x, p.y, side * hz), n, planarUv(p)});
      for (const auto& t : tris)
        b.Tri(first + static_cast<uint32_t>(t[0]), first + static_cast<uint32_t>(t[1]),
              first + static_cast<uint32_t>(t[2]));
    }

    float perimeter = 0.0f;
    for (size_t i = 0; i < poly.size(); ++i) perimeter += Vector2::Distance(poly[i], poly[(i + 1) % poly.size()]);
    float run = 0.0f;
    for (size_t i = 0; i < poly.size(); ++i) {
      const Vector2& p = poly[i];
      const Vector2& q = poly[(i + 1) % poly.size()];
      Vector2 d = q - p;
      float len = d.magnitude();
      // Counter-clockwise outline: the outside lies to the right of each edge.
      Vector3 n = Vector3(d.y, -d.x, 0.0f).normalized();
      // u advances by distance along the outline, so a long edge gets a wider share of the
      // texture: on a 3 by 1 rectangle the shares are 3/8 and 1/8.
      float u0 = run / perimeter, u1 = (run + len) / perimeter;
      run += len;
      // Each edge adds four vertices of its own, so neighbouring sides keep separate normals and
      // the corners look sharp.
      uint32_t a = b.Add({Vector3(p.x, p.y, -hz), n, Vector2(u0, 0.0f)});
      uint32_t c = b.Add({Vector3(q.x, q.y, -hz), n, Vector2(u1, 0.0f)});
      uint32_t e = b.Add({Vector3(q.x, q.y, hz), n, Vector2(u1, 1.0f)});
      uint32_t f = b.Add({Vector3(p.x, p.y, hz), n, Vector2(u0, 1.0f)});
      b.Quad(a, c, e, f);
    }
    return b.Build("Extrusion");
  });
}

std::shared_ptr<Mesh> Colored(const std::shared_ptr<Mesh>& mesh, const Color& color) {
  if (!mesh) return mesh;
  // Works on a copy, because the source may be a cached mesh used by others. The captured pointer
  // keeps the source alive for as long as the recipe exists.
  MeshBuilder make = [mesh, color] {
    auto painted = std::make_shared<Mesh>(*mesh);
    painted->SetColors(std::vector<Color>(static_cast<size_t>(painted->vertexCount()), color));
    return painted;
  };
  // Not cached: each call returns a new mesh, even for the same source and colour.
  std::shared_ptr<Mesh> painted = make();
  painted->SetBuilder(std::move(make));
  return painted;
}

}  // namespace engine::Primitives
