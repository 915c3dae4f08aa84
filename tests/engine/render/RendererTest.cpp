/*
 * Tests how render components turn transforms, meshes, points and layer masks into bounds, visible
 * outlinables and animator state. A parameterized suite poses one off-centre box and compares its
 * world bounds with worked numbers; the other tests build objects, set properties and read the
 * results back from the components. The animator test is the one that runs frames, because its
 * state time grows with updates. Results that pass through a transform are compared with Near,
 * since rotation and scaling leave rounding errors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::Near;

namespace {

// The first three vectors are the pose to apply, the last two the world bounds expected from it.
// The name becomes the test's suffix, so it must be unique and free of spaces and punctuation.
struct PoseCase {
  const char* name;
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
  Vector3 centre, size;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PoseCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class RendererBoundsTest : public testsupport::EngineTest, public ::testing::WithParamInterface<PoseCase> {};

// A 1 × 2 × 3 box whose centre sits at (0, 1, 0) in its own space.
std::shared_ptr<Mesh> OffsetBox() {
  auto box = std::make_shared<Mesh>(*Primitives::Box(Vector3(1, 2, 3)));  // shared: edit a copy
  std::vector<Vector3> v = box->vertices();
  // Raising y by 1 moves the box from -1..1 to 0..2. With the centre off the origin, a rotation or
  // scale has to move the centre as well as change the size.
  for (Vector3& p : v) p.y += 1.0f;
  box->SetVertices(v);
  return box;
}

TEST_P(RendererBoundsTest, WorldBoundsEncloseTheMeshUnderTheTransform) {
  const PoseCase& c = GetParam();
  GameObject* go = GameObject::Create("block");
  go->AddComponent<MeshFilter>()->SetSharedMesh(OffsetBox());
  auto* r = go->AddComponent<MeshRenderer>();
  // The pose is applied after the renderer is added, so the bounds must reflect the transform as
  // it is when they are read.
  go->transform().SetPosition(c.position);
  go->transform().SetEulerAngles(c.euler);
  go->transform().SetLocalScale(c.scale);
  EXPECT_TRUE(Near(r->bounds().center, c.centre));
  EXPECT_TRUE(Near(r->bounds().size(), c.size));
  // Local bounds stay at the mesh's own size in every pose.
  EXPECT_TRUE(Near(r->localBounds().size(), Vector3(1, 2, 3)));
}

// A 1 by 3 footprint turned by an angle spans 1·cos + 3·sin, which at 45 degrees is 4 × 0.7071,
// about 2.83, on both axes.
const float kDiag = (1.0f + 3.0f) * std::sqrt(0.5f);  // x and z extents of the box turned 45 degrees

// Scaled multiplies 1 × 2 × 3 by 2, 1, 8 to get 2 × 2 × 24. QuarterTurn swaps the x and z extents,
// and UpsideDown takes the centre from y = 1 to y = -1 while the size stays.
INSTANTIATE_TEST_SUITE_P(
    Poses, RendererBoundsTest,
    ::testing::Values(PoseCase{"Identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {1, 2, 3}},
                      PoseCase{"Moved", {10, 0, -5}, {0, 0, 0}, {1, 1, 1}, {10, 1, -5}, {1, 2, 3}},
                      PoseCase{"Scaled", {0, 0, 0}, {0, 0, 0}, {2, 1, 8}, {0, 1, 0}, {2, 2, 24}},
                      PoseCase{"QuarterTurn", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 1, 0}, {3, 2, 1}},
                      PoseCase{"UpsideDown", {0, 0, 0}, {180, 0, 0}, {1, 1, 1}, {0, -1, 0}, {1, 2, 3}},
                      PoseCase{"EighthTurn", {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0, 1, 0}, {kDiag, 2, kDiag}}),
    [](const auto& info) { return std::string(info.param.name); });

class RenderComponentsTest : public testsupport::EngineTest {};

TEST_F(RenderComponentsTest, WithoutAMeshTheBoundsAreThePosition) {
  GameObject* go = GameObject::Create("empty");
  go->transform().SetPosition(Vector3(1, 2, 3));
  auto* r = go->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->bounds().center, Vector3(1, 2, 3));
  EXPECT_EQ(r->bounds().size(), Vector3::zero);

  // The sphere's argument acts as a radius: 2 gives a diameter of 4, and the scale of 2 makes it
  // 8.
  auto* skinned = GameObject::Create("giant")->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(Primitives::Sphere(2.0f));
  skinned->transform().SetLocalScale(Vector3(2, 2, 2));
  EXPECT_TRUE(Near(skinned->bounds().size(), Vector3(8, 8, 8)));
}

TEST_F(RenderComponentsTest, LineBoundsCoverThePointsInTheirSpace) {
  GameObject* go = GameObject::Create("line");
  go->transform().SetPosition(Vector3(0, 10, 0));
  auto* line = go->AddComponent<LineRenderer>();
  line->SetStartWidth(0.0f);
  line->SetEndWidth(0.0f);
  // The midpoint of these two points is (2, 0, 1); the object's height of 10 may show up only once
  // the points are local.
  line->SetPositions({{0, 0, 0}, {4, 0, 2}});
  EXPECT_TRUE(Near(line->bounds().center, Vector3(2, 0, 1))) << "world points ignore the transform";
  line->SetUseWorldSpace(false);
  EXPECT_TRUE(Near(line->bounds().center, Vector3(2, 10, 1)));
  EXPECT_TRUE(Near(line->localBounds().center, Vector3(2, 0, 1)));

  // The count has to grow first, because index 2 does not exist while there are two points.
  line->SetPositionCount(3);
  line->SetPosition(2, Vector3(0, 6, 0));
  EXPECT_EQ(line->GetPosition(2), Vector3(0, 6, 0));
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.0f);
}

TEST_F(RenderComponentsTest, OutlineRendererDrawsTheOutlinablesOnItsLayers) {
  auto* outliner = GameObject::Create("camera")->AddComponent<OutlineRenderer>();
  auto* shieldGlow = GameObject::Create("glow")->AddComponent<Outlinable>();
  auto* other = GameObject::Create("other")->AddComponent<Outlinable>();
  // The glow object keeps its default layer, which must be layer 0 for the mask changes below to
  // hide and show it.
  other->SetOutlineLayer(3);
  shieldGlow->SetFrontColor(Color::red);

  EXPECT_EQ(outliner->VisibleOutlinables(), (std::vector<Outlinable*>{shieldGlow, other}));
  // The shield switches layer 0 off and on, leaving the other bits alone.
  outliner->SetOutlineLayerMask(outliner->outlineLayerMask() & ~1u);
  EXPECT_EQ(outliner->VisibleOutlinables(), (std::vector<Outlinable*>{other}));
  outliner->SetOutlineLayerMask(outliner->outlineLayerMask() | 1u);
  // The mask still includes layer 3 here, so it is the disabled component alone that drops this
  // object from the list.
  other->SetEnabled(false);
  EXPECT_EQ(outliner->VisibleOutlinables(), (std::vector<Outlinable*>{shieldGlow}));
  EXPECT_EQ(shieldGlow->frontColor(), Color::red);

  // The outlined renderers are the object's and its children's.
  GameObject* child = GameObject::Create("mesh", &shieldGlow->transform());
  auto* r = child->AddComponent<MeshRenderer>();
  // The glow object has no renderer of its own, so this one can only have come from the child.
  EXPECT_EQ(shieldGlow->renderers(), (std::vector<Renderer*>{r}));
}

TEST_F(RenderComponentsTest, AnimatorKeepsTriggersAndParameters) {
  auto* animator = GameObject::Create("hand")->AddComponent<Animator>();
  EXPECT_EQ(animator->lastTrigger(), "");
  animator->SetTrigger("grabmold");
  animator->SetTrigger("grabglacette");
  animator->SetTrigger("grabmold");
  // Setting a trigger again neither duplicates nor moves its entry, yet it does update
  // lastTrigger.
  EXPECT_EQ(animator->setTriggers(), (std::vector<std::string>{"grabmold", "grabglacette"}));
  EXPECT_EQ(animator->lastTrigger(), "grabmold");
  animator->ResetTrigger("grabmold");
  EXPECT_FALSE(animator->IsTriggerSet("grabmold"));
  EXPECT_TRUE(animator->IsTriggerSet("grabglacette"));
  EXPECT_EQ(animator->lastTrigger(), "grabmold") << "the last trigger stays readable after a reset";

  animator->SetBool("running", true);
  animator->SetFloat("speed", 1.5f);
  animator->SetInteger("stance", 2);
  EXPECT_TRUE(animator->GetBool("running"));
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.5f);
  EXPECT_EQ(animator->GetInteger("stance"), 2);
  // A parameter that was not set reads as false.
  EXPECT_FALSE(animator->GetBool("never"));

  animator->Play("jump");
  animator->SetSpeed(2.0f);
  Engine::RunFrames(3);
  EXPECT_EQ(animator->currentState(), "jump");
  EXPECT_NEAR(animator->stateTime(), 0.2f, 1e-4f) << "three updates of 1/30 s at twice the speed";
}

}  // namespace
