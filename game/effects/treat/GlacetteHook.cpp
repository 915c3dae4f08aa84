/*
 * Turns the events of the Glacette class into calls on the effects of a single treat. The events
 * are shared by all treats and pass the sender along, so each handler checks IsOwn and drops the
 * ones meant for others. What passes goes on to a hook such as OnFreezed, which a derived effect
 * overrides. Awake looks up the treat and its components on the same object, and the effects rely
 * on both pointers in their hooks.
 */
#include "game/effects/treat/GlacetteHook.h"

#include "engine/scene/GameObject.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"

namespace Main::CoreModule {

// A new treat event needs a binding here, a handler that filters with IsOwn and a hook for the
// effects to override.
GlacetteHook::GlacetteHook() {
  // Bound in this order while enabled; several effects on one treat run in the order they were enabled.
  ListenWhileEnabled(Glacette::Initialized, &GlacetteHook::OnGlacetteInitialized);
  ListenWhileEnabled(Glacette::JuiceAdded, &GlacetteHook::OnGlacetteFilledWithJuice);
  ListenWhileEnabled(Glacette::ToppingAdded, &GlacetteHook::OnGlacetteToppingAdded);
  ListenWhileEnabled(Glacette::SauceAdded, &GlacetteHook::OnGlacetteSauceAdded);
  ListenWhileEnabled(Glacette::FruitAdded, &GlacetteHook::OnGlacetteFruitAdded);
  ListenWhileEnabled(Glacette::OrnamentAdded, &GlacetteHook::OnGlacetteOrnamentInserted);
  ListenWhileEnabled(Glacette::BombTextureAdded, &GlacetteHook::OnGlacetteBombTextureAdded);
  ListenWhileEnabled(Glacette::GlitterAdded, &GlacetteHook::OnGlacetteGlitterAdded);
  ListenWhileEnabled(Glacette::Shook, &GlacetteHook::OnGlacetteShook);
  ListenWhileEnabled(Glacette::Delivered, &GlacetteHook::OnGlacetteDelivered);
  ListenWhileEnabled(Glacette::Frozen, &GlacetteHook::OnGlacetteFreezed);
  ListenWhileEnabled(Glacette::Squashed, &GlacetteHook::OnGlacetteSquashed);
  ListenWhileEnabled(Glacette::Melted, &GlacetteHook::OnGlacetteMelted);
  ListenWhileEnabled(Glacette::Revived, &GlacetteHook::OnGlacetteRevived);
  ListenWhileEnabled(Glacette::ReachedEnd, &GlacetteHook::OnGlacettedReachedEnd);
}

// An effect with its own Awake must call this one before it uses either pointer, as
// GlacetteFreezeVFX does.
void GlacetteHook::Awake() {
  glacette = GetComponent<Glacette>();
  components = GetComponent<GlacetteComponents>();
}

void GlacetteHook::OnGlacetteInitialized(Glacette* treat) {
  if (IsOwn(treat)) OnInitialized();
}
void GlacetteHook::OnGlacetteFilledWithJuice(Glacette* treat) {
  if (IsOwn(treat)) OnJuiceAdded();
}
void GlacetteHook::OnGlacetteToppingAdded(Glacette* treat) {
  if (IsOwn(treat)) OnToppingAdded();
}
void GlacetteHook::OnGlacetteSauceAdded(Glacette* treat) {
  if (IsOwn(treat)) OnSauceAdded();
}
void GlacetteHook::OnGlacetteFruitAdded(Glacette* treat) {
  if (IsOwn(treat)) OnFruitAdded();
}
void GlacetteHook::OnGlacetteOrnamentInserted(Glacette* treat, Ornament ornament) {
  if (IsOwn(treat)) OnOrnamentInserted(ornament);
}
// The texture comes in by value, so this call holds a share of it until the hook returns.
void GlacetteHook::OnGlacetteBombTextureAdded(Glacette* treat, std::shared_ptr<engine::Texture2D> texture) {
  if (IsOwn(treat)) OnBombTextureAdded(texture);
}
void GlacetteHook::OnGlacetteGlitterAdded(Glacette* treat, engine::Color color) {
  if (IsOwn(treat)) OnGlitterAdded(color);
}
void GlacetteHook::OnGlacetteShook(Glacette* treat) {
  if (IsOwn(treat)) OnShook();
}
void GlacetteHook::OnGlacetteDelivered(Glacette* treat) {
  if (IsOwn(treat)) OnDelivery();
}
// Freezing has more than one listener on a treat: GlacetteFreezeVFX swaps the meshes and
// GlacetteFruitVFX hides the pieces.
void GlacetteHook::OnGlacetteFreezed(Glacette* treat) {
  if (IsOwn(treat)) OnFreezed();
}
void GlacetteHook::OnGlacetteSquashed(Glacette* treat) {
  if (IsOwn(treat)) OnSquashed();
}
void GlacetteHook::OnGlacetteMelted(Glacette* treat) {
  if (IsOwn(treat)) OnMelted();
}
// GlacetteFruitVFX reads the melted and squashed state inside this call, so the event has to come
// before that state is cleared.
void GlacetteHook::OnGlacetteRevived(Glacette* treat) {
  if (IsOwn(treat)) OnRevived();
}
void GlacetteHook::OnGlacettedReachedEnd(Glacette* treat) {
  if (IsOwn(treat)) OnReachedEnd();
}

}  // namespace Main::CoreModule
