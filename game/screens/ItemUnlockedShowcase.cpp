/*
 * Plays the reveal of an unlocked item and carries out the player's answer to it. ShowcaseItem
 * stores the item, writes its headline and starts two coroutines side by side: one springs the
 * headline, the other holds back the equip button and then the skip label. UseIt and MaybeLater
 * both read the stored item, open the matching store tab and hide the content; only UseIt changes
 * the equipped id.
 */
#include "game/screens/ItemUnlockedShowcase.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/content/save/PlayerInfo.h"
#include "game/helpers/Easings.h"
#include "game/helpers/GameObjectExtensions.h"
#include "game/helpers/Tween.h"
#include "game/screens/RewardObtained.h"
#include "game/screens/Store.h"

namespace Main::UIModule {

using CoreModule::ItemType;

namespace {
void SetUniformScale(engine::Transform* transform, float s, float z) {
  if (transform) transform->SetLocalScale(engine::Vector3(s, s, z));
}
void SetAlpha(engine::Text* text, float alpha) {
  if (!text) return;
  engine::Color c = text->color();
  c.a = alpha;
  text->SetColor(c);
}
// Passes null through, so an unassigned text gives a null transform, which SetUniformScale then
// ignores.
engine::Transform* TransformOf(engine::Component* component) { return component ? &component->transform() : nullptr; }
}  // namespace

void ItemUnlockedShowcase::ShowcaseItem(CoreModule::ItemInfo unlocked) {
  SetShown(content, true);
  item = unlocked;
  const char* headline = item.ItemType == ItemType::Hand ? RewardObtained::HandTitle : RewardObtained::GlacetteTitle;
  if (itemUnlockedTextMesh) itemUnlockedTextMesh->SetText(headline);
  if (itemUnlockedTextMeshOutline) itemUnlockedTextMeshOutline->SetText(headline);
  // A second item won before the first overlay settled starts its own show from the beginning.
  StopAllCoroutines();
  StartCoroutine(HeadlineAnimation());
  StartCoroutine(ButtonsAnimation());
}

// Any type other than Hand is equipped as a glacette. The id is set before the tab opens, so the
// store menu is shown with the new choice already in place.
void ItemUnlockedShowcase::UseIt() {
  if (item.ItemType == ItemType::Hand) CoreModule::PlayerInfo::SetHandID(item.Value);
  else CoreModule::PlayerInfo::SetGlacetteID(item.Value);
  ShowItemTab();
  SendInteractionFeedback();
  SetShown(content, false);
}

void ItemUnlockedShowcase::MaybeLater() {
  ShowItemTab();
  SendInteractionFeedback();
  SetShown(content, false);
}

engine::Routine ItemUnlockedShowcase::HeadlineAnimation() {
  engine::Transform* headline = TransformOf(itemUnlockedTextMeshOutline);
  engine::Routine pop = Tween(HeadlineDuration, [headline](float p) {
    // The last step uses exactly 1 instead of the eased value, so the headline settles at its true
    // size.
    SetUniformScale(headline, p < 1.0f ? Easings::ElasticEaseOut(p) : 1.0f, 1.0f);
  });
  co_await std::move(pop);
}

// Runs on the same clock as the headline, which ends at 0.9 s: the button appears at 1.2 s, has
// popped by about 1.7 s, and the skip label is opaque near 2.05 s.
engine::Routine ItemUnlockedShowcase::ButtonsAnimation() {
  engine::Transform* tryIt = tryItButton;
  engine::Text* skip = skipTextMesh;
  SetShown(buttonsContent, false);
  SetShown(skip, false);
  co_await engine::WaitForSeconds(ButtonsDelay);
  SetShown(buttonsContent, true);
  engine::Routine popIn = Tween(ButtonsPopDuration, [tryIt](float p) {
    // Maps the ease onto 0.7 to 1: an eased value of 0 gives 0.7, and an overshoot of 1.1 gives
    // 1.03 before it settles.
    const float s = p < 1.0f ? ButtonsPopStartScale + (1.0f - ButtonsPopStartScale) * Easings::BackEaseOut(p) : 1.0f;
    SetUniformScale(tryIt, s, s);
  });
  co_await std::move(popIn);
  // Made transparent before it is shown, otherwise the label would flash at its old alpha before
  // the fade.
  SetAlpha(skip, 0.0f);
  SetShown(skip, true);
  engine::Routine fadeIn = Tween(SkipFadeDuration, [skip](float p) { SetAlpha(skip, p); });
  co_await std::move(fadeIn);
}

void ItemUnlockedShowcase::ShowItemTab() {
  // Without a store the tab switch is skipped, but the callers still close the overlay.
  if (!Store::Instance) return;
  if (item.ItemType == ItemType::Hand) Store::Instance->ShowHandsMenu();
  else Store::Instance->ShowGlacettesMenu();
}

}  // namespace Main::UIModule
