#pragma once
// Plants the inserted ornament on top of its treat, at once, at the height of the treat's kind.

#include "game/content/catalogue/GlacetteType.h"
#include "game/effects/treat/GlacetteHook.h"

namespace Main::CoreModule {

class GlacetteOrnamentVFX : public GlacetteHook {
 public:
  /// Local height of the ornament anchor for a treat of type; a flex ice cream's rises with its
  /// scoops (the colours of its profile), up to ten.
  static float AnchorHeight(GlacetteType type, int scoops);

 protected:
  void OnOrnamentInserted(Ornament ornament) override;
};

}  // namespace Main::CoreModule
