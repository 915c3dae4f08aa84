#pragma once
// The coin flight of money already credited to the saved balance: the sum is split into coin stacks
// that burst out of a start anchor and fly into the money counter, each landing stack announcing its
// share, so the counter catches up with the balance. One per level scene.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Main::UIModule {

/// Only chooses where the stacks start.
enum class MoneyTransferSource : int32_t { CommitRVFlow = 0, SkipRVFlow = 1 };

class MoneyTransfer : public engine::Behaviour {
 public:
  /// Burst speeds in interface units per second: out from the anchor, then in to the counter.
  static constexpr float BurstOutSpeed = 300.0f;
  static constexpr float FlyInSpeed = 220.0f;
  static constexpr float BurstRadiusMin = 80.0f;
  static constexpr float BurstRadiusMax = 220.0f;
  /// Stacks sit in front of the rest of the screen while they fly.
  static constexpr float FlightDepth = -100.0f;

  /// The scene's transfer; null until one wakes and after it is destroyed.
  static inline MoneyTransfer* Instance = nullptr;
  /// Once per landing stack, with that stack's share.
  static inline engine::Event<int32_t> TransferComplete;

  // Scene settings.
  engine::RectTransform* localAnchor = nullptr;
  std::vector<engine::RectTransform*> stacks;
  engine::Transform* commitRVFlowAnchor = nullptr;
  engine::Transform* skipRVFlowAnchor = nullptr;
  /// Makes the objects above, under the transfer's own object, the first time coins fly.
  std::function<void(MoneyTransfer&)> buildContent;

  /// Splits moneySum into stacks and starts their flights from the flow's anchor; returns at once.
  void TransferMoney(int32_t moneySum, MoneyTransferSource flow);

  /// The shares of moneySum over at most stackCount stacks at the player's level reached.
  static std::vector<int32_t> SplitIntoStacks(int32_t moneySum, int32_t levelReached, int stackCount);
  /// Coins a full stack carries at the player's level reached.
  static int32_t CoinsPerStack(int32_t levelReached);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine Flight(engine::RectTransform* stack, int32_t share, MoneyTransferSource flow);
};

}  // namespace Main::UIModule
