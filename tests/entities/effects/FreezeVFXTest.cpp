// The freeze effect: the mould becomes its frozen treat, glows on the material that is drawn, hops once,
// and frees its private material copy with its treat.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "entities/effects/EffectFixture.h"
#include "game/effects/treat/GlacetteFreezeVFX.h"
#include "game/prefabs/GlacettePrefab.h"

using Main::CoreModule::Glacette;
using Main::CoreModule::GlacetteComponents;
using Main::CoreModule::GlacetteFreezeVFX;
using Main::CoreModule::GlacetteType;

namespace {

// Freezes treats and follows the two timelines that start with FreezePlain: a glow that fades over
// 2 s and a hop that begins after half a second. Wait takes a duration, not a point in time, so
// tests with several samples keep the time already reached and wait for the difference. The glow
// is followed through the effect's private material, which must be the very object the body
// renderer draws. The last test counts live materials once the frost bursts have ended.
class FreezeVFXTest : public effecttest::EffectTest {
 protected:
  GlacetteFreezeVFX& Effect() const { return *treat->GetComponent<GlacetteFreezeVFX>(); }
};

TEST_F(FreezeVFXTest, FreezingShowsTheTreatAndGlowsOnTheMaterialItDraws) {
  const std::shared_ptr<engine::Material> copy = Effect().FreezeMaterial();
  ASSERT_NE(copy, nullptr);
  // The copy is in place before any freezing. If the renderer made another instance, the effect
  // would fade a material that nothing draws.
  EXPECT_EQ(Body().sharedMaterial(), copy);
  EXPECT_EQ(Body().material(), copy) << "the renderer's own instance is the copy, not a further one";

  FreezePlain();
  EXPECT_TRUE(Body().gameObject().activeSelf());
  EXPECT_FALSE(Parts().JuiceMeshRenderer()->gameObject().activeSelf());
  EXPECT_FALSE(Parts().MoldMeshRenderer()->gameObject().activeSelf());
  // The glow is at full strength as soon as Freeze returns, before a frame has run.
  EXPECT_EQ(Body().sharedMaterial()->GetColor("_EmissionColor"), Effect().freezeColor);

  // Only the alpha fades, linearly over 2 s.
  const engine::Color glow = Effect().freezeColor;
  float now = 0.0f;
  // One second is half of the fade, so alpha is 0.5; 2.1 s is just past its end, so alpha is 0.
  // The tolerance of 0.04 covers about two frames, each worth 1/60 of the fade.
  for (float at : {1.0f, 2.1f}) {
    Wait(at - now);
    now = at;
    // From here to the end of the loop body now means the colour, so the elapsed time has to be
    // stored before this line.
    const engine::Color now = Body().material()->GetColor("_EmissionColor");
    EXPECT_FLOAT_EQ(now.r, glow.r);
    EXPECT_FLOAT_EQ(now.g, glow.g);
    EXPECT_FLOAT_EQ(now.b, glow.b);
    EXPECT_NEAR(now.a, at < 2.0f ? 0.5f : 0.0f, 0.04f) << "at " << at << " s";
  }
  EXPECT_FALSE(Parts().JuiceMeshRenderer()->gameObject().activeSelf()) << "the liquid stays hidden";
}

TEST_F(FreezeVFXTest, FreezingOneTreatLeavesTheGlowOfAnotherAlone) {
  engine::GameObject* other = engine::Instantiate(Main::Prefabs::GlacettePrefabPath);
  engine::Engine::RunFrames(1);
  auto& otherParts = *other->GetComponent<GlacetteComponents>();
  FreezePlain();
  EXPECT_NE(otherParts.GetGlacetteMeshRenderer(GlacetteType::Glacette)->sharedMaterial(), Body().sharedMaterial());
  // The other treat's material has never had a glow written, which a material shared between the
  // two would show.
  EXPECT_FALSE(
      otherParts.GetGlacetteMeshRenderer(GlacetteType::Glacette)->sharedMaterial()->HasProperty("_EmissionColor"));
}

TEST_F(FreezeVFXTest, FrostBurstsAboveTheTreatFacingUp) {
  // Moved before freezing, because the burst takes its place from the treat: 1.5 above it, at (1,
  // 1.5, 4).
  treat->transform().SetPosition({1.0f, 0.0f, 4.0f});
  FreezePlain();
  engine::GameObject* frost = engine::GameObject::Find("glacette-freeze");
  ASSERT_NE(frost, nullptr);
  // The frost is a root object, so it neither moves nor is destroyed with the treat.
  EXPECT_EQ(frost->transform().parent(), nullptr);
  const engine::Vector3 at = frost->transform().position();
  EXPECT_NEAR(at.x, 1.0f, 1e-5f);
  EXPECT_NEAR(at.y, 1.5f, 1e-5f);
  EXPECT_NEAR(at.z, 4.0f, 1e-5f);
  const engine::Vector3 forward = frost->transform().forward();
  EXPECT_NEAR(forward.y, 1.0f, 1e-5f) << "its forward axis points up";
}

TEST_F(FreezeVFXTest, TheHopStartsHalfASecondInAndEndsAtRestUnturned) {
  FreezePlain();
  struct Sample {
    float at;
    bool off;  // content away from its rest pose
  };
  float now = 0.0f;
  // One sample before the hop, one in its middle and one after it.
  for (Sample s : std::vector<Sample>{{0.4f, false}, {0.75f, true}, {1.1f, false}}) {
    Wait(s.at - now);
    now = s.at;
    const engine::Vector3 p = Content().localPosition();
    const bool turned = engine::Quaternion::Angle(Content().localRotation(), engine::Quaternion::identity) > 1.0f;
    EXPECT_EQ(p.y > 2.06f + 0.5f, s.off) << "at " << s.at << " s, y " << p.y;
    EXPECT_EQ(turned, s.off) << "at " << s.at << " s";
    // The threshold above would also accept content left a little high, such as at 2.3, so the
    // rest height is checked closely here.
    if (!s.off) {
      EXPECT_NEAR(p.y, 2.06f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
  }
}

TEST_F(FreezeVFXTest, TheCopyGoesWithItsTreatAndLiveMaterialsStayFlat) {
  std::weak_ptr<engine::Material> first = Effect().FreezeMaterial();
  engine::Object::Destroy(&treat->gameObject());
  treat = nullptr;
  Wait(2.0f);  // the frost bursts have played and gone too
  EXPECT_TRUE(first.expired());

  // Counted only after the wait, since the first treat's bursts would otherwise raise the
  // baseline.
  const int64_t before = engine::Material::LiveCount();
  for (int round = 0; round < 100; ++round) {
    engine::GameObject* go = engine::Instantiate(Main::Prefabs::GlacettePrefabPath);
    engine::Engine::RunFrames(1);
    auto* g = go->GetComponent<Glacette>();
    g->Initialize(GlacetteType::Glacette);
    g->AddJuice(round % 10);
    g->Freeze();
    // Three frames in, both the fade and the hop are unfinished, so each treat is destroyed in the
    // middle of its effect.
    engine::Engine::RunFrames(3);
    engine::Object::Destroy(go);
  }
  Wait(2.0f);
  EXPECT_EQ(engine::Material::LiveCount(), before);
}

}  // namespace
