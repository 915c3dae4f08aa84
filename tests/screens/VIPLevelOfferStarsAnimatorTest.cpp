// The VIP offer's stars bob around height 20, neighbours in opposite phase, timed from the enable.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/VIPLevelOfferStarsAnimator.h"
#include "support/EngineFixture.h"

namespace {

using Main::UIModule::VIPLevelOfferStarsAnimator;

class StarsAnimatorTest : public testsupport::EngineTest {};

TEST_F(StarsAnimatorTest, NeighbouringStarsMoveOppositeAroundTheirRestHeight) {
  struct Case {
    float elapsed;
    float even, odd;
  };
  // offset 25, one bob per second: a quarter second is a crest for odd stars, a trough for even ones.
  const std::vector<Case> cases = {
      {0.0f, 20.0f, 20.0f}, {0.25f, -5.0f, 45.0f}, {0.5f, 20.0f, 20.0f}, {0.75f, 45.0f, -5.0f}, {1.0f, 20.0f, 20.0f}};
  VIPLevelOfferStarsAnimator animator;
  for (const Case& c : cases) {
    EXPECT_NEAR(animator.StarHeight(0, c.elapsed), c.even, 1e-3f) << c.elapsed;
    EXPECT_NEAR(animator.StarHeight(2, c.elapsed), c.even, 1e-3f) << c.elapsed;
    EXPECT_NEAR(animator.StarHeight(1, c.elapsed), c.odd, 1e-3f) << c.elapsed;
  }
}

TEST_F(StarsAnimatorTest, EachEnableRestartsTheBobOnTheStarsOwnRectangles) {
  engine::GameObject* row = engine::GameObject::Create("Stars");
  auto* animator = row->AddComponent<VIPLevelOfferStarsAnimator>();
  std::vector<engine::RectTransform*> stars;
  for (int i = 0; i < 2; ++i) {
    auto* star = engine::GameObject::Create("Star", &row->transform())->AddComponent<engine::RectTransform>();
    star->SetAnchoredPosition(engine::Vector2(100.0f, 0.0f));
    animator->starsTransforms.push_back(star);
    stars.push_back(star);
  }
  engine::Engine::RunFrames(8);  // some way into a bob
  row->SetActive(false);
  engine::Engine::RunFrames(3);
  row->SetActive(true);
  engine::Engine::RunFrame();  // the first frame after the enable, one frame of time in
  const float t = 1.0f / 30.0f;
  EXPECT_FLOAT_EQ(stars[0]->anchoredPosition().x, 0.0f);
  EXPECT_NEAR(stars[0]->anchoredPosition().y, animator->StarHeight(0, t), 0.02f);
  EXPECT_NEAR(stars[1]->anchoredPosition().y, animator->StarHeight(1, t), 0.02f);
}

}  // namespace
