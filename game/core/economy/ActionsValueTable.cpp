/*
 * Values a treat change as a weight fixed by its task times a shared multiplier. That multiplier
 * starts at 1 and is not worked out on request: OnStateUpdated reads the upgrade again at each
 * game-state event. An upgrade bought between two events therefore counts from the later one.
 */
#include "game/core/economy/ActionsValueTable.h"

#include <string>

#include "engine/core/Log.h"
#include "game/content/save/UpgradesInfo.h"
#include "game/helpers/PublishedInstance.h"

namespace Main::CoreModule {

float ActionsValueTable::GetActionValue(TaskType task) const {
  // There is no default case, so a value outside the list leaves the switch and reaches the logged
  // 0 below.
  switch (task) {
    case TaskType::MoldCollected:
    case TaskType::JuiceAdded: return multiplier;
    case TaskType::ToppingAdded:
    case TaskType::SauceAdded:
    case TaskType::FruitsAdded:
    case TaskType::TextureAdded:
    case TaskType::OrnamentAdded:
    case TaskType::GlitterAdded:
    case TaskType::Shook: return multiplier * 3.0f;
    case TaskType::Frozen: return multiplier * 2.0f;
  }
  engine::Log::Error("ActionsValueTable: task " + std::to_string(static_cast<int32_t>(task)) +
                     " has no value; it adds 0");
  return 0.0f;
}

void ActionsValueTable::Awake() { Instance = this; }

ActionsValueTable::ActionsValueTable() {
  ListenWhileEnabled(GameController::StateUpdated, &ActionsValueTable::OnStateUpdated);
}

void ActionsValueTable::OnDestroy() { ReleaseInstance(this, Instance); }

void ActionsValueTable::OnStateUpdated(GameState) {
  // The upgrade is a percentage: 20 gives a multiplier of 1.2, so freezing is worth 2.4 and a
  // topping 3.6.
  multiplier = 1.0f + static_cast<float>(UpgradesInfo::GlacetteValue()) / 100.0f;
}

}  // namespace Main::CoreModule
