// The texts of the finish: the money text they write, the sale text popped over each treat sold with
// its pool of labels, the run's total shown while crossing the line, and the multiplier above the stack.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/core/player/Player.h"
#include "game/screens/AdsSequencer.h"
#include "game/screens/GlacetteSold.h"
#include "game/screens/GlacettesSoldSum.h"
#include "game/screens/Multiplier.h"
#include "game/screens/SaleTexts.h"
#include "screens/LevelScreenFixture.h"

namespace {

using namespace screenstest;

using Main::CoreModule::Glacette;
using Main::CoreModule::Player;
using Main::CoreModule::PlayerState;
using Main::UIModule::GlacetteSold;
using Main::UIModule::GlacettesSoldSum;
using Main::UIModule::MoneyText;
using Main::UIModule::Multiplier;

// The whole part is left out when it is zero, so 0.5 becomes "$ .50" and 0 becomes "$ .00", while
// 10 keeps its zero. The cents are padded to two digits.
TEST(MoneyTextTest, WritesDollarsWithTwoDecimalsAndNoLeadingZero) {
  struct Case {
    float amount;
    const char* text;
  } cases[] = {{12.5f, "$ 12.50"}, {1234.0f, "$ 1234.00"}, {0.5f, "$ .50"}, {10.0f, "$ 10.00"}, {0.0f, "$ .00"}};
  for (const Case& c : cases) EXPECT_EQ(MoneyText(c.amount), c.text) << c.amount;
}

// Drives the three texts through the player's static events, so no run has to be played; a sale is
// one call with a treat and a multiplier.
class SalesTextsTest : public LevelScreenTest {
 protected:
  // The panels are looked up on the level screen, so the level is built first. A missing panel
  // ends the set-up here and not in a null access later.
  void SetUp() override {
    LevelScreenTest::SetUp();
    BuildLevel();
    sold = Panel<GlacetteSold>();
    sum = Panel<GlacettesSoldSum>();
    multiplier = Panel<Multiplier>();
    ASSERT_NE(sold, nullptr);
    ASSERT_NE(sum, nullptr);
    ASSERT_NE(multiplier, nullptr);
  }

  // A treat worth that much standing at that point; it takes its first value when it starts.
  Glacette* TreatAt(engine::Vector3 position, float value) {
    // The value has to be set before the treat is created, and the one frame below lets the treat
    // start and take it. The check on it is an EXPECT because an ASSERT cannot stand in a function
    // that returns a value.
    values->multiplier = value;
    engine::GameObject* go = engine::GameObject::Create("Treat");
    go->transform().SetPosition(position);
    go->AddComponent<Main::CoreModule::GlacetteComponents>();
    Glacette* treat = go->AddComponent<Glacette>();
    Frames(1);
    EXPECT_FLOAT_EQ(treat->Value(), value);
    return treat;
  }

  // The world point in the plane z under a label: its canvas point cast back through the camera.
  static engine::Vector3 WorldUnder(const engine::Text* label, float z) {
    const engine::Vector2 canvas = label->rectTransform().anchoredPosition();
    // Turns a point on the 1080 by 1920 canvas into screen pixels, whatever the screen's size: 540
    // across is always the middle.
    const engine::Vector3 pixel(canvas.x / 1080.0f * engine::Screen::width(),
                                canvas.y / 1920.0f * engine::Screen::height(), 0.0f);
    const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(pixel);
    // Finds how far along the ray the plane lies. From a camera at z -10 with a direction of 0.8
    // in z, the plane at 6 is 16 / 0.8 = 20 units away. The ray must not run parallel to the
    // plane.
    return ray.GetPoint((z - ray.origin.z) / ray.direction.z);
  }

  // The label that the last sale took: drawn last of the pool.
  engine::Text* LastLent() const { return sold->textMeshes.back(); }

  static float Scale(const engine::Transform& t) { return t.localScale().x; }

  GlacetteSold* sold = nullptr;
  GlacettesSoldSum* sum = nullptr;
  Multiplier* multiplier = nullptr;
};

TEST_F(SalesTextsTest, ASalePopsItsPriceTwoUnitsAboveTheTreatForPoint7Seconds) {
  const engine::Vector3 at(0.5f, 0.4f, 6.0f);
  // A value of 2.5 sold at multiplier 4 gives the "$ 10.00" expected below.
  Glacette* treat = TreatAt(at, 2.5f);
  Player::GlacetteSold(treat, 4);

  engine::Text* label = LastLent();
  EXPECT_EQ(label->text(), "$ 10.00");
  EXPECT_TRUE(label->enabled());
  // The last sibling is drawn on top, so a new price covers the older ones still floating.
  EXPECT_EQ(label->transform().GetSiblingIndex(), static_cast<int>(sold->textMeshes.size()) - 1);
  // Checked before any frame runs, so the sale itself has to set the starting size.
  EXPECT_FLOAT_EQ(Scale(label->transform()), 0.5f) << "it grows from half size";
  Frames(1);
  const engine::Vector3 over = WorldUnder(label, at.z);
  // At this multiplier the height is fixed at 2 units, while the label may stand up to 1.5 units
  // to either side.
  EXPECT_NEAR(over.y - at.y, 2.0f, 1e-3f);
  EXPECT_LE(std::fabs(over.x - at.x), 1.5f + 1e-3f);

  // It stays over its point while the camera moves.
  camera->transform().SetPosition(camera->transform().position() + engine::Vector3(0.0f, 0.0f, 2.0f));
  Frames(1);
  // Casting back through the moved camera must give the same world point. A label left at its old
  // canvas position would land somewhere else.
  EXPECT_NEAR(WorldUnder(label, at.z).y, over.y, 1e-3f);
  EXPECT_NEAR(WorldUnder(label, at.z).x, over.x, 1e-3f);

  // Two frames have run already, so these make 20, or 0.67 s, and the label must still show. Two
  // more make 0.73 s, past its 0.7 s.
  Frames(18);  // 0.67 s in
  EXPECT_TRUE(label->enabled());
  Frames(2);
  EXPECT_FALSE(label->enabled());
  // The size goes back to 1 with the label, so the half size of a sale does not stay on a label
  // that is put away.
  EXPECT_FLOAT_EQ(Scale(label->transform()), 1.0f);
}

TEST_F(SalesTextsTest, FromMultiplier10TheHeightVariesBetween1Point5And2Point1) {
  const engine::Vector3 at(0.0f, 0.0f, 6.0f);
  Glacette* treat = TreatAt(at, 1.0f);
  std::vector<float> heights;
  for (int seed = 1; seed <= 40; ++seed) {
    // A fixed seed per sale gives the same forty heights on each run.
    engine::Random::InitState(seed);
    // The remainder varies the multiplier over 10, 11 and 12, so the range is tested at its first
    // value and beyond.
    Player::GlacetteSold(treat, 10 + seed % 3);
    Frames(1);
    heights.push_back(WorldUnder(LastLent(), at.z).y - at.y);
  }
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  EXPECT_GE(*low, 1.5f - 1e-3f);
  EXPECT_LE(*high, 2.1f + 1e-3f);
  // The extremes have to come within 0.15 of both ends of the range, so a constant or narrowly
  // spread height fails.
  EXPECT_LT(*low, 1.65f) << "the heights spread over the range";
  EXPECT_GT(*high, 1.95f);
}

TEST_F(SalesTextsTest, MoreSalesThanLabelsReuseTheOldestLabelWhileItStillFloats) {
  Glacette* treat = TreatAt({0.0f, 0.0f, 6.0f}, 1.0f);
  // A copy, because lending a label moves it to the back of the panel's list and the original
  // order is needed for comparison.
  const std::vector<engine::Text*> pool = sold->textMeshes;
  ASSERT_EQ(pool.size(), 12u);
  std::set<engine::Text*> lent;
  for (size_t i = 0; i < pool.size(); ++i) {
    // No frame runs between the sales, so all twelve labels are still floating when the thirteenth
    // sale needs one.
    Player::GlacetteSold(treat, static_cast<int32_t>(i + 2));
    EXPECT_EQ(LastLent(), pool[i]) << "lent in rotation order";
    lent.insert(LastLent());
  }
  EXPECT_EQ(lent.size(), pool.size());
  Player::GlacetteSold(treat, 20);
  EXPECT_EQ(LastLent(), pool.front()) << "the first label comes round again";
  // The reused label has to carry the new sale, 1 at multiplier 20, and not its first price of "$
  // 2.00".
  EXPECT_EQ(pool.front()->text(), "$ 20.00");
  EXPECT_TRUE(pool.front()->enabled());
}

TEST_F(SalesTextsTest, TheTotalShowsFromTheFinishLineUntilTheEndScreenAndFollowsTheRunMoney) {
  engine::Text* total = sum->textMesh;
  const std::string built = total->text();
  EXPECT_FALSE(sum->content->activeSelf());

  Player::StateUpdated(PlayerState::Moving);
  Frames(1);
  EXPECT_FALSE(sum->content->activeSelf()) << "only crossing the line shows it";
  EXPECT_EQ(total->text(), built) << "before the run's first money it keeps its built text";

  // Raised by hand, so the text is tested without a sale and no money is booked with the run.
  Main::CoreModule::MoneyTracker::MoneyEarnedUpdated(12.5f);
  EXPECT_EQ(total->text(), "$ 12.50") << "updated while hidden";

  Player::StateUpdated(PlayerState::CrossingFinishLine);
  EXPECT_TRUE(sum->content->activeSelf());
  Glacette* treat = TreatAt({0.0f, 0.0f, 6.0f}, 2.5f);
  Player::GlacetteSold(treat, 4);
  // The sale's 2.5 times 4 replaces the 12.50 shown before. The text writes the run's total as it
  // stands and adds nothing up itself.
  EXPECT_EQ(total->text(), "$ 10.00");

  Main::UIModule::AdsSequencer::SequenceBegin();
  // Hidden inside the event, without waiting for a frame.
  EXPECT_FALSE(sum->content->activeSelf());
}

// Both swell to 1.2 at half their time and settle at 1; a new update restarts the swell.
TEST_F(SalesTextsTest, TheTotalAndTheMultiplierPulseAtEachUpdate) {
  Glacette* treat = TreatAt({0.0f, 0.0f, 6.0f}, 1.0f);
  struct Case {
    const char* name;
    const engine::Transform* pulsing;
    float duration;
  } cases[] = {{"total", &sum->textMesh->transform(), GlacettesSoldSum::PulseDuration},
               {"multiplier", &multiplier->transform(), Multiplier::PulseDuration}};
  const float dt = 1.0f / 30.0f;
  for (const Case& c : cases) {
    // The second sale comes two frames into the first pulse, so the curve below fits only if the
    // pulse starts again from there.
    Player::GlacetteSold(treat, 3);
    Frames(2);
    Player::GlacetteSold(treat, 4);
    // Stops short of the pulse's end; the small margin keeps rounding from adding a step when the
    // duration is a whole number of frames.
    for (int k = 1; k * dt < c.duration - 1e-4f; ++k) {
      Frames(1);
      // Half a sine wave over the duration: at half time the sine is 1 and the scale 1.2, and at
      // either end it is 1.
      EXPECT_NEAR(Scale(*c.pulsing), 1.0f + 0.2f * std::sin(engine::Mathf::PI * k * dt / c.duration), 1e-4f)
          << c.name << " at frame " << k;
    }
    // Two frames carry the pulse past its end, where the scale must be exactly 1 with no remainder
    // of the curve.
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(*c.pulsing), 1.0f) << c.name;
  }
}

TEST_F(SalesTextsTest, TheMultiplierWritesTheStepsMultiplierOverTheStack) {
  const engine::TextMesh* text = multiplier->textMesh;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "") << "nothing to show before the first sale";
  Glacette* treat = TreatAt({0.0f, 0.0f, 6.0f}, 1.0f);
  Player::GlacetteSold(treat, 5);
  // The text changes within the sale's own call, as a whole number followed by X; the treat's
  // value plays no part in it.
  EXPECT_EQ(text->text(), "5X");
  Player::GlacetteSold(treat, 12);
  EXPECT_EQ(text->text(), "12X");
}

}  // namespace
