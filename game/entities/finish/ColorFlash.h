#pragma once
// The bright flash that steps and tower blocks play when a treat lands on them.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"

namespace engine {
class Renderer;
}

namespace Main::CoreModule {

/// The flash colour of a base colour: 80 % of the way to white on all four channels.
engine::Color FlashColorOf(const engine::Color& base);

/// Sets each renderer's "_BaseColor" to its flash colour, fades it back to bases[k] over duration
/// (one write per frame) and ends on the base colours. Null renderers are skipped; renderers without a
/// base colour of their own keep theirs.
engine::Routine FlashToBase(std::vector<engine::Renderer*> renderers, std::vector<engine::Color> bases, float duration);

}  // namespace Main::CoreModule
