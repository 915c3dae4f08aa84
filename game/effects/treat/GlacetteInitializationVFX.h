#pragma once
// Dresses a treat for its kind when it joins the stack: shows the kind's parts, puts the kind's meshes
// in place, gives each treat material the extent of the mesh it draws and colours scoops and yogurt.

#include "game/effects/treat/GlacetteHook.h"

namespace engine {
class MeshRenderer;
class MeshFilter;
}  // namespace engine

namespace Main::CoreModule {

class GlacetteInitializationVFX : public GlacetteHook {
 public:
  /// Sets "_YMax", "_YMin", "_XMax" and "_XMin" on renderer's own material from the local box of the
  /// mesh filter draws; nothing when either or the mesh is missing.
  static void SetBoundsProperties(engine::MeshRenderer* renderer, const engine::MeshFilter* filter);

 protected:
  void OnInitialized() override;
};

}  // namespace Main::CoreModule
