/*
 * Brightens colours towards white and fades a set of renderers back to their base colours, as a
 * coroutine that its caller starts. The lists are taken by value, so they live as long as the fade
 * does.
 */
#include "game/entities/finish/ColorFlash.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Main::CoreModule {

engine::Color FlashColorOf(const engine::Color& base) {
  // A channel of 0.5 flashes at 0.9.
  return engine::Color(base + (engine::Color::white - base) * 0.8f);
}

engine::Routine FlashToBase(std::vector<engine::Renderer*> renderers, std::vector<engine::Color> bases,
                            float duration) {
  const size_t count = std::min(renderers.size(), bases.size());
  std::vector<engine::Color> flashes;
  for (size_t k = 0; k < count; ++k) flashes.push_back(FlashColorOf(bases[k]));
  auto paint = [&](float t) {
    for (size_t k = 0; k < count; ++k) {
      if (!renderers[k]) continue;
      // At the end the base colour is written as it is, so no rounding from the blend remains.
      const engine::Color c = t >= 1.0f ? bases[k] : engine::Color(flashes[k] + (bases[k] - flashes[k]) * t);
      renderers[k]->material()->SetColor("_BaseColor", c);
    }
  };
  const float start = engine::Time::time();
  while (engine::Time::time() < start + duration) {
    paint(engine::Mathf::Clamp01((engine::Time::time() - start) / duration));
    co_await engine::NextFrame();
  }
  paint(1.0f);
}

}  // namespace Main::CoreModule
