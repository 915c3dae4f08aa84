// The shine sweep: its progress through each sweep and the rest between, start and stop, one
// material per image, and that material freed with its image.

#include "game/screens/ImageShineAnimator.h"

#include <string>

#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/helpers/Easings.h"
#include "screens/WidgetFixture.h"

using Main::Easings;
using Main::UIModule::ImageShineAnimator;
using screenstest::RunUntil;

namespace {

// Runs the clock to points within a sweep and reads the progress value from the image's material.
// A sweep eases from 0 to 1, stays at 1 until the next begins and then starts again from 0.
// StopShine and StartShine act at once, without waiting for a frame.
constexpr float Tolerance = 1e-4f;

class ImageShineAnimatorTest : public screenstest::WidgetTest {
 protected:
  ImageShineAnimator* PlaceShine() {
    return Place<ImageShineAnimator>([](ImageShineAnimator& s) { s.gameObject().AddComponent<engine::Image>(); });
  }
  // Reads through the image and not through the animator's own pointer, so a value written to some
  // other material would not pass.
  static float Progress(const ImageShineAnimator* shine) {
    return shine->GetComponent<engine::Image>()->material().GetFloat("_ShineProgress");
  }
};

TEST_F(ImageShineAnimatorTest, SweepsForASecondEveryTwoSeconds) {
  auto* shine = PlaceShine();
  const float quarter = Easings::SineEaseInOut(0.25f);
  // A sweep starts every 2 s: 4.5 s is 0.5 s into the third one, hence 0.5.
  const struct {
    double clock;
    float progress;
  } cases[] = {
      {0.25, quarter}, {0.5, 0.5f},     {1.0, 1.0f}, {1.5, 1.0f},  // resting lit
      {2.0, 0.0f},     {2.25, quarter}, {3.0, 1.0f}, {4.5, 0.5f},
  };
  for (const auto& c : cases) {
    RunUntil(c.clock);
    EXPECT_NEAR(Progress(shine), c.progress, Tolerance) << c.clock << " s";
  }
}

TEST_F(ImageShineAnimatorTest, StopClearsTheLightAtOnceAndStartSweepsAtOnce) {
  auto* shine = PlaceShine();
  RunUntil(0.5);
  shine->StopShine();
  EXPECT_FALSE(shine->isShining);
  EXPECT_FLOAT_EQ(Progress(shine), 0.0f);
  // A sweep begun at 2.0 s would have reached 1 by now, so 0 shows that none began.
  RunUntil(3.0);
  EXPECT_FLOAT_EQ(Progress(shine), 0.0f) << "stays dark";

  shine->StartShine();
  EXPECT_TRUE(shine->isShining);
  EXPECT_FLOAT_EQ(shine->shineTimeStamp, 3.0f);
  // On the old beat 3.5 s would fall in a rest at 1; the half shows that the start moved the beat
  // to 3.0 s.
  RunUntil(3.5);
  EXPECT_NEAR(Progress(shine), 0.5f, Tolerance) << "half a sweep after the start";
  RunUntil(5.0);
  EXPECT_NEAR(Progress(shine), 0.0f, Tolerance) << "the next sweep two seconds after it";
}

TEST_F(ImageShineAnimatorTest, SettingsSetTheSweepAndTheGap) {
  auto* shine = Place<ImageShineAnimator>([](ImageShineAnimator& s) {
    s.gameObject().AddComponent<engine::Image>();
    s.animationDuration = 0.5f;
    // The delay counts from start to start, not from end to start: 1.25 s is 0.25 s into the
    // second sweep, half of its 0.5 s.
    s.animationDelay = 1.0f;
  });
  const struct {
    double clock;
    float progress;
  } cases[] = {{0.25, 0.5f}, {0.75, 1.0f}, {1.25, 0.5f}, {2.5, 1.0f}};
  for (const auto& c : cases) {
    RunUntil(c.clock);
    EXPECT_NEAR(Progress(shine), c.progress, Tolerance) << c.clock << " s";
  }
}

TEST_F(ImageShineAnimatorTest, EachImageSweepsOnItsOwnMaterial) {
  auto* stopped = PlaceShine();
  auto* shining = PlaceShine();
  EXPECT_NE(stopped->material, nullptr);
  EXPECT_NE(stopped->material, shining->material);
  EXPECT_EQ(stopped->material, stopped->GetComponent<engine::Image>()->materialForRendering());
  stopped->StopShine();
  RunUntil(0.5);
  EXPECT_FLOAT_EQ(Progress(stopped), 0.0f);
  EXPECT_NEAR(Progress(shining), 0.5f, Tolerance);
}

TEST_F(ImageShineAnimatorTest, ShiningOnAnImageNotYetAwakeMakesItsMaterial) {
  engine::GameObject* go = engine::GameObject::Create("button", &canvas->transform());
  // Switched off before the components are added, so neither has woken when StopShine needs the
  // material.
  go->SetActive(false);
  auto* image = go->AddComponent<engine::Image>();
  auto* shine = go->AddComponent<ImageShineAnimator>();
  shine->StopShine();
  ASSERT_NE(shine->material, nullptr);
  EXPECT_EQ(shine->material, image->materialForRendering());
  EXPECT_FLOAT_EQ(shine->material->GetFloat("_ShineProgress"), 0.0f);
  EXPECT_TRUE(shine->material->HasProperty("_ShineProgress"));
}

TEST_F(ImageShineAnimatorTest, MaterialsGoWithTheirImages) {
  const int64_t before = engine::Material::LiveCount();
  for (int i = 0; i < 3; ++i) {
    auto* shine = PlaceShine();
    RunUntil(engine::Time::timeAsDouble() + 0.1);
    engine::Object::Destroy(&shine->gameObject());
    // Destroy is deferred to the frame, so the count is read after one.
    engine::Engine::RunFrame();
    EXPECT_EQ(engine::Material::LiveCount(), before) << "after image " << i;
  }
}

}  // namespace
