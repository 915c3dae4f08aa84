/*
 * Turns a sum of money into coin-stack pictures that fly on screen, each reporting its share on
 * landing. TransferMoney splits the sum by the player's level and starts one coroutine per share,
 * so the flights overlap and TransferMoney returns before they finish. The saved balance is only
 * read for the level here and is never changed.
 */
#include "game/screens/MoneyTransfer.h"

#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/content/save/PlayerInfo.h"
#include "game/helpers/Easings.h"
#include "game/helpers/PublishedInstance.h"
#include "game/helpers/Tween.h"
#include "game/screens/Money.h"

namespace Main::UIModule {

using engine::Vector2;

namespace {
// One leg of a stack's flight, landing exactly on to.
engine::Routine Glide(engine::RectTransform* stack, Vector2 from, Vector2 to, float duration, float (*ease)(float)) {
  engine::Routine glide = Tween(duration, [=](float t) { stack->SetAnchoredPosition(from + (to - from) * ease(t)); });
  co_await std::move(glide);
}
}  // namespace

void MoneyTransfer::Awake() { Instance = this; }

void MoneyTransfer::OnDestroy() { ReleaseInstance(this, Instance); }

int32_t MoneyTransfer::CoinsPerStack(int32_t levelReached) {
  if (levelReached < 3) return 20;
  if (levelReached < 5) return 100;
  return 200;
}

std::vector<int32_t> MoneyTransfer::SplitIntoStacks(int32_t moneySum, int32_t levelReached, int stackCount) {
  const int32_t perStack = CoinsPerStack(levelReached);
  std::vector<int32_t> shares;
  // Stops early once the sum is used up, so there may be fewer shares than stacks. At level 4 a
  // sum of 250 over five stacks gives 100, 100, 50; over two stacks it gives 100, 150.
  for (int i = 0; i < stackCount && moneySum > 0; ++i) {
    // The last picture carries whatever is left, however much that is.
    const int32_t share = moneySum < perStack || i == stackCount - 1 ? moneySum : perStack;
    shares.push_back(share);
    moneySum -= share;
  }
  return shares;
}

void MoneyTransfer::TransferMoney(int32_t moneySum, MoneyTransferSource flow) {
  if (moneySum <= 0) return;
  // Content must be built before the split, because the split takes its limit from the number of
  // stacks.
  if (stacks.empty() && buildContent) buildContent(*this);
  const std::vector<int32_t> shares =
      SplitIntoStacks(moneySum, CoreModule::PlayerInfo::LevelReached(), static_cast<int>(stacks.size()));
  for (size_t i = 0; i < shares.size(); ++i)
    if (stacks[i]) StartCoroutine(Flight(stacks[i], shares[i], flow));
}

engine::Routine MoneyTransfer::Flight(engine::RectTransform* stack, int32_t share, MoneyTransferSource flow) {
  stack->gameObject().SetActive(true);
  engine::Transform* start = flow == MoneyTransferSource::CommitRVFlow ? commitRVFlowAnchor : skipRVFlowAnchor;
  engine::Transform& pose = stack->transform();
  if (start) pose.SetPosition(start->position());
  engine::Vector3 local = pose.localPosition();
  // Set after the world position, which would otherwise overwrite this depth.
  local.z = FlightDepth;
  pose.SetLocalPosition(local);
  // Moving the anchor onto the counter's icon lets the landing point be read below as an anchored
  // position, the units the glides work in.
  if (localAnchor && Money::Instance) localAnchor->transform().SetPosition(Money::Instance->IconPosition());

  const float angle = engine::Random::Range(0.0f, 360.0f);
  const float radius = engine::Random::Range(BurstRadiusMin, BurstRadiusMax);
  const Vector2 offset(radius * std::cos(angle), radius * std::sin(angle));
  const Vector2 from = stack->anchoredPosition();
  const Vector2 burst = from + offset;
  // Both legs are timed by the burst radius: a radius of 150 takes 0.5 s out and about 0.68 s in,
  // however far away the counter is.
  engine::Routine out = Glide(stack, from, burst, offset.magnitude() / BurstOutSpeed, Easings::SineEaseOut);
  co_await std::move(out);
  // Without an anchor the stack stays at its burst point for the second leg and still reports its
  // share.
  const Vector2 landing = localAnchor ? localAnchor->anchoredPosition() : burst;
  engine::Routine in = Glide(stack, burst, landing, offset.magnitude() / FlyInSpeed, Easings::SineEaseIn);
  co_await std::move(in);
  stack->gameObject().SetActive(false);
  TransferComplete(share);
}

}  // namespace Main::UIModule
