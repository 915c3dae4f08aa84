#pragma once
// Base of every visual effect of a treat: it hears the treat events of the whole stack while enabled,
// keeps those of its own treat, and hands each to one hook. The hooks are empty here.

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/content/catalogue/ContentKeys.h"

namespace engine {
class Texture2D;
}

namespace Main::CoreModule {

class Glacette;
class GlacetteComponents;

class GlacetteHook : public engine::Behaviour {
 public:
  GlacetteHook();

  /// Looks up the treat and its parts on this object. An override calls this first.
  void Awake() override;

 protected:
  Glacette* glacette = nullptr;
  GlacetteComponents* components = nullptr;

  virtual void OnInitialized() {}
  virtual void OnJuiceAdded() {}
  virtual void OnToppingAdded() {}
  virtual void OnSauceAdded() {}
  virtual void OnFruitAdded() {}
  virtual void OnOrnamentInserted(Ornament ornament) { (void)ornament; }
  virtual void OnDelivery() {}
  virtual void OnBombTextureAdded(const std::shared_ptr<engine::Texture2D>& texture) { (void)texture; }
  virtual void OnGlitterAdded(engine::Color color) { (void)color; }
  virtual void OnShook() {}
  virtual void OnFreezed() {}
  virtual void OnSquashed() {}
  virtual void OnMelted() {}
  virtual void OnRevived() {}
  virtual void OnReachedEnd() {}

 private:
  bool IsOwn(const Glacette* treat) const { return treat != nullptr && treat == glacette; }

  void OnGlacetteInitialized(Glacette* treat);
  void OnGlacetteFilledWithJuice(Glacette* treat);
  void OnGlacetteToppingAdded(Glacette* treat);
  void OnGlacetteSauceAdded(Glacette* treat);
  void OnGlacetteFruitAdded(Glacette* treat);
  void OnGlacetteOrnamentInserted(Glacette* treat, Ornament ornament);
  void OnGlacetteBombTextureAdded(Glacette* treat, std::shared_ptr<engine::Texture2D> texture);
  void OnGlacetteGlitterAdded(Glacette* treat, engine::Color color);
  void OnGlacetteShook(Glacette* treat);
  void OnGlacetteDelivered(Glacette* treat);
  void OnGlacetteFreezed(Glacette* treat);
  void OnGlacetteSquashed(Glacette* treat);
  void OnGlacetteMelted(Glacette* treat);
  void OnGlacetteRevived(Glacette* treat);
  void OnGlacettedReachedEnd(Glacette* treat);
};

}  // namespace Main::CoreModule
