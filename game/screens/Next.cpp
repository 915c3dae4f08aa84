/*
 * Shows the next-level button with a springy growth and, when pressed, asks the transitions
 * handler for a standard level.
 */
#include "game/screens/Next.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/helpers/Easings.h"
#include "game/helpers/Tween.h"

namespace Main::UIModule {

void Next::Show() {
  if (!content) return;
  content->SetActive(true);
  StartCoroutine(Appear());
}

void Next::GoNext() {
  if (CoreModule::TransitionsHandler::Instance)
    CoreModule::TransitionsHandler::Instance->Transition(CoreModule::LevelType::LevelStandard);
}

engine::Routine Next::Appear() {
  engine::Transform* t = &content->transform();
  engine::Routine grow = Tween(ShowDuration, [t](float u) {
    // The eased value passes 1 before settling, so the scale briefly exceeds full size on its way
    // from 0.7 to 1.
    t->SetLocalScale(engine::Vector3::one * (StartScale + (1.0f - StartScale) * Easings::BackEaseOut(u)));
  });
  co_await std::move(grow);
  t->SetLocalScale(engine::Vector3::one);
}

}  // namespace Main::UIModule
