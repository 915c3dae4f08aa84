// The floating "$" texts over the stack: tallies per kind of change with their 0.8 s life, the flying
// text of each change, where both stand, and the pool of labels they share.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/screens/MoneyForTasks.h"
#include "screens/LevelScreenFixture.h"
#include "support/MathAsserts.h"

namespace {

using namespace screenstest;

using Main::CoreModule::Glacette;
using Main::CoreModule::TaskType;
using Main::UIModule::MoneyForTasks;
using Tally = MoneyForTasks::Task;

void ExpectNear(const engine::Vector2& a, const engine::Vector2& b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

class MoneyForTasksTest : public screenstest::LevelScreenTest {
 protected:
  void SetUp() override {
    LevelScreenTest::SetUp();
    BuildLevel();
    panel = Panel<MoneyForTasks>();
    ASSERT_NE(panel, nullptr);
  }

  // A treat without its looks standing at that point: its effects would read the ingredients each
  // event announces, and the panel reads only where the treat is.
  Glacette* TreatAt(engine::Vector3 position) {
    engine::GameObject* go = engine::GameObject::Create("Treat");
    go->transform().SetPosition(position);
    go->AddComponent<Main::CoreModule::GlacetteComponents>();
    return go->AddComponent<Glacette>();
  }

  // Gives null when no tally of that kind is open. The pointer leads into the panel's own
  // container, so use it at once: a frame or a further event can remove or add tallies.
  const Tally* Find(TaskType type) const {
    auto it =
        std::find_if(panel->tasks.begin(), panel->tasks.end(), [type](const Tally& t) { return t.Type() == type; });
    return it == panel->tasks.end() ? nullptr : &*it;
  }

  // The canvas point the panel puts a world point at.
  static engine::Vector2 CanvasPoint(const engine::Vector3& world) {
    // Screen pixels are scaled to the 1080 by 1920 canvas, so the centre of the screen comes out
    // as (540, 960) whatever its size. Both count from the lower-left corner, which is why the
    // result compares directly with the position of a label anchored at (0, 0).
    const engine::Vector3 pixel = engine::Camera::main()->WorldToScreenPoint(world);
    return engine::Vector2(pixel.x / engine::Screen::width() * 1080.0f, pixel.y / engine::Screen::height() * 1920.0f);
  }

  static engine::RectTransform& Rect(engine::Text* label) { return *label->GetComponent<engine::RectTransform>(); }

  MoneyForTasks* panel = nullptr;
};

TEST_F(MoneyForTasksTest, PoolHoldsEveryLabelUnderThePanelAllHiddenAtFirst) {
  ASSERT_EQ(panel->textMeshes.size(), 12u);
  for (engine::Text* label : panel->textMeshes) {
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(Rect(label).anchorMin(), engine::Vector2(0, 0)) << "placed from the canvas's lower-left corner";
  }
  EXPECT_TRUE(panel->tasks.empty());
}

// The third juice comes 1.0 s after the first, past the 0.8 s life, yet one tally with 3 * 1.5 =
// 4.5 must remain, so each change has to restart that life.
TEST_F(MoneyForTasksTest, ABurstOfOneKindIsOneTallyUntilAPauseOfPoint8Seconds) {
  values->multiplier = 1.5f;  // a juice is worth 1.5
  Glacette* treat = TreatAt({0.5f, 0.0f, 4.0f});
  for (int i = 0; i < 3; ++i) {
    Glacette::JuiceAdded(treat);
    Frames(15);  // 0.5 s apart
  }
  ASSERT_EQ(panel->tasks.size(), 1u);
  const Tally& tally = panel->tasks.front();
  EXPECT_FLOAT_EQ(tally.MoneyValue(), 4.5f);
  EXPECT_EQ(tally.TextMesh()->text(), "$4.50");
  EXPECT_TRUE(tally.TextMesh()->enabled());

  // 0.8 s after the last change the tally goes: 0.5 s have passed, 0.3 s remain.
  Frames(8);
  // At 30 frames a second 15 + 8 frames make 0.77 s, just inside the life; the two below make 0.83
  // s, just past it.
  EXPECT_EQ(panel->tasks.size(), 1u);
  // Taken before the tally expires, because the reference to it is dead once the panel removes it.
  engine::Text* label = tally.TextMesh();
  Frames(2);
  EXPECT_TRUE(panel->tasks.empty());
  EXPECT_FALSE(label->enabled());

  Glacette::JuiceAdded(treat);
  ASSERT_EQ(panel->tasks.size(), 1u);
  EXPECT_FLOAT_EQ(panel->tasks.front().MoneyValue(), 1.5f) << "a new tally counts from 0";
  EXPECT_EQ(panel->tasks.front().TextMesh()->text(), "$1.50");
}

// With the multiplier at 1 the prices are the base values: 1 for a juice, 2 for a freeze and 3 for
// the other kinds. No frame runs in this case, so no tally expires and all nine stay open to the
// end.
TEST_F(MoneyForTasksTest, EachKindOfChangeHasItsOwnTallyPricedByTheValueTable) {
  Glacette* treat = TreatAt({0.0f, 0.0f, 4.0f});
  struct Case {
    std::function<void()> raise;
    TaskType type;
    const char* text;
  } cases[] = {
      {[&] { Glacette::JuiceAdded(treat); }, TaskType::JuiceAdded, "$1.00"},
      {[&] { Glacette::Frozen(treat); }, TaskType::Frozen, "$2.00"},
      {[&] { Glacette::ToppingAdded(treat); }, TaskType::ToppingAdded, "$3.00"},
      {[&] { Glacette::SauceAdded(treat); }, TaskType::SauceAdded, "$3.00"},
      {[&] { Glacette::FruitAdded(treat); }, TaskType::FruitsAdded, "$3.00"},
      {[&] { Glacette::BombTextureAdded(treat, nullptr); }, TaskType::TextureAdded, "$3.00"},
      {[&] { Glacette::OrnamentAdded(treat, Main::CoreModule::Ornament::Cherry); }, TaskType::OrnamentAdded, "$3.00"},
      {[&] { Glacette::GlitterAdded(treat, engine::Color::white); }, TaskType::GlitterAdded, "$3.00"},
      {[&] { Glacette::Shook(treat); }, TaskType::Shook, "$3.00"},
  };
  values->multiplier = 1.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // A kind without an open tally gets a new one at the end of the list, so back() is the one
    // just raised.
    c.raise();
    // Nine kinds at once lend more labels than the pool holds, so each is read as it is written.
    const Tally& tally = panel->tasks.back();
    EXPECT_EQ(tally.Type(), c.type);
    EXPECT_EQ(tally.TextMesh()->text(), c.text);
    // All stand by the same treat.
    testsupport::ExpectNear(tally.TextPosition(), engine::Vector3(1.0f, 2.5f, 4.0f), 1e-5f);
  }
  EXPECT_EQ(panel->tasks.size(), std::size(cases));
  // A changed multiplier prices only what comes after it: the 2.00 already counted stays, and 2 *
  // 0.5 = 1 is added.
  values->multiplier = 0.5f;
  Glacette::Frozen(treat);
  EXPECT_EQ(Find(TaskType::Frozen)->TextMesh()->text(), "$3.00") << "$2.00 and a freeze now worth 1";
  Glacette::JuiceAdded(nullptr);  // no treat, nothing to stand by
  // Had the event without a treat been counted, the tally would read 1 + 0.5 = 1.5.
  EXPECT_EQ(Find(TaskType::JuiceAdded)->MoneyValue(), 1.0f);
}

// The tally stands 1 unit inwards of the treat and 2.5 above it; its texts start 3 units inwards
// and 1.5 above. The side follows the sign of the treat's x: from 1.5 the tally goes to 0.5 and
// the spawn to -1.5, from -2 they go to -1 and 1. A treat at exactly 0 is handled like one on the
// left.
TEST_F(MoneyForTasksTest, TallyStandsInwardsOfTheTreatAndItsTextsFlyInFromFurtherOn) {
  struct Case {
    engine::Vector3 treat;
    engine::Vector3 tally;
    engine::Vector3 spawn;
  } cases[] = {
      {{0.0f, 0.0f, 5.0f}, {1.0f, 2.5f, 5.0f}, {3.0f, 1.5f, 5.0f}},
      {{1.5f, 0.2f, 8.0f}, {0.5f, 2.7f, 8.0f}, {-1.5f, 1.7f, 8.0f}},
      {{-2.0f, 0.0f, 3.0f}, {-1.0f, 2.5f, 3.0f}, {1.0f, 1.5f, 3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.treat.x);
    Glacette* treat = TreatAt(c.treat);
    Glacette::Shook(treat);
    treat->transform().SetPosition(c.treat + engine::Vector3(0.5f, 0, 1));  // later changes do not move it
    Glacette::Shook(treat);
    ASSERT_EQ(panel->tasks.size(), 1u);
    const Tally& tally = panel->tasks.front();
    testsupport::ExpectNear(tally.TextPosition(), c.tally, 1e-5f);
    testsupport::ExpectNear(tally.TextSpawnPosition(), c.spawn, 1e-5f);
    ExpectNear(Rect(tally.TextMesh()).anchoredPosition(), CanvasPoint(c.tally), 1e-2f);
    // World-anchored: as the camera moves on, the tally drifts on the screen.
    engine::Camera::main()->transform().SetPosition(engine::Vector3(0.0f, 6.0f, -6.0f));
    Frames(1);
    ExpectNear(Rect(tally.TextMesh()).anchoredPosition(), CanvasPoint(c.tally), 1e-2f);
    // One second, more than the tally's life: a tally left open would take in the next case's
    // shakes at this case's place.
    Frames(30);
    ASSERT_TRUE(panel->tasks.empty());
    engine::Camera::main()->transform().SetPosition(engine::Vector3(0.0f, 6.0f, -8.0f));
  }
}

// A change takes two labels: the first shows the tally, the next flies the value. A fresh panel
// lends them from the front of the pool.
TEST_F(MoneyForTasksTest, TallyPopsAndEachChangeFliesItsValueMostOfTheWayInPoint1Seconds) {
  Glacette* treat = TreatAt({0.0f, 0.0f, 5.0f});
  engine::Text* first = panel->textMeshes[0];
  engine::Text* second = panel->textMeshes[1];
  Glacette::Frozen(treat);
  const Tally& tally = panel->tasks.front();
  ASSERT_EQ(tally.TextMesh(), first);
  EXPECT_EQ(second->text(), "$2.00");
  EXPECT_TRUE(second->enabled());
  EXPECT_EQ(second->transform().localScale(), engine::Vector3::one * 0.5f);
  ExpectNear(Rect(second).anchoredPosition(), CanvasPoint(tally.TextSpawnPosition()), 1e-2f);

  const float start = engine::Time::time();
  for (int frame = 1; frame <= 2; ++frame) {
    Frames(1);
    // p is the share of the 0.1 s flight gone by, about 1/3 and 2/3 on these frames, so the flying
    // text's scale reads about 0.617 and 0.733.
    const float p = (engine::Time::time() - start) / 0.1f;
    EXPECT_NEAR(second->transform().localScale().x, 0.5f + 0.35f * p, 1e-4f);
    const engine::Vector2 a = CanvasPoint(tally.TextSpawnPosition()), b = CanvasPoint(tally.TextPosition());
    ExpectNear(Rect(second).anchoredPosition(), a + (b - a) * (0.85f * p), 1e-2f);
    // The pop is half a sine wave over 0.2 s, twice the flight, hence p / 2: about 1.15 and 1.26
    // here, 1.3 at its peak and 1 again at the end.
    EXPECT_NEAR(first->transform().localScale().x, 1.0f + 0.3f * std::sin(engine::Mathf::PI * p / 2.0f), 1e-4f);
  }
  Frames(2);
  EXPECT_FALSE(second->enabled()) << "the flying text is gone after 0.1 s";
  EXPECT_TRUE(first->enabled());
  Frames(3);
  EXPECT_EQ(first->transform().localScale(), engine::Vector3::one) << "the pop ends after 0.2 s";
}

TEST_F(MoneyForTasksTest, LabelsAreLentInTurnAndABusyOneIsTakenOverWhenThePoolRunsShort) {
  Glacette* treat = TreatAt({0.0f, 0.0f, 5.0f});
  // Copied because lending moves a label to the back of the panel's list; the copy keeps the
  // original order to compare with.
  const std::vector<engine::Text*> pool = panel->textMeshes;
  // Seven kinds at once lend 14 labels from a pool of 12.
  Glacette::JuiceAdded(treat);
  Glacette::Frozen(treat);
  Glacette::ToppingAdded(treat);
  Glacette::SauceAdded(treat);
  Glacette::FruitAdded(treat);
  Glacette::Shook(treat);
  EXPECT_EQ(panel->textMeshes.front(), pool[0]) << "the least recently lent comes first again";
  Glacette::GlitterAdded(treat, engine::Color::white);
  ASSERT_EQ(panel->tasks.size(), 7u);
  // Each kind took a pair, tally first and flying text second, so kind i was lent labels 2i and 2i
  // + 1. Six kinds use up the pool exactly, and the seventh starts over at label 0.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(panel->tasks[i].TextMesh(), pool[2 * i]) << i;
  EXPECT_EQ(panel->tasks[6].TextMesh(), pool[0]) << "the juice tally's label, still showing";
  EXPECT_EQ(pool[0]->text(), "$3.00");
  EXPECT_EQ(pool[1]->text(), "$3.00") << "and the juice's flying text was lent again for the glitter";
  EXPECT_EQ(panel->textMeshes.front(), pool[2]);
}

}  // namespace
