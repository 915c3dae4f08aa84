/*
 * Searches the scene afresh on each call for the Outlinables a layer mask selects and the
 * renderers under one.
 */
#include "engine/render/Outline.h"

#include "engine/render/Renderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Keeps the layer a valid bit position in the 32-bit mask: 40 becomes 31.
void Outlinable::SetOutlineLayer(int layer) { outlineLayer_ = Mathf::Clamp(layer, 0, 31); }

std::vector<Renderer*> Outlinable::renderers() const { return GetComponentsInChildren<Renderer>(); }

std::vector<Outlinable*> OutlineRenderer::VisibleOutlinables() const {
  std::vector<Outlinable*> out;
  for (Outlinable* o : FindObjectsOfType<Outlinable>())
    if (o->enabled() && DrawsLayer(o->outlineLayer())) out.push_back(o);
  return out;
}

}  // namespace engine
