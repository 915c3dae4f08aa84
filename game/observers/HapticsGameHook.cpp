/*
 * Answers game and screen events with one feedback each, passing the hook's name along as a label.
 * The events arrive through the subscriptions made by GameObserver, so nothing here subscribes or
 * runs on its own. Except in the progression booster's hook, the kind of feedback is fixed in the
 * code and the arguments are ignored. The lever hook is the one that keeps state: it remembers
 * when it last played and skips calls that come too soon.
 */
#include "game/observers/HapticsGameHook.h"

#include "engine/core/Time.h"
#include "game/core/feedback/HapticsController.h"

// The hook's name goes with the feedback so a run's record says who asked.
#define HAPTIC(hook, type) HapticsController::PlayHaptic(HapticTypes::type, #hook)

namespace Main::Haptics {

using namespace CoreModule;

void HapticsGameHook::Game_Collectables_OnMoldCollected(CollectableMold*) {
  // The macro quotes the name as plain text, which the compiler does not check against the method:
  // renaming a hook means changing both, or the old name goes on being passed.
  HAPTIC(Game_Collectables_OnMoldCollected, SoftImpact);
}
void HapticsGameHook::Game_Collectables_OnIceCreamConeCollected(int32_t) {
  // The number passed has no effect; one event gives one feedback whatever it holds.
  HAPTIC(Game_Collectables_OnIceCreamConeCollected, SoftImpact);
}
void HapticsGameHook::Game_Collectables_OnFlexIcecreamConeCollected(const ColorProfile*) {
  HAPTIC(Game_Collectables_OnFlexIcecreamConeCollected, SoftImpact);
}
void HapticsGameHook::Game_Collectables_OnFrozenYogurtCollected(FrozenYogurt) {
  HAPTIC(Game_Collectables_OnFrozenYogurtCollected, SoftImpact);
}
void HapticsGameHook::Game_Collectables_OnSundaeCollected(CollectableSundae*) {
  HAPTIC(Game_Collectables_OnSundaeCollected, SoftImpact);
}
// No gap is kept between coins, so several collected in one frame ask for several feedbacks.
void HapticsGameHook::Game_Collectables_OnCoinCollected() { HAPTIC(Game_Collectables_OnCoinCollected, SoftImpact); }
void HapticsGameHook::Game_Collectables_TextureBombCollected() {
  HAPTIC(Game_Collectables_TextureBombCollected, SoftImpact);
}
void HapticsGameHook::Game_Collectables_PowerUpCollected(PowerUp) {
  HAPTIC(Game_Collectables_PowerUpCollected, SoftImpact);
}
void HapticsGameHook::Game_Interactables_OnButtonPushed(int32_t) {
  // Buttons, the lever's end, both pinatas and the finish line use MediumImpact, which sets them
  // apart from the SoftImpact of collected things.
  HAPTIC(Game_Interactables_OnButtonPushed, MediumImpact);
}
void HapticsGameHook::Game_Interactables_OnLeverPushed(int32_t, float) {
  const float now = engine::Time::time();
  // After a feedback at 2.00 s, pushes at 2.02 and 2.04 are dropped and one at 2.07 plays. The
  // stamp starts at 0, so pushes in the first 0.06 s of game time are dropped too.
  if (now < leverTimeStamp + LeverInterval) return;
  HAPTIC(Game_Interactables_OnLeverPushed, LightImpact);
  // Stamped only when a feedback is played: stamping dropped pushes as well would move the gap
  // along every frame, and at usual frame rates a steady push would fall silent after its first
  // feedback.
  leverTimeStamp = now;
}
void HapticsGameHook::Game_Interactables_OnLeverReachedEnd() {
  HAPTIC(Game_Interactables_OnLeverReachedEnd, MediumImpact);
}
void HapticsGameHook::Game_Interactables_OnPinataDestroyed() {
  HAPTIC(Game_Interactables_OnPinataDestroyed, MediumImpact);
}
void HapticsGameHook::Game_Interactables_OnGoldenPinataDestroyed() {
  HAPTIC(Game_Interactables_OnGoldenPinataDestroyed, MediumImpact);
}
// Most additions use LightImpact, while shaking, glitter and ornaments use SoftImpact. The pointer
// is never read, so these hooks need no null check.
void HapticsGameHook::Game_Glacette_JuiceAdded(Glacette*) { HAPTIC(Game_Glacette_JuiceAdded, LightImpact); }
void HapticsGameHook::Game_Glacette_Frozen(Glacette*) { HAPTIC(Game_Glacette_Frozen, LightImpact); }
void HapticsGameHook::Game_Glacette_ToppingAdded(Glacette*) { HAPTIC(Game_Glacette_ToppingAdded, LightImpact); }
void HapticsGameHook::Game_Glacette_SauceAdded(Glacette*) { HAPTIC(Game_Glacette_SauceAdded, LightImpact); }
void HapticsGameHook::Game_Glacette_FruitAdded(Glacette*) { HAPTIC(Game_Glacette_FruitAdded, LightImpact); }
void HapticsGameHook::Game_Glacette_Shook(Glacette*) { HAPTIC(Game_Glacette_Shook, SoftImpact); }
void HapticsGameHook::Game_Glacette_TextureAdded(Glacette*, const std::shared_ptr<engine::Texture2D>&) {
  HAPTIC(Game_Glacette_TextureAdded, LightImpact);
}
void HapticsGameHook::Game_Glacette_GlitterAdded(Glacette*, engine::Color) {
  HAPTIC(Game_Glacette_GlitterAdded, SoftImpact);
}
void HapticsGameHook::Game_Glacette_OrnamentAdded(Glacette*, Ornament) {
  HAPTIC(Game_Glacette_OrnamentAdded, SoftImpact);
}
// Melting, squashing and destruction each play on their own; if one Glacette raises two of them,
// nothing here merges the feedbacks.
void HapticsGameHook::Game_Glacette_Melted(Glacette*) { HAPTIC(Game_Glacette_Melted, LightImpact); }
void HapticsGameHook::Game_Glacette_Squashed(Glacette*) { HAPTIC(Game_Glacette_Squashed, LightImpact); }
void HapticsGameHook::Game_Glacette_Destroyed(Glacette*) { HAPTIC(Game_Glacette_Destroyed, LightImpact); }
void HapticsGameHook::Game_Glacette_Delivered(Glacette*) { HAPTIC(Game_Glacette_Delivered, SoftImpact); }
void HapticsGameHook::Game_Glacette_CrossedFinishLine() { HAPTIC(Game_Glacette_CrossedFinishLine, MediumImpact); }
void HapticsGameHook::UI_Global_OnClick() { HAPTIC(UI_Global_OnClick, LightImpact); }
// Plays for each update the counter reports; unlike the lever, no interval limits it.
void HapticsGameHook::UI_Global_MoneyCounterUpdated() { HAPTIC(UI_Global_MoneyCounterUpdated, Selection); }
void HapticsGameHook::UI_PostGame_OnProgressionBoosterClicked(bool isPerfect) {
  // Calls the controller directly because the macro pastes its type behind HapticTypes::, where a
  // conditional cannot stand. The label is therefore typed by hand.
  HapticsController::PlayHaptic(isPerfect ? HapticTypes::MediumImpact : HapticTypes::LightImpact,
                                "UI_PostGame_OnProgressionBoosterClicked");
}

#undef HAPTIC

}  // namespace Main::Haptics
