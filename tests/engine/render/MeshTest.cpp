/*
 * Exercises mesh storage and the skinned renderer that bakes blend shapes from it. Nearly all
 * cases start from one small quad, change a stream, the triangles or a shape, and then check that
 * the other data still fits and that the version rose only when something changed. Meshes with a
 * builder may drop their streams and make them again on the next read, but once edited they must
 * keep them. The skinned tests set weights, bake into a separate mesh and compare the vertices
 * with hand-computed positions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "RenderTestSupport.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::LogCapture;
using testsupport::Near;

namespace {

// A unit quad in the xy plane facing -z, clockwise seen from -z.
Mesh QuadMesh() {
  Mesh m("quad");
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  m.SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

TEST(MeshTest, BoundsFollowTheVertices) {
  Mesh m = QuadMesh();
  EXPECT_TRUE(Near(m.bounds().center, Vector3(0.5f, 0.5f, 0.0f)));
  EXPECT_TRUE(Near(m.bounds().size(), Vector3(1.0f, 1.0f, 0.0f)));
  // One new vertex set stretches all three axes: x from -2 to 1, y from 0 to 4, z from 0 to 6. The
  // extremes come from different vertices, so bounds taken from a single corner would fail.
  m.SetVertices({{-2, 0, 0}, {0, 4, 0}, {1, 1, 0}, {1, 0, 6}});
  EXPECT_TRUE(Near(m.bounds().min(), Vector3(-2, 0, 0)));
  EXPECT_TRUE(Near(m.bounds().max(), Vector3(1, 4, 6)));
}

TEST(MeshTest, BadStreamsAndIndicesAreRefusedWithALogLine) {
  LogCapture log;
  Mesh m = QuadMesh();
  uint64_t v = m.version();
  // Each call below is refused as a whole with one log line. A partly applied one would leave
  // indices pointing past the vertices or streams of unequal length, so the old data and the
  // version must stay as they were.
  m.SetTriangles({0, 1, 4});              // out of range
  m.SetTriangles({0, 1});                 // not whole triangles
  m.SetVertices({{0, 0, 0}, {1, 0, 0}});  // fewer than referenced
  m.SetNormals({{0, 0, 1}});              // wrong length
  m.SetUVs({{0, 0}, {1, 1}});
  m.SetTriangles({0, 1, 2}, 3);  // no such submesh
  EXPECT_EQ(log.lines.size(), 6u);
  EXPECT_EQ(m.version(), v) << "nothing changed";
  EXPECT_EQ(m.vertexCount(), 4);
  EXPECT_EQ(m.triangles().size(), 6u);
  EXPECT_TRUE(m.normals().empty());
}

TEST(MeshTest, EveryChangeRaisesTheVersion) {
  Mesh m = QuadMesh();
  uint64_t v = m.version();
  m.SetColors(std::vector<Color>(4, Color::red));
  EXPECT_GT(m.version(), v);
  v = m.version();
  m.RecalculateNormals();
  EXPECT_GT(m.version(), v);
  v = m.version();
  // Clearing counts as a change too, and it removes the submeshes along with the vertices.
  m.Clear();
  EXPECT_GT(m.version(), v);
  EXPECT_EQ(m.vertexCount(), 0);
  EXPECT_EQ(m.subMeshCount(), 0);
}

TEST(MeshTest, ChangingTheVertexCountKeepsTheStreamsAligned) {
  Mesh m = QuadMesh();
  m.RecalculateNormals();
  m.SetUVs(std::vector<Vector2>(4, Vector2(1, 1)));
  m.AddBlendShapeFrame("shape", 100.0f, std::vector<Vector3>(4, Vector3::up));
  // Growing from 4 to 6 vertices extends the normals and UVs to 6 entries, so that every vertex
  // index stays valid in each stream in use.
  m.SetVertices(std::vector<Vector3>(6, Vector3::one));
  EXPECT_EQ(m.normals().size(), 6u);
  EXPECT_EQ(m.uv().size(), 6u);
  EXPECT_TRUE(m.colors().empty()) << "a stream never set stays empty";
  EXPECT_EQ(m.uv()[3], Vector2(1, 1)) << "existing entries are kept";
  EXPECT_EQ(m.blendShapeCount(), 0) << "offsets for the old layout no longer apply";
}

TEST(MeshTest, SubmeshesShareOneIndexBuffer) {
  Mesh m = QuadMesh();
  // The added submesh starts out empty; its three indices then go behind the six of submesh 0 in
  // the shared buffer.
  m.SetSubMeshCount(2);
  m.SetTriangles({0, 2, 3}, 1);
  EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 2, 3}));

  // Shrinking submesh 0 moves submesh 1 forward.
  m.SetTriangles({0, 1, 2}, 0);
  EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{0, 2, 3}));
  // Submesh 0 went from 6 indices to 3, so submesh 1 now starts at 3. A start left at 6 would
  // point past the end of the 6 remaining indices.
  EXPECT_EQ(m.GetSubMesh(1).indexStart, 3u);
  EXPECT_TRUE(m.GetTriangles(5).empty());

  // Lowering the count also cuts the dropped submesh's indices out of the shared buffer.
  m.SetSubMeshCount(1);
  EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 1, 2}));
}

TEST(MeshTest, RecalculateNormalsFacesTheClockwiseSide) {
  Mesh m = QuadMesh();
  m.RecalculateNormals();
  ASSERT_EQ(m.normals().size(), 4u);
  for (const Vector3& n : m.normals()) EXPECT_TRUE(Near(n, Vector3::back));

  // A vertex shared by two perpendicular faces gets the normalised average.
  Mesh fold;
  fold.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}});
  fold.SetTriangles({0, 1, 2, 0, 3, 1});  // faces -z and -x
  fold.RecalculateNormals();
  float s = std::sqrt(0.5f);
  // Vertex 0 belongs to both faces: (0, 0, -1) plus (-1, 0, 0), normalised, is about (-0.71, 0,
  // -0.71). Vertex 2 belongs only to the first face and keeps that face's normal.
  EXPECT_TRUE(Near(fold.normals()[0], Vector3(-s, 0.0f, -s)));
  EXPECT_TRUE(Near(fold.normals()[2], Vector3::back));
}

TEST(MeshTest, BlendShapesAreFoundByName) {
  LogCapture log;
  Mesh m = QuadMesh();
  std::vector<Vector3> up(4, Vector3::up);
  m.AddBlendShapeFrame("mouth", 100.0f, up);
  m.AddBlendShapeFrame("blink", 100.0f, up);
  m.AddBlendShapeFrame("short", 100.0f, std::vector<Vector3>(3));
  m.AddBlendShapeFrame("mouth", 50.0f, up);  // weights must rise
  // The two refused frames are the one with 3 offsets for 4 vertices and the one at weight 50
  // after a frame at 100. Neither adds a shape, so the count stays at 2.
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(m.blendShapeCount(), 2);
  EXPECT_EQ(m.GetBlendShapeIndex("blink"), 1);
  EXPECT_EQ(m.GetBlendShapeIndex("nose"), -1);
  EXPECT_EQ(m.GetBlendShapeName(0), "mouth");
}

// A quad that knows how to make itself again, as the generated meshes do.
Mesh RebuildableQuad() {
  MeshBuilder make = [] {
    auto m = std::make_shared<Mesh>(QuadMesh());
    m->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    return m;
  };
  Mesh m = *make();
  // The builder is attached last, to a mesh that already has its streams. The mesh that the
  // builder returns has none of its own.
  m.SetBuilder(make);
  return m;
}

TEST(MeshTest, AMeshWithABuilderLetsItsStreamsGoAndReadsMakeThemAgain) {
  Mesh m = RebuildableQuad();
  // Held as a copy, because the streams it is later compared with are released in between.
  const std::vector<Vector2> uv = m.uv();
  const uint64_t version = m.version();
  m.ReleaseStreams();
  EXPECT_FALSE(m.hasStreams());
  EXPECT_EQ(m.vertexCount(), 4) << "counts, submeshes and bounds stay for the renderer";
  EXPECT_EQ(m.GetSubMesh(0).indexCount, 6u);
  EXPECT_TRUE(Near(m.bounds().size(), Vector3(1.0f, 1.0f, 0.0f)));

  // Copied while the streams are gone, so the copy holds only the builder and the kept counts. The
  // next line reads from m and brings back the streams of m alone.
  Mesh copy = m;
  EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_TRUE(m.hasStreams());
  EXPECT_EQ(m.uv(), uv);
  EXPECT_EQ(m.version(), version) << "made again, not changed: nothing to upload again";
  EXPECT_EQ(copy.vertices(), m.vertices()) << "a copy of a released mesh makes its own";

  Mesh plain = QuadMesh();
  // Releasing is a request, and without a builder it does nothing.
  plain.ReleaseStreams();
  EXPECT_TRUE(plain.hasStreams()) << "without a builder the streams are the only copy";
}

TEST(MeshTest, AChangedMeshKeepsItsStreamsFromThenOn) {
  const std::pair<const char*, std::function<void(Mesh&)>> changes[] = {
      {"colours", [](Mesh& m) { m.SetColors(std::vector<Color>(4, Color::red)); }},
      {"normals", [](Mesh& m) { m.RecalculateNormals(); }},
      {"submesh",
       [](Mesh& m) {
         m.SetTriangles({0, 2, 3}, 0);
       }},
      {"blend shape", [](Mesh& m) { m.AddBlendShapeFrame("up", 100.0f, std::vector<Vector3>(4, Vector3::up)); }},
  };
  for (const auto& [what, change] : changes) {
    Mesh m = RebuildableQuad();
    m.ReleaseStreams();
    // The edit arrives while the streams are released, so they must be rebuilt first; otherwise it
    // would work on empty data and the UVs would be lost.
    change(m);
    EXPECT_EQ(m.uv().size(), 4u) << what << ": the change applies to the streams made again";
    // This release must have no effect, since the builder would bring back the quad without the
    // edit.
    m.ReleaseStreams();
    EXPECT_TRUE(m.hasStreams()) << what;
  }
}

class SkinnedMeshTest : public testsupport::EngineTest {
 protected:
  // gtest makes a new fixture object for each test, so every test gets its own mesh and can change
  // it freely.
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(QuadMesh());
  SkinnedMeshRenderer* smr = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    mesh->RecalculateNormals();
    // Shape 0 opens the "mouth": the top edge rises by 2; shape 1 pushes everything along +x.
    mesh->AddBlendShapeFrame("mouth", 100.0f, {{0, 0, 0}, {0, 2, 0}, {0, 2, 0}, {0, 0, 0}});
    mesh->AddBlendShapeFrame("push", 100.0f, std::vector<Vector3>(4, Vector3(1, 0, 0)));
    smr = GameObject::Create("giant")->AddComponent<SkinnedMeshRenderer>();
    smr->SetSharedMesh(mesh);
  }
};

TEST_F(SkinnedMeshTest, BakeAppliesTheWeightsToAStaticPose) {
  // Half of the mouth's rise of 2 is 1, and the full push adds 1 to x. Vertex 1 therefore goes
  // from (0, 1, 0) to (1, 2, 0), while vertex 0, which the mouth does not move, goes to (1, 0, 0).
  smr->SetBlendShapeWeight(0, 50.0f);
  smr->SetBlendShapeWeight(1, 100.0f);
  Mesh baked;
  smr->BakeMesh(baked);
  ASSERT_EQ(baked.vertexCount(), 4);
  EXPECT_TRUE(Near(baked.vertices()[0], Vector3(1, 0, 0)));
  EXPECT_TRUE(Near(baked.vertices()[1], Vector3(1, 2, 0)));
  EXPECT_TRUE(Near(baked.vertices()[2], Vector3(2, 2, 0)));
  EXPECT_EQ(baked.triangles(), mesh->triangles());
  EXPECT_EQ(baked.normals().size(), 4u);
  EXPECT_EQ(baked.blendShapeCount(), 0);
  EXPECT_TRUE(Near(mesh->vertices()[1], Vector3(0, 1, 0)));  // the shared mesh is untouched

  smr->SetBlendShapeWeight(0, 0.0f);
  smr->SetBlendShapeWeight(1, 0.0f);
  // Baking again into the same mesh replaces the earlier result. Offsets must be added to the
  // shared mesh's vertices, not to the last bake, or the pose would drift.
  smr->BakeMesh(baked);
  EXPECT_EQ(baked.vertices(), mesh->vertices());
}

TEST_F(SkinnedMeshTest, WeightsAreClampedAndBadIndicesLogged) {
  LogCapture log;
  // A weight outside 0 to 100 is clamped without a log line, while an index with no shape is
  // logged.
  smr->SetBlendShapeWeight(0, 140.0f);
  EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(0), 100.0f);
  smr->SetBlendShapeWeight(0, -5.0f);
  EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(0), 0.0f);
  EXPECT_TRUE(log.lines.empty());
  smr->SetBlendShapeWeight(2, 10.0f);
  // Index 2 is one past the last shape and -1 lies before the first. The write and the read each
  // log one line, and the read still returns 0.
  EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(-1), 0.0f);
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SkinnedMeshTest, FramesBlendByWeight) {
  Mesh m = QuadMesh();
  // Two frames: at 50 the top edge is up by 1, at 100 by 4 (a non-linear opening).
  m.AddBlendShapeFrame("open", 50.0f, {{0, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 0}});
  m.AddBlendShapeFrame("open", 100.0f, {{0, 0, 0}, {0, 4, 0}, {0, 4, 0}, {0, 0, 0}});
  std::vector<Vector3> dv, dn;
  struct Case {
    float weight, rise;
  };
  // Below the first frame the offset grows from nothing, so 25 is half of 1. Between frames it is
  // interpolated: 75 is halfway from 1 to 4, which gives 2.5. Scaling only the last frame would
  // give 3 there.
  for (Case c : {Case{0, 0}, Case{25, 0.5f}, Case{50, 1}, Case{75, 2.5f}, Case{100, 4}}) {
    ASSERT_TRUE(m.GetBlendShapeDeltas(0, c.weight, dv, dn));
    EXPECT_NEAR(dv[1].y, c.rise, 1e-5f) << "weight " << c.weight;
  }
  // The mesh has one shape, so index 3 makes the call return false.
  EXPECT_FALSE(m.GetBlendShapeDeltas(3, 50.0f, dv, dn));
}

}  // namespace
