/*
 * Checks the finish line from its laid-out template through the deliveries to the end of the run.
 * Most tests place the line, raise the static Player events as a run would, advance frames and
 * read back colours, mouth weight, head scale, tower height and animator triggers. A delivery's
 * step id picks the step that reacts, and ids past the last step land on that step, which raises
 * its tower. Effects follow engine time, so tests note the time of an event and measure from
 * there. A second fixture builds one reward block by hand, without a line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "core/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/player/Player.h"
#include "game/entities/finish/BigBoy.h"
#include "game/entities/finish/ColorFlash.h"
#include "game/entities/finish/FinishLine.h"
#include "game/entities/finish/FinishLineSteps.h"
#include "game/entities/finish/MultiplierTower.h"
#include "game/prefabs/FinishPrefabs.h"
#include "support/EngineFixture.h"

using namespace Main::CoreModule;
using engine::Color;
using engine::Vector3;

namespace {

// Tolerance for blended colours and rotated positions. Where an effect must come fully back to
// rest, the tests compare exactly instead.
constexpr float Near = 1e-4f;

void ExpectColorNear(const Color& actual, const Color& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, Near) << what;
  EXPECT_NEAR(actual.g, expected.g, Near) << what;
  EXPECT_NEAR(actual.b, expected.b, Near) << what;
  EXPECT_NEAR(actual.a, expected.a, Near) << what;
}

// Reads the colour on display now, which differs from the remembered base colour while a flash is
// fading.
Color Shown(engine::Renderer* renderer) { return renderer->material()->GetColor("_BaseColor"); }

// The helpers read through line, so Place has to run before them. Placing again points them at the
// newer line.
class FinishLineTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    testsupport::EngineTest::SetUp();
    Main::Prefabs::RegisterFinishPrefabs();
  }

  // Places the template as a level does (origin cell at the left edge) and lets it start.
  FinishLine* Place(const Vector3& position = {-3.0f, 0.0f, 40.0f},
                    const engine::Quaternion& rotation = engine::Quaternion::identity) {
    const engine::Prefab* prefab = engine::Resources::LoadPrefab(Main::Prefabs::FinishLinePrefabPath);
    line = engine::Instantiate(*prefab, position, rotation)->GetComponent<FinishLine>();
    engine::Engine::RunFrame();
    return line;
  }
  // A runner to count the deliveries; switched off so it does not run by itself.
  Player* Runner() {
    auto* player = engine::GameObject::Create("Player")->AddComponent<Player>();
    player->SetEnabled(false);
    return player;
  }

  // The index is not checked here and must lie within the list, 0 to 8 for the template.
  FinishLineStep* StepAt(int i) const { return line->steps[static_cast<size_t>(i)]; }
  // Null if the ninth step is not the tower step; the template test asserts that it is.
  FinishLineFinalStep* Final() const { return dynamic_cast<FinishLineFinalStep*>(StepAt(8)); }
  // The comparison is exact, so a step counts as flashing until its fade has restored the base
  // colour to the last bit.
  bool Flashing(int i) const { return Shown(StepAt(i)->meshRenderer) != StepAt(i)->BaseColor(); }
  // Null for a step without a character, so callers test the result before looking at triggers.
  engine::Animator* CharacterOf(int i) const {
    auto* cheering = dynamic_cast<FinishLineStepWithCharacter*>(StepAt(i));
    return cheering ? cheering->characterAnimator : nullptr;
  }
  // Weight of the mouth's blend shape, from 0 for closed to 100 for fully open.
  float Mouth() const { return line->bigBoy->MouthRenderer()->GetBlendShapeWeight(0); }
  Vector3 Head() const { return line->bigBoy->headTransform->localScale(); }
  float TowerY() const { return Final()->multipliersTower->localPosition().y; }
  static float Now() { return engine::Time::time(); }
  static void Frame() { engine::Engine::RunFrame(); }

  FinishLine* line = nullptr;
};

// ---- the template -------------------------------------------------------------------------------

TEST_F(FinishLineTest, TemplateLaysOutNineLabelledStepsThreeApartAndTheGiantBeyond) {
  Place();
  EXPECT_EQ(FinishLine::Instance, line);
  EXPECT_EQ(line->ID(), 900);
  EXPECT_EQ(line->MapLayer(), MapLayer::RunwayLayer);
  EXPECT_EQ(line->GridSize(), engine::Vector2Int(6, 1));
  EXPECT_EQ(line->gameObject().layer(), PhysicsLayers::Runway);
  ASSERT_EQ(line->steps.size(), 9u);
  int characters = 0;
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    FinishLineStep* step = StepAt(i);
    ASSERT_NE(step, nullptr);
    // Labels start at 2X on the first step and reach 10X on the ninth, the same multiplier the
    // tower's first block carries.
    EXPECT_EQ(step->textMesh->text(), MultiplierText(std::min(i + 2, 10)));
    // With a spacing of 3 the ninth step lies 24 beyond the first.
    EXPECT_FLOAT_EQ(step->transform().position().z, line->ZPosition() + 3.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(step->transform().position().x, 0.0f) << "steps sit on the track's centre";
    ASSERT_NE(step->DeliveryTarget(), nullptr);
    if (engine::Animator* a = CharacterOf(i)) {
      ++characters;
      EXPECT_TRUE(a->setTriggers().empty());
    }
  }
  // Which steps carry a character is left open, but at least one must, or the trigger checks in
  // the other tests would pass without testing anything.
  EXPECT_GT(characters, 0);
  ASSERT_NE(Final(), nullptr) << "the tower step ends the list";
  ASSERT_NE(line->bigBoy.get(), nullptr);
  EXPECT_EQ(line->BigBoyTransform(), &line->bigBoy->transform());
  EXPECT_GT(line->BigBoyTransform()->position().z, StepAt(8)->transform().position().z);
  EXPECT_EQ(Mouth(), 0.0f);
  EXPECT_EQ(Final()->DeliveryTarget(), line->bigBoy->DeliveryTarget()) << "treats from the ninth on are eaten";
}

// The runner keeps running on the line while it delivers: solid floor on the runway layer at y = 0
// across the track, from before the first step to past the last delivery zone.
TEST_F(FinishLineTest, FloorCarriesTheRunnerAcrossTheWholeStaircase) {
  Place();
  for (auto* c : line->GetComponentsInChildren<engine::Collider>()) {
    EXPECT_EQ(c->gameObject().layer(), PhysicsLayers::Runway) << c->name();
    EXPECT_FALSE(c->isTrigger()) << c->name();
  }
  const float z0 = line->ZPosition();
  // The track spans -3 to 3, so 2.9 probes just inside both edges.
  for (float x : {-2.9f, 0.0f, 2.9f}) {
    // Distances from the line: the first lies before step 0, and the last is 7 past the ninth step
    // at 24. Values between the steps would expose gaps in the floor.
    for (float d : {-1.4f, 0.0f, 1.6f, 12.0f, 22.6f, 25.5f, 28.5f, 31.0f}) {
      engine::RaycastHit hit;
      ASSERT_TRUE(engine::Physics::Raycast({x, 5.0f, z0 + d}, Vector3::down, hit, 10.0f, PhysicsLayers::RunwayMask))
          << x << ", " << d;
      EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f) << x << ", " << d;
    }
  }
}

struct PathCase {
  const char* name;
  Vector3 position;
  // Turn about the vertical axis in degrees.
  float yaw;
  Vector3 start;
};

TEST_F(FinishLineTest, PathStartsThreeUnitsToTheLinesRight) {
  // The start is the line's position plus 3 along its own right. A quarter turn makes that
  // direction point to -z, so x stays at -3 and z goes from 40 to 37.
  const PathCase cases[] = {
      {"level placement", {-3.0f, 0.0f, 40.0f}, 0.0f, {0.0f, 0.0f, 40.0f}},
      {"turned a quarter", {-3.0f, 0.0f, 40.0f}, 90.0f, {-3.0f, 0.0f, 37.0f}},
  };
  for (const PathCase& c : cases) {
    Place(c.position, engine::Quaternion::Euler(0.0f, c.yaw, 0.0f));
    const Vector3 start = line->Path().startPosition;
    EXPECT_NEAR(start.x, c.start.x, Near) << c.name;
    EXPECT_NEAR(start.y, c.start.y, Near) << c.name;
    EXPECT_NEAR(start.z, c.start.z, Near) << c.name;
  }
}

TEST_F(FinishLineTest, DeliveryTargetsClampToTheLastStep) {
  Place();
  // Ids beyond 8 clamp to the last step and -1 clamps to the first.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {7, 7}, {8, 8}, {9, 8}, {20, 8}, {-1, 0}};
  for (auto [stepID, index] : cases)
    EXPECT_EQ(line->GetDeliveryTarget(stepID), StepAt(index)->DeliveryTarget()) << stepID;
}

// ---- deliveries ---------------------------------------------------------------------------------

struct ClearedCase {
  int stepID;
  // Index of the one step that may flash: the id clamped to the last step, so 30 gives 8.
  int flashed;
  // Expected for id 6 alone. The neighbouring ids 5 and 7 must leave the mouth shut.
  bool opensMouth;
  // Expected from id 8 on, whichever id past the end is delivered.
  bool chews;
};
// GoogleTest finds this by argument-dependent lookup and prints the id in place of the struct's
// raw bytes.
void PrintTo(const ClearedCase& c, std::ostream* os) { *os << "stepID " << c.stepID; }

class ClearedStepTest : public FinishLineTest, public ::testing::WithParamInterface<ClearedCase> {};

TEST_P(ClearedStepTest, FlashesTheClampedStepAndCallsTheGiant) {
  const ClearedCase& c = GetParam();
  Place();
  Player::FinishLineStepCleared(c.stepID);
  // No frame has run yet, so the flash has to be applied within the event call itself.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Flashing(i), i == c.flashed) << "step " << i;
  if (engine::Animator* a = CharacterOf(c.flashed)) {
    EXPECT_EQ(a->lastTrigger(), "jump");
  }
  // Mouth and head start from rest at the call and move with time, so their change shows only
  // after a frame.
  Frame();
  EXPECT_EQ(Mouth() > 0.0f, c.opensMouth) << Mouth();
  EXPECT_EQ(Head().x > 1.0f, c.chews) << Head().x;
}

INSTANTIATE_TEST_SUITE_P(Deliveries, ClearedStepTest,
                         ::testing::Values(ClearedCase{0, 0, false, false}, ClearedCase{1, 1, false, false},
                                           ClearedCase{5, 5, false, false}, ClearedCase{6, 6, true, false},
                                           ClearedCase{7, 7, false, false}, ClearedCase{8, 8, false, true},
                                           ClearedCase{9, 8, false, true}, ClearedCase{30, 8, false, true}));

TEST_F(FinishLineTest, StepFlashFadesFromFlashBackToBaseOverHalfASecond) {
  Place();
  FinishLineStep* step = StepAt(2);
  const Color base = step->BaseColor();
  const Color flash = FlashColorOf(base);
  // The flash colour is the base moved 80 percent of the way to white: a channel at 0.5 becomes
  // 0.9.
  ExpectColorNear(flash, Color(base + (Color::white - base) * 0.8f), "flash colour");
  Player::FinishLineStepCleared(2);
  float start = Now();
  ExpectColorNear(Shown(step->meshRenderer), flash, "at the delivery");
  for (int frame = 1; frame <= 30; ++frame) {
    Frame();
    if (frame == 6) {  // a second delivery restarts from full brightness
      Player::FinishLineStepCleared(2);
      start = Now();
      ExpectColorNear(Shown(step->meshRenderer), flash, "restarted");
      continue;
    }
    // Measured from the latest delivery, so the fade has to follow the restarted clock and not the
    // first one.
    const float elapsed = Now() - start;
    if (elapsed < 0.5f) {
      // The fade is linear: 0.25 s after the delivery the colour is halfway between flash and
      // base.
      ExpectColorNear(Shown(step->meshRenderer), Color(flash + (base - flash) * (elapsed / 0.5f)), "fading");
    } else {
      // Compared exactly, because the fade must end on the base colour itself and not on a blend
      // close to it.
      EXPECT_EQ(Shown(step->meshRenderer), base) << "frame " << frame;
    }
  }
  // Fails if the thirty frames ended while the fade was still running, so the loop cannot pass
  // without reaching the end.
  EXPECT_EQ(Shown(step->meshRenderer), base);
}

// ---- the end of the run -------------------------------------------------------------------------

TEST_F(FinishLineTest, FinishedWithNothingDeliveredFailsEveryStep) {
  // The runner has to exist when the run finishes; the last test goes without one and expects an
  // error for it.
  Runner();
  Place();
  for (PlayerState other : {PlayerState::Moving, PlayerState::CrossingFinishLine, PlayerState::Dead})
    Player::StateUpdated(other);
  for (int i = 0; i < 9; ++i) {
    if (engine::Animator* a = CharacterOf(i)) {
      EXPECT_TRUE(a->setTriggers().empty()) << "only Finished counts";
    }
  }
  Player::StateUpdated(PlayerState::Finished);
  for (int i = 0; i < 9; ++i) {
    EXPECT_FALSE(Flashing(i)) << "a failure does not flash, step " << i;
    if (engine::Animator* a = CharacterOf(i)) {
      // Comparing the whole list also rules out a stray jump beside the failure trigger.
      EXPECT_EQ(a->setTriggers(), std::vector<std::string>{"sad"}) << i;
    }
  }
}

TEST_F(FinishLineTest, OnlyStepsNoTreatReachedPlayTheirFailure) {
  for (int cleared : {3, 8, 9, 12}) {
    // A new line per round keeps triggers set in one round out of the next.
    Place();
    line->TriggerFailedFrom(cleared);
    for (int i = 0; i < 9; ++i) {
      if (engine::Animator* a = CharacterOf(i)) {
        // With 3 cleared, steps 3 to 8 fail; with 9 or 12 there is no step left to fail.
        EXPECT_EQ(a->IsTriggerSet("sad"), i >= cleared) << cleared << " cleared, step " << i;
      }
    }
  }
}

TEST_F(FinishLineTest, SevenDeliveriesOpenTheMouthFullyAndItClosesAfterTheStackIsEmpty) {
  Runner();
  Place();
  // Seven deliveries within one frame, of which id 6 starts the opening.
  for (int id = 0; id <= 6; ++id) Player::FinishLineStepCleared(id);
  const float opened = Now();
  while (Now() - opened < 0.75f) {
    // The opening is linear over 0.75 s: after 0.375 s the weight is 50.
    EXPECT_NEAR(Mouth(), 100.0f * std::min((Now() - opened) / 0.75f, 1.0f), 1e-3f);
    Frame();
  }
  // One frame beyond the duration, after which the weight must be exactly 100.
  Frame();
  EXPECT_EQ(Mouth(), 100.0f);
  Player::StateUpdated(PlayerState::Finished);
  const float finished = Now();
  for (; Now() - finished < 0.5f; Frame()) EXPECT_EQ(Mouth(), 100.0f) << "he waits before closing";
  // Two frames after the half-second wait the close is under way but not yet done.
  Frame();
  Frame();
  EXPECT_LT(Mouth(), 100.0f);
  EXPECT_GT(Mouth(), 0.0f);
  while (Now() - finished < 0.5f + 0.35f + 0.05f) Frame();
  // The time allowed is the 0.5 s wait, 0.35 s of closing and 0.05 s to spare.
  EXPECT_EQ(Mouth(), 0.0f);
}

TEST_F(FinishLineTest, ClosingDuringTheOpeningStartsFromTheWeightReached) {
  Place();
  BigBoy& giant = *line->bigBoy;
  giant.OpenMouth();
  for (int i = 0; i < 6; ++i) Frame();
  const float reached = Mouth();
  // These two guard the setup: the rest of the test means something only if the opening was caught
  // partway.
  ASSERT_GT(reached, 0.0f);
  ASSERT_LT(reached, 100.0f);
  giant.CloseMouth();
  const float closed = Now();
  while (Now() - closed < 0.65f) Frame();
  // At 0.65 s the half-second wait is over and the close is still running, so the weight must lie
  // between the value reached and zero.
  EXPECT_LT(Mouth(), reached) << "the close runs from the weight at its call, not from the opening's end";
  EXPECT_GT(Mouth(), 0.0f);
  while (Now() - closed < 0.9f) Frame();
  EXPECT_EQ(Mouth(), 0.0f);
}

TEST_F(FinishLineTest, QuickChewsOverlapAndLeaveTheHeadAtRest) {
  Place();
  // A new treat arrives each frame, before the previous chew has ended.
  for (int id = 8; id < 18; ++id) {
    Player::FinishLineStepCleared(id);
    Frame();
    EXPECT_GT(Head().x, 1.0f);
    // The limit is the peak of a single chew, so overlapping chews must not add their scales
    // together.
    EXPECT_LE(Head().x, 1.04f + 1e-5f);
  }
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(Head(), Vector3(1.0f, 1.0f, 1.0f));
}

// ---- the tower ----------------------------------------------------------------------------------

TEST_F(FinishLineTest, TowerHangsFortyOneBlocksTenXToFiftyXBelowItsOrigin) {
  Place();
  const auto& blocks = Final()->Multipliers();
  ASSERT_EQ(blocks.size(), 41u);
  for (int i = 0; i < 41; ++i) {
    // Index 0 is 10X at height -1 and index 40 is 50X at -41. The spacing of 1 matches the one
    // unit the tower rises per delivery.
    EXPECT_EQ(blocks[static_cast<size_t>(i)]->textMesh->text(), MultiplierText(i + 10));
    EXPECT_EQ(blocks[static_cast<size_t>(i)]->transform().localPosition(),
              Vector3(0.0f, -static_cast<float>(i + 1), 0.0f));
  }
  EXPECT_EQ(TowerY(), 0.0f);
  EXPECT_EQ(Final()->MultipliersOffset(), 0);
}

TEST_F(FinishLineTest, BlockHueTurnsOnceEveryFifteenMultipliers) {
  Place();
  const auto& blocks = Final()->Multipliers();
  // Hue falls by 24 degrees per multiplier, and 15 of those make a full turn. 10 is blue at 240
  // degrees, 15 is green at 120, 20 is red at 0, and 25 is blue again. The largest channel stays
  // at 0.9 and the smallest at 0.225.
  const std::pair<int, Color> samples[] = {
      {10, {0.225f, 0.225f, 0.9f}}, {25, {0.225f, 0.225f, 0.9f}}, {40, {0.225f, 0.225f, 0.9f}},
      {11, {0.225f, 0.495f, 0.9f}}, {13, {0.225f, 0.9f, 0.765f}}, {15, {0.225f, 0.9f, 0.225f}},
      {30, {0.225f, 0.9f, 0.225f}}, {18, {0.9f, 0.765f, 0.225f}}, {20, {0.9f, 0.225f, 0.225f}},
      {35, {0.9f, 0.225f, 0.225f}}, {50, {0.9f, 0.225f, 0.225f}}, {23, {0.765f, 0.225f, 0.9f}},
  };
  for (const auto& [multiplier, color] : samples) {
    // The list starts at 10X, so 25X is found at index 15.
    TowerMultiplier* block = blocks[static_cast<size_t>(multiplier - 10)];
    SCOPED_TRACE(multiplier);
    EXPECT_NEAR(block->BaseColor().r, color.r, 1e-3f);
    EXPECT_NEAR(block->BaseColor().g, color.g, 1e-3f);
    EXPECT_NEAR(block->BaseColor().b, color.b, 1e-3f);
    EXPECT_EQ(Shown(block->meshRenderer), block->BaseColor());
  }
}

TEST_F(FinishLineTest, EachDeliveryOnTheLastStepFlashesTheNextBlockAndRaisesTheTowerOne) {
  Place();
  FinishLineFinalStep& step = *Final();
  const auto& blocks = step.Multipliers();
  ASSERT_EQ(step.meshRenderers.size(), 2u);
  // The resting colours are taken before the delivery, since afterwards the renderers show the
  // flash.
  std::vector<Color> body;
  for (auto* r : step.meshRenderers) body.push_back(Shown(r));

  Player::FinishLineStepCleared(8);
  const float first = Now();
  for (size_t k = 0; k < body.size(); ++k) ExpectColorNear(Shown(step.meshRenderers[k]), FlashColorOf(body[k]), "body");
  ExpectColorNear(Shown(blocks[0]->meshRenderer), FlashColorOf(blocks[0]->BaseColor()), "10X");
  EXPECT_EQ(Shown(blocks[1]->meshRenderer), blocks[1]->BaseColor());
  EXPECT_EQ(step.MultipliersOffset(), 1);
  Frame();
  // A one-unit slide takes 0.06 s, so 0.03 s after the delivery the tower stands at 0.5. The
  // expected value has no upper limit, so a frame longer than 0.06 s may carry it past 1 before it
  // settles.
  EXPECT_NEAR(TowerY(), (Now() - first) / 0.06f, Near) << "the slide runs on unclamped";
  while (Now() - first < 0.2f) Frame();
  // About 0.2 s in, the slide and the 0.16 s body flash are over while the 0.5 s block flash still
  // runs, so one moment tells the durations apart.
  EXPECT_EQ(TowerY(), 1.0f);
  for (size_t k = 0; k < body.size(); ++k) EXPECT_EQ(Shown(step.meshRenderers[k]), body[k]) << "body flash is 0.16 s";
  EXPECT_NE(Shown(blocks[0]->meshRenderer), blocks[0]->BaseColor()) << "block flash is 0.5 s";

  Player::FinishLineStepCleared(9);
  // The body flashes for the first delivery to reach this step, whatever its id: id 9 does flash
  // it when it comes first, as in the delivery cases above.
  for (size_t k = 0; k < body.size(); ++k) EXPECT_EQ(Shown(step.meshRenderers[k]), body[k]) << "no second body flash";
  ExpectColorNear(Shown(blocks[1]->meshRenderer), FlashColorOf(blocks[1]->BaseColor()), "11X");
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(TowerY(), 2.0f);
  EXPECT_EQ(step.MultipliersOffset(), 2);
}

TEST_F(FinishLineTest, TheFortyFirstDeliveryShowsFiftyXAndLaterOnesChangeNothing) {
  Place();
  FinishLineFinalStep& step = *Final();
  const auto& blocks = step.Multipliers();
  // Forty deliveries, ids 8 to 47, use up the blocks from 10X to 49X.
  for (int id = 8; id < 8 + 40; ++id) {
    Player::FinishLineStepCleared(id);
    Frame();
  }
  // The forty-first comes without a frame after it, so the 50X block can be checked at full flash.
  Player::FinishLineStepCleared(48);
  EXPECT_EQ(step.MultipliersOffset(), 41);
  EXPECT_EQ(blocks[40]->textMesh->text(), "50X");
  ExpectColorNear(Shown(blocks[40]->meshRenderer), FlashColorOf(blocks[40]->BaseColor()), "50X");
  // Long enough for the last slide and the last block flash to finish; the check after the next
  // delivery needs each block back at its base colour.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(TowerY(), 41.0f);

  // With 41 blocks used there is no next one, so this delivery must neither flash a block or the
  // body nor start a slide.
  Player::FinishLineStepCleared(49);
  EXPECT_EQ(step.MultipliersOffset(), 41);
  for (auto* block : blocks) EXPECT_EQ(Shown(block->meshRenderer), block->BaseColor());
  EXPECT_FALSE(Flashing(8));
  // A slide started by mistake would show once time has moved on.
  Frame();
  EXPECT_EQ(TowerY(), 41.0f);
}

TEST_F(FinishLineTest, SlidesStartedInOneFrameLeaveTheTowerOnTheLastTarget) {
  Place();
  // Ten slides run side by side from the same frame, and the height must end on the target of the
  // last one, 10, rather than on an earlier target or a sum.
  for (int id = 8; id < 18; ++id) Player::FinishLineStepCleared(id);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(TowerY(), 10.0f);
}

// ---- reward blocks ------------------------------------------------------------------------------

class TowerBlockTest : public testsupport::EngineTest {
 protected:
  // Builds the block from a root with a body and a label as siblings, so scaling the body does not
  // scale the label. The references a template would hold are set by hand at the end.
  void SetUp() override {
    testsupport::EngineTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Block");
    engine::GameObject* body = engine::GameObject::Create("Body", &root->transform());
    body->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Box());
    auto* renderer = body->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>();
    // This grey and the "?" label below serve as markers: the reward test expects to find both
    // again when a reward leaves them alone.
    material->SetColor("_BaseColor", Color(0.3f, 0.3f, 0.3f));
    renderer->SetSharedMaterial(material);
    label = engine::GameObject::Create("Label", &root->transform())->AddComponent<engine::Text>();
    label->SetText("?");
    block = root->AddComponent<FinishLineTowerBlock>();
    block->blockMeshRenderer = renderer;
    block->textMesh = label;
  }
  FinishLineTowerBlock* block = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(TowerBlockTest, RewardSetsColourLabelAndHeight) {
  struct Case {
    BlockReward reward;
    Color color;
    const char* text;
    bool labelShown;
    float height;
  };
  // Expected colours are read from the block's own fields, so the test checks which one is chosen
  // and not its value.
  const FinishLineTowerBlock& defaults = *block;
  const Color unchanged(0.3f, 0.3f, 0.3f);
  // The order matters, because one block goes through the rows in turn. Glacette comes first to
  // find the grey and the "?" untouched, and Hand and Death expect the "50X" text that the row
  // before them left behind.
  const Case cases[] = {
      {BlockReward::Glacette, unchanged, "?", true, 1.5f},
      {BlockReward::CoinsX2, defaults.coins2X, "2X", true, 2.0f},
      {BlockReward::CoinsX4, defaults.coins4X, "4X", true, 1.75f},
      {BlockReward::CoinsX25, defaults.coins25X, "25X", true, 1.25f},
      {BlockReward::CoinsX50, defaults.coins50X, "50X", true, 1.0f},
      {BlockReward::Hand, defaults.coins50X, "50X", true, 1.5f},
      {BlockReward::Death, defaults.death, "50X", false, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reward));
    block->SetReward(c.reward);
    EXPECT_EQ(block->Reward(), c.reward);
    EXPECT_EQ(block->Height(), c.height);
    EXPECT_EQ(Shown(block->blockMeshRenderer), c.color);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->enabled(), c.labelShown);
    EXPECT_EQ(block->blockMeshRenderer->transform().localScale(), Vector3(1.0f, c.height, 1.0f));
    // The label sits at half the block's height: a block of 2.0 puts it at 1.0.
    EXPECT_EQ(label->transform().localPosition(), Vector3(0.0f, 0.5f * c.height, 0.0f));
  }
}

TEST_F(TowerBlockTest, FlashPulsesCountTimesThreeTenthsOfASecondEach) {
  block->SetReward(BlockReward::CoinsX3);
  const Color base = Shown(block->blockMeshRenderer);
  block->Flash(3);
  const float start = engine::Time::time();
  // Time of the last frame whose colour differed from the base, which marks the end of the
  // pulsing.
  float lastPulsing = 0.0f;
  float widest = 1.0f;
  // Runs past the expected 0.9 s, so a fourth pulse would be noticed.
  while (engine::Time::time() - start < 1.2f) {
    engine::Engine::RunFrame();
    if (Shown(block->blockMeshRenderer) != base) lastPulsing = engine::Time::time() - start;
    widest = std::max(widest, block->blockMeshRenderer->transform().localScale().x);
    EXPECT_EQ(block->blockMeshRenderer->transform().localScale().y, 2.0f) << "the height stays";
  }
  // Three pulses of 0.3 s end at 0.9 s; the bounds leave room for where the frames happen to fall.
  EXPECT_GT(lastPulsing, 0.8f);
  EXPECT_LT(lastPulsing, 0.97f);
  // Width peaks at 1.2. The lower bound is slightly less because a frame need not land exactly on
  // the peak.
  EXPECT_GT(widest, 1.19f);
  EXPECT_LE(widest, 1.2f + 1e-5f);
  EXPECT_EQ(Shown(block->blockMeshRenderer), base);
  EXPECT_EQ(block->blockMeshRenderer->transform().localScale(), Vector3(1.0f, 2.0f, 1.0f));
  // Stopping after the pulses have run out must leave the colour alone.
  block->StopFlashing();
  EXPECT_EQ(Shown(block->blockMeshRenderer), base);
}

// ---- a line missing its parts -------------------------------------------------------------------

TEST_F(FinishLineTest, LineWithoutStepsOrGiantReportsOnceAndCarriesOn) {
  auto* bare = engine::GameObject::Create("finish-line")->AddComponent<FinishLine>();
  // The start frame runs before the capture begins, so the counts below cover the events alone.
  Frame();
  coretest::LogCapture log;
  // With its parts in place, a line would flash, open the mouth and chew for these ids. Several of
  // them hit the same gap, which shows that the error is not repeated.
  for (int id : {0, 6, 9, 9}) Player::FinishLineStepCleared(id);
  // Without steps the target falls back to the line's own transform, so callers still get
  // somewhere to deliver to.
  EXPECT_EQ(bare->GetDeliveryTarget(3), &bare->transform());
  EXPECT_EQ(bare->BigBoyTransform(), nullptr);
  Player::StateUpdated(PlayerState::Finished);
  Player::StateUpdated(PlayerState::Finished);
  auto count = [&](const char* part) {
    return std::count_if(log.errors.begin(), log.errors.end(),
                         [&](const std::string& e) { return e.find(part) != std::string::npos; });
  };
  EXPECT_EQ(count("no steps"), 1);
  EXPECT_EQ(count("no giant"), 1);
  EXPECT_EQ(count("no runner"), 1);
  // The total shows that nothing was logged besides the three errors counted above.
  EXPECT_EQ(log.errors.size(), 3u);
}

}  // namespace
