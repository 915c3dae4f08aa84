#include "game/effects/treat/GlacetteSauceVFX.h"

#include "engine/render/Renderer.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/entities/stations/SauceStations.h"
#include "game/helpers/Tween.h"

namespace Main::CoreModule {

namespace {

constexpr float CoverDuration = 0.15f;

}  // namespace

void GlacetteSauceVFX::OnSauceAdded() {
  glacetteMeshRenderer = components->GetGlacetteMeshRenderer(glacette->Type());
  if (!glacetteMeshRenderer || glacette->Sauces().empty()) return;
  glacetteMeshRenderer->material()->SetColor("_SauceColor", SauceDispenser::GetSauceColor(glacette->Sauces().back()));
  StartCoroutine(CoverRoutine());
}

engine::Routine GlacetteSauceVFX::CoverRoutine() {
  // The renderer is the treat's own, so it lives as long as this routine may run.
  return Tween(CoverDuration, [this](float t) { glacetteMeshRenderer->material()->SetFloat("_SauceFillAmount", t); });
}

}  // namespace Main::CoreModule
