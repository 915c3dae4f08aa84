/*
 * Checks the generated primitive meshes for sound geometry and for the way they are shared,
 * released and coloured. A table of shapes feeds PrimitiveTest, which builds each mesh once per
 * test and examines its streams, bounds, winding and closure, then drops the streams and compares
 * what comes back. The separate tests cover extrusion caps, rounded box texture coordinates,
 * clamping of bad inputs and the rule that equal parameters return the same mesh object. Since
 * meshes are shared, painting has to work on a copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "RenderTestSupport.h"
#include "engine/render/Primitives.h"

using namespace engine;
using testsupport::LogCapture;

namespace {

// One row of the table. closed and convex default to true, so only the torus, the flat sheets and
// the star have to say otherwise.
struct PrimitiveCase {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vector3 size;        // expected bounds size
  bool closed = true;  // a watertight solid
  bool convex = true;  // every normal points away from the origin
};

void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

// A five-pointed star, counter-clockwise, with a point each 36° and radii alternating between 1
// and 0.4. Its notches make the outline concave. Its x runs from cos 144° = -0.809 to 1 and its y
// between plus and minus sin 72°, which gives the 1.80902 by 1.902113 expected in the table.
std::vector<Vector2> Star() {
  std::vector<Vector2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = Mathf::PI * 2.0f * static_cast<float>(i) / 10.0f;
    float r = i % 2 ? 0.4f : 1.0f;
    pts.emplace_back(std::cos(a) * r, std::sin(a) * r);
  }
  return pts;
}

const std::vector<PrimitiveCase>& Cases() {
  static const std::vector<PrimitiveCase> cases = {
      {"Box", [] { return Primitives::Box(Vector3(1, 2, 3)); }, Vector3(1, 2, 3)},
      {"RoundedBox", [] { return Primitives::RoundedBox(Vector3(2, 1, 3), 0.25f, 3); }, Vector3(2, 1, 3)},
      {"RoundedBoxFullRadius", [] { return Primitives::RoundedBox(Vector3(1, 1, 1), 0.5f, 2); }, Vector3(1, 1, 1)},
      {"Cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f, 16); }, Vector3(1, 2, 1)},
      {"Cone", [] { return Primitives::Cone(1.0f, 3.0f, 12); }, Vector3(2, 3, 2)},
      {"Sphere", [] { return Primitives::Sphere(0.75f, 20, 12); }, Vector3(1.5f, 1.5f, 1.5f)},
      {"Capsule", [] { return Primitives::Capsule(0.5f, 3.0f, 16, 6); }, Vector3(1, 3, 1)},
      {"Torus", [] { return Primitives::Torus(1.0f, 0.25f, 24, 12); }, Vector3(2.5f, 0.5f, 2.5f), true, false},
      {"Plane", [] { return Primitives::Plane(Vector2(4, 2), 4, 2); }, Vector3(4, 0, 2), false, false},
      {"Quad", [] { return Primitives::Quad(Vector2(2, 1)); }, Vector3(2, 1, 0), false, false},
      {"ExtrudedSquare",
       [] {
         // The star runs the other way round, so the two extrusions together show that either
         // winding of the outline gives outward faces.
         return Primitives::Extrusion({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, 0.5f);
       },  // clockwise outline
       Vector3(2, 2, 0.5f)},
      {"ExtrudedStar", [] { return Primitives::Extrusion(Star(), 1.0f); }, Vector3(1.80902f, 1.902113f, 1.0f), true,
       false},
  };
  return cases;
}

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already be
  // used in this initialiser.
  std::shared_ptr<Mesh> mesh = GetParam().make();
};

TEST_P(PrimitiveTest, StreamsAndIndicesAreConsistent) {
  ASSERT_GT(mesh->vertexCount(), 0);
  EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
  EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
  ASSERT_FALSE(mesh->triangles().empty());
  EXPECT_EQ(mesh->triangles().size() % 3, 0u);
  EXPECT_EQ(mesh->subMeshCount(), 1);
  // Fails at once on an index out of range, as the triangle tests use these indices to read the
  // streams directly.
  for (uint32_t i : mesh->triangles()) ASSERT_LT(i, static_cast<uint32_t>(mesh->vertexCount()));
  for (const Vector3& n : mesh->normals()) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f);
  for (const Vector2& uv : mesh->uv()) {
    // The small margin allows for rounding at the edges of the texture.
    ASSERT_GE(uv.x, -1e-5f);
    ASSERT_LE(uv.x, 1.0f + 1e-5f);
    ASSERT_GE(uv.y, -1e-5f);
    ASSERT_LE(uv.y, 1.0f + 1e-5f);
  }
}

TEST_P(PrimitiveTest, BoundsHaveTheRequestedSizeAroundTheOrigin) {
  const Bounds& b = mesh->bounds();
  const Vector3& want = GetParam().size;
  for (int a = 0; a < 3; ++a) {
    // The tolerance covers the rounded star extents in the table as well as float error.
    EXPECT_NEAR(b.size()[a], want[a], 1e-3f) << "axis " << a;
    // The star's points are not symmetric about x; everything else is centred.
    if (GetParam().name != "ExtrudedStar") {
      EXPECT_NEAR(b.center[a], 0.0f, 1e-4f) << "axis " << a;
    }
  }
}

TEST_P(PrimitiveTest, EveryTriangleFacesItsVertexNormals) {
  const auto& v = mesh->vertices();
  const auto& n = mesh->normals();
  const auto& t = mesh->triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    // The cross product of two sides gives the direction the triangle faces by its winding, and
    // its length is zero when the corners lie in a line. That is checked first, because a zero
    // vector has no direction to normalise.
    Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    ASSERT_GT(face.magnitude(), 0.0f) << "degenerate triangle " << i / 3;
    for (int k = 0; k < 3; ++k)
      ASSERT_GT(Vector3::Dot(face.normalized(), n[t[i + static_cast<size_t>(k)]]), 0.0f) << "triangle " << i / 3;
  }
  // Left out for shapes where it cannot hold: normals on the inner side of the torus point towards
  // the origin, and on a flat sheet through the origin they are perpendicular to the position.
  if (!GetParam().convex) return;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].sqrMagnitude() > 1e-8f) {
      ASSERT_GT(Vector3::Dot(v[i], n[i]), 0.0f) << "vertex " << i << " normal points inwards";
    }
}

// Welding vertices by position, no directed edge is used twice (no duplicated or flipped faces), and
// on a closed surface every edge's reverse is used too (no holes at seams).
TEST_P(PrimitiveTest, SurfaceIsConsistentlyWoundAndClosedShapesAreWatertight) {
  const auto& v = mesh->vertices();
  // Vertices along a seam or hard edge repeat a position with other normals or texture
  // coordinates. Rounding to a grid of 0.0001 gives them one key, so 0.25 becomes 2500 on each
  // copy.
  std::map<std::tuple<long, long, long>, int> weld;
  std::vector<int> id(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    auto key = std::make_tuple(std::lround(v[i].x * 1e4f), std::lround(v[i].y * 1e4f), std::lround(v[i].z * 1e4f));
    // emplace keeps an existing entry, so a repeated position gets the id of its first vertex, and
    // a new one gets the next number, counted from the size before the insertion.
    id[i] = weld.emplace(key, static_cast<int>(weld.size())).first->second;
  }
  std::map<std::pair<int, int>, int> edges;
  const auto& t = mesh->triangles();
  for (size_t i = 0; i < t.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      // The modulo closes the triangle: its directed edges are 0 to 1, 1 to 2 and 2 to 0.
      int a = id[t[i + static_cast<size_t>(k)]], b = id[t[i + static_cast<size_t>((k + 1) % 3)]];
      // An edge whose ends were welded into one has no length and no neighbour to match.
      if (a != b) ++edges[{a, b}];
    }
  size_t open = 0;
  for (const auto& [edge, count] : edges) {
    ASSERT_EQ(count, 1) << "edge used twice in one direction";
    // Two neighbouring triangles with the same winding run along their common edge in opposite
    // directions, so a missing reverse marks a border or a hole.
    if (!edges.count({edge.second, edge.first})) ++open;
  }
  if (GetParam().closed) {
    EXPECT_EQ(open, 0u) << "holes in a closed shape";
  } else {
    // An open sheet must have a border; with none it would have been built with two sides or
    // folded shut.
    EXPECT_GT(open, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Once on the GPU a shared mesh may let its streams go; any later read must see them as they were.
TEST_P(PrimitiveTest, ReleasedStreamsAreMadeAgainAsTheyWere) {
  // A full copy, not a reference, so that it keeps its own streams when the mesh lets go of them.
  const Mesh before = *mesh;
  mesh->ReleaseStreams();
  EXPECT_FALSE(mesh->hasStreams());
  // This read brings the streams back, so hasStreams has to be checked before it.
  EXPECT_EQ(mesh->vertices(), before.vertices());
  EXPECT_EQ(mesh->normals(), before.normals());
  EXPECT_EQ(mesh->uv(), before.uv());
  EXPECT_EQ(mesh->triangles(), before.triangles());
  // Making the streams again is not an edit, so the version must not move.
  EXPECT_EQ(mesh->version(), before.version());

  auto painted = Primitives::Colored(mesh, Color::blue);
  painted->ReleaseStreams();
  EXPECT_FALSE(painted->hasStreams()) << "a painted copy is made again too";
  // The colours must come back too, although they were painted on and are not part of the
  // primitive's own parameters.
  EXPECT_EQ(painted->colors(), std::vector<Color>(before.vertices().size(), Color::blue));
  EXPECT_EQ(painted->vertices(), before.vertices());
}

TEST(PrimitivesTest, ExtrusionCapsCoverTheOutlineExactly) {
  auto mesh = Primitives::Extrusion(Star(), 1.0f);
  // The front cap is the triangles whose vertices all face -z; their area is the star's area.
  const auto& v = mesh->vertices();
  const auto& n = mesh->normals();
  const auto& t = mesh->triangles();
  float area = 0.0f;
  // Half the length of the cross product is a triangle's area. Overlapping triangles, or ones that
  // bridge a notch, would make the sum too large.
  for (size_t i = 0; i < t.size(); i += 3)
    if (n[t[i]].z < -0.99f) area += Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).magnitude() * 0.5f;
  auto star = Star();
  float expected = 0.0f;
  for (size_t i = 0; i < star.size(); ++i) {
    const Vector2& p = star[i];
    const Vector2& q = star[(i + 1) % star.size()];
    // The shoelace formula, positive because the outline runs counter-clockwise. The modulo joins
    // the last point to the first. For this star the result is 10 · ½ · 1 · 0.4 · sin 36°, about
    // 1.1756.
    expected += (p.x * q.y - q.x * p.y) * 0.5f;
  }
  EXPECT_NEAR(area, expected, 1e-4f);
}

// A texture on a rounded box keeps its proportions: u and v follow the position along the face, so
// the flat middle of a face gets the part of the texture that its width takes of the box's.
TEST(PrimitivesTest, RoundedBoxTexturesFollowThePositionOnTheFace) {
  // The box is 2 wide and 1 high, so a vertex at x = 0.5 must lie 0.25 from the middle of the
  // texture in u, and one at y = 0.25 the same distance in v.
  auto box = Primitives::RoundedBox(Vector3(2, 1, 1), 0.25f, 2);
  const auto& positions = box->vertices();
  const auto& normals = box->normals();
  const auto& uvs = box->uv();
  int front = 0;
  for (size_t i = 0; i < positions.size(); ++i) {
    if (normals[i].z < 0.999f) continue;  // the flat front face only
    ++front;
    // Faces run their u and v in whichever direction reads right from outside.
    EXPECT_NEAR(std::fabs(uvs[i].x - 0.5f), std::fabs(positions[i].x) / 2.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(uvs[i].y - 0.5f), std::fabs(positions[i].y) / 1.0f, 1e-4f);
  }
  // Without this the test would pass even if the normal filter had skipped all vertices.
  EXPECT_GT(front, 0);
}

TEST(PrimitivesTest, BadInputsAreLoggedAndClamped) {
  LogCapture log;
  // One segment cannot enclose a volume, so the count is raised and one line is logged. The line
  // counts below are running totals, one more for each bad call.
  auto cylinder = Primitives::Cylinder(0.5f, 1.0f, 1);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_GT(cylinder->triangles().size(), 0u) << "clamped to the fewest usable segments";

  auto box = Primitives::RoundedBox(Vector3(1, 1, 1), 3.0f, 2);
  EXPECT_EQ(log.lines.size(), 2u);
  // The radius of 3 is cut down to fit, and the box keeps its requested size instead of growing
  // with the radius.
  EXPECT_NEAR(box->bounds().size().x, 1.0f, 1e-4f);

  // Three points in a line enclose no area. The result is an empty mesh, not a null pointer.
  auto flat = Primitives::Extrusion({{0, 0}, {1, 0}, {2, 0}}, 1.0f);
  EXPECT_EQ(flat->vertexCount(), 0);
  EXPECT_EQ(log.lines.size(), 3u);

  auto negative = Primitives::Box(Vector3(-1, 1, 1));
  EXPECT_GT(negative->vertexCount(), 0);
  EXPECT_EQ(log.lines.size(), 4u);
}

TEST(PrimitivesTest, ColoredPaintsEveryVertex) {
  auto m = Primitives::Colored(Primitives::Sphere(), Color::red);
  ASSERT_EQ(m->colors().size(), m->vertices().size());
  for (const Color& c : m->colors()) ASSERT_EQ(c, Color::red);
  // Asks for the default sphere again, the same shared mesh that was handed to Colored above.
  EXPECT_TRUE(Primitives::Sphere()->colors().empty()) << "the shared sphere was painted";
}

// The same parameters give the very same mesh; any parameter that differs gives another one.
TEST(PrimitivesTest, MeshesAreSharedByTheirFullParameterSet) {
  // Two ways to make a mesh whose parameters differ in just the respect that what names.
  struct Pair {
    const char* what;
    std::function<std::shared_ptr<Mesh>()> a, b;
  };
  // The plane pair swaps 2 and 1, so the order of the values has to count, and the cylinder and
  // cone pair has equal numbers, so the kind of shape has to count too.
  const Pair pairs[] = {
      {"box depth", [] { return Primitives::Box(Vector3(1, 2, 3)); },
       [] { return Primitives::Box(Vector3(1, 2, 3.5f)); }},
      {"rounded box radius", [] { return Primitives::RoundedBox(Vector3(1, 1, 1), 0.2f, 2); },
       [] { return Primitives::RoundedBox(Vector3(1, 1, 1), 0.25f, 2); }},
      {"rounded box segments", [] { return Primitives::RoundedBox(Vector3(1, 1, 1), 0.2f, 2); },
       [] { return Primitives::RoundedBox(Vector3(1, 1, 1), 0.2f, 3); }},
      {"cylinder against cone", [] { return Primitives::Cylinder(0.5f, 1.0f, 12); },
       [] { return Primitives::Cone(0.5f, 1.0f, 12); }},
      {"sphere latitude", [] { return Primitives::Sphere(0.5f, 12, 8); },
       [] { return Primitives::Sphere(0.5f, 12, 6); }},
      {"capsule rings", [] { return Primitives::Capsule(0.5f, 2.0f, 12, 4); },
       [] { return Primitives::Capsule(0.5f, 2.0f, 12, 3); }},
      {"torus tube", [] { return Primitives::Torus(1.0f, 0.2f, 12, 6); },
       [] { return Primitives::Torus(1.0f, 0.3f, 12, 6); }},
      {"plane segments", [] { return Primitives::Plane(Vector2(2, 2), 2, 1); },
       [] { return Primitives::Plane(Vector2(2, 2), 1, 2); }},
      {"extrusion outline", [] { return Primitives::Extrusion(Star(), 1.0f); },
       [] {
         return Primitives::Extrusion({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, 1.0f);
       }},
  };
  for (const Pair& p : pairs) {
    // Comparing shared pointers compares addresses, not contents. Both results live until the end
    // of the expression, so an address cannot be reused between the two calls.
    EXPECT_EQ(p.a(), p.a()) << p.what;
    EXPECT_EQ(p.b(), p.b()) << p.what;
    EXPECT_NE(p.a(), p.b()) << p.what;
  }
}

TEST(PrimitivesTest, BadInputsAreLoggedOnEveryCallAndClampedAlike) {
  LogCapture log;
  auto first = Primitives::Sphere(0.5f, 2, 4);
  auto again = Primitives::Sphere(0.5f, 2, 4);
  // Two lines for two calls: finding the mesh already made must not swallow the message.
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(first, again);
  // Holds only if the segment count is raised to 3 before the shared mesh is looked up.
  EXPECT_EQ(first, Primitives::Sphere(0.5f, 3, 4)) << "clamped to the same mesh as asked for outright";

  auto flat = Primitives::Extrusion({{0, 0}, {1, 0}, {2, 0}}, 1.0f);
  auto flatAgain = Primitives::Extrusion({{0, 0}, {1, 0}, {2, 0}}, 1.0f);
  // Two more lines from the two extrusions. The sphere asked for with 3 segments added none, since
  // its inputs were valid.
  EXPECT_EQ(log.lines.size(), 4u);
  EXPECT_NE(flat, flatAgain) << "an empty mesh is nobody's to share";
}

}  // namespace
