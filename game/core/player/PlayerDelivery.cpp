#include "game/core/player/Player.h"

#include <cstddef>
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/player/Path.h"
#include "game/core/player/RunnerTuning.h"
#include "game/entities/base/IFinishLine.h"

namespace Main::CoreModule {

void Player::Deliver() {
  IFinishLine* line = IFinishLine::Current;
  if (!line) return;  // the line went away under the runner; nothing to sell to
  const float runnerZ = transform().position().z;
  for (size_t i = glacettes.size(); i-- > 0;) {
    if (i >= glacettes.size()) continue;
    const float d = (runnerZ - line->ZPosition()) + RunnerTuning::Spacing * static_cast<float>(i);
    if (d <= 0.0f) continue;
    const int32_t step = Path::SampleMultipliersTriggered(d);
    // Zones count the steps from 1; the final step's zone sells every treat that reaches it.
    if (step != IFinishLine::StepCount && step <= finishLineStepsCleared_) continue;
    Glacette* glacette = glacettes[i];
    // The giant swallows what the final step takes: those treats vanish once there.
    glacette->Deliver(line->GetDeliveryTarget(finishLineStepsCleared_),
                      finishLineStepsCleared_ >= IFinishLine::LastStep);
    GlacetteSold(glacette, IFinishLine::SaleMultiplier(finishLineStepsCleared_));
    RemoveGlacette(glacette);
    const int32_t cleared = finishLineStepsCleared_++;
    FinishLineStepCleared(cleared);
  }
  if (glacettes.empty()) SetState(PlayerState::Finished);
}

}  // namespace Main::CoreModule
