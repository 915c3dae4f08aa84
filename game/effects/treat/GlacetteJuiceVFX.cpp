/*
 * Paints a treat's juices into a one-pixel-wide map and animates the treat on each pour and shake.
 * Start creates the map and binds it to the juice and body materials; after that, repainting the
 * map is enough to change both. A pour appends one palette colour, then either fills the glass for
 * the first juice or squeezes the existing bands to make room for the next. UpdateTexture chooses
 * between hard bands and a smooth blend by asking the treat whether it is shaken. The dip and the
 * leap move the shared content transform and finish by writing its rest position.
 */
#include "game/effects/treat/GlacetteJuiceVFX.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/core/level/LevelInfo.h"
#include "game/helpers/Easings.h"

namespace Main::CoreModule {

namespace {

using engine::Mathf::PI;

// Where the content transform rests inside the treat; the dip and the leap start and end here.
constexpr float RestHeight = 2.06f;
constexpr float FillDuration = 0.1f;
constexpr float BalanceDuration = 0.2f;
constexpr float KickbackDuration = 0.3f;
// An offset below the rest height, so the dip bottoms out at 2.06 - 0.39 = 1.67; DanceHeight below
// is an absolute height instead.
constexpr float KickbackDepth = 0.39f;
constexpr float DanceDuration = 1.0f;
constexpr float DanceHeight = 8.0f;
constexpr float DanceRadius = 0.5f;
// Six turns over the leap.
constexpr float DanceAngle = -12.0f * PI;
// The banded map draws from a fixed list of boundaries, so at most nine bands show.
constexpr int BoundaryCount = 10;

constexpr int32_t CreamFillID = 11;
constexpr int32_t FirstThickFillID = 21;
constexpr int32_t LastThickFillID = 24;
constexpr float CalmAmplitude = 0.005f;
constexpr float RippleAmplitude = 0.05f;

void SetOnMaterial(engine::MeshRenderer* renderer, const char* name, float value) {
  if (!renderer) return;
  if (auto material = renderer->material()) material->SetFloat(name, value);
}

// Steps step(t) once per frame from t = 0 while duration has not passed; the caller writes the end.
template <class Step>
engine::Routine Timed(float duration, Step step) {
  // Progress comes from the clock, not from a frame count, so a slow frame skips ahead. The step
  // never receives 1, and a duration of zero never calls it, so no division by zero occurs.
  const float start = engine::Time::time();
  for (float elapsed = 0.0f; elapsed < duration; elapsed = engine::Time::time() - start) {
    step(elapsed / duration);
    co_await engine::NextFrame();
  }
}

}  // namespace

void GlacetteJuiceVFX::Start() {
  if (components) {
    juiceMeshRenderer = components->JuiceMeshRenderer();
    glacetteMeshRenderer = components->GetGlacetteMeshRenderer(GlacetteType::Glacette);
  }
  // At least one row is allocated even if resolution is zero or negative, so the painters have a
  // pixel to write.
  juiceMap = std::make_shared<engine::Texture2D>(1, std::max(resolution, 1), engine::TextureFormat::RGBA32, false);
  // Clamping keeps the top colour from bleeding into the bottom edge, and the reverse, when the
  // map is sampled at its ends.
  juiceMap->SetWrapMode(engine::TextureWrapMode::Clamp);
  for (engine::MeshRenderer* renderer : {juiceMeshRenderer, glacetteMeshRenderer})
    if (renderer)
      if (auto material = renderer->material()) material->SetTexture("_JuiceMap", juiceMap);
}

void GlacetteJuiceVFX::Update() { SetOnMaterial(juiceMeshRenderer, "_Amplitude", GetJuiceSurfaceAmplitude()); }

float GlacetteJuiceVFX::GetJuiceSurfaceAmplitude() const {
  if (!glacette || glacette->Juices().empty()) return 0.0f;
  const int32_t id = glacette->Juices().back();
  // Both ends of the range count as thick: ids 11, 21 and 24 give 0.005, while 20 or 25 gives
  // 0.05.
  const bool thick = id == CreamFillID || (id >= FirstThickFillID && id <= LastThickFillID);
  return thick ? CalmAmplitude : RippleAmplitude;
}

void GlacetteJuiceVFX::OnJuiceAdded() {
  if (juiceMeshRenderer) juiceMeshRenderer->gameObject().SetActive(true);
  if (glacette->Juices().empty()) return;
  // An id past the palette is a fault of the caller; the pour is then not drawn.
  const int32_t id = glacette->Juices().back();
  const std::vector<engine::Color>* palette = LevelInfo::Instance ? &LevelInfo::Instance->LevelColors() : nullptr;
  if (!palette || id < 0 || static_cast<size_t>(id) >= palette->size()) return;
  // Only pours that passed the checks above are stored, so this list can be shorter than the
  // treat's own list of juices.
  juiceColors.push_back((*palette)[static_cast<size_t>(id)]);
  // The new colour must already be in the list here: its size picks the routine, and
  // BalanceJuicesRoutine needs at least two colours because it divides by n - 1.
  StartCoroutine(juiceColors.size() == 1 ? AddJuiceRoutine() : BalanceJuicesRoutine());
  StartCoroutine(KickbackRoutine());
}

void GlacetteJuiceVFX::OnShook() {
  // A single colour has no bands to blend. With more, the same routine repaints the map, and
  // UpdateTexture turns to the smooth blend as soon as the treat reports itself shaken.
  if (juiceColors.size() > 1) StartCoroutine(BalanceJuicesRoutine());
  StartCoroutine(DanceRoutine());
}

void GlacetteJuiceVFX::UpdateTexture(const std::vector<float>& levels) {
  // Both painters rely on this check: they write to the map unguarded and use juiceColors.size() -
  // 1, which would wrap around for an empty list.
  if (!juiceMap || juiceColors.empty()) return;
  if (glacette->IsShook()) UpdateTextureSmooth();
  else UpdateTextureBanded(levels);
}

// Gives each row the colour of the highest inner boundary below it. With two balanced juices the
// levels are 0, 0.5, 1, 1 and so on; of 32 rows, row 15 lies at 0.484 and keeps the first colour,
// while row 16 lies at 0.516 and takes the second. A single level leaves every row in band 0.
void GlacetteJuiceVFX::UpdateTextureBanded(const std::vector<float>& levels) {
  const int rows = juiceMap->height();
  const int last = static_cast<int>(levels.size()) - 1;
  std::vector<engine::Color> pixels(static_cast<size_t>(rows));
  int band = 0;
  for (int i = 0; i < rows; ++i) {
    const float p = rows > 1 ? static_cast<float>(i) / static_cast<float>(rows - 1) : 0.0f;
    // The first and last boundaries are never compared, and a band once reached is kept.
    for (int j = band + 1; j < last; ++j)
      if (levels[static_cast<size_t>(j)] < p) band = j;
    // The band is capped at the last colour, so more boundaries than juices cannot index past the
    // list.
    pixels[static_cast<size_t>(i)] = juiceColors[std::min(static_cast<size_t>(band), juiceColors.size() - 1)];
  }
  juiceMap->SetPixels(pixels);
  juiceMap->Apply();
}

void GlacetteJuiceVFX::UpdateTextureSmooth() {
  const int rows = juiceMap->height();
  const float span = static_cast<float>(juiceColors.size() - 1);
  std::vector<engine::Color> pixels(static_cast<size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    const float p = rows > 1 ? static_cast<float>(i) / static_cast<float>(rows - 1) : 0.0f;
    // Spreads the colours evenly over the height. With three colours, row 8 of 32 has p = 0.258
    // and f = 0.516, a blend just past halfway from colour 0 to colour 1. The top row reaches f =
    // span exactly, so hi stays within the list.
    const float f = span * p;
    const float lo = std::floor(f);
    const float hi = std::ceil(f);
    pixels[static_cast<size_t>(i)] =
        engine::Color::Lerp(juiceColors[static_cast<size_t>(lo)], juiceColors[static_cast<size_t>(hi)], f - lo);
  }
  juiceMap->SetPixels(pixels);
  juiceMap->Apply();
}

engine::Routine GlacetteJuiceVFX::AddJuiceRoutine() {
  // Painted before the fill starts to rise, so the rising juice already shows its colour. Later
  // pours leave "_FillAmount" at 1 and only divide the full height anew.
  UpdateTexture({1.0f});
  co_await Timed(FillDuration, [this](float t) { SetOnMaterial(juiceMeshRenderer, "_FillAmount", t); });
  SetOnMaterial(juiceMeshRenderer, "_FillAmount", 1.0f);
}

engine::Routine GlacetteJuiceVFX::BalanceJuicesRoutine() {
  const float n = static_cast<float>(juiceColors.size());
  std::vector<float> from(BoundaryCount), to(BoundaryCount), current(BoundaryCount, 1.0f);
  for (int k = 0; k < BoundaryCount; ++k) {
    const bool inside = static_cast<float>(k) < n;
    // The start is the balance of n - 1 juices, the end that of n. For a third juice, boundaries 1
    // and 2 go from 0.5 and 1 to 0.333 and 0.667, so the new band opens from zero height at the
    // top.
    from[static_cast<size_t>(k)] = inside ? static_cast<float>(k) / (n - 1.0f) : 1.0f;
    to[static_cast<size_t>(k)] = inside ? static_cast<float>(k) / n : 1.0f;
  }
  // Capturing by reference works because the vectors live in this routine's frame, which stays
  // suspended until the awaited steps finish.
  co_await Timed(BalanceDuration, [&](float t) {
    const float s = engine::Mathf::Clamp01(t);
    for (size_t k = 0; k < current.size(); ++k) current[k] = from[k] + s * (to[k] - from[k]);
    UpdateTexture(current);
  });
  UpdateTexture(to);
}

engine::Routine GlacetteJuiceVFX::KickbackRoutine() {
  engine::Transform* content = components ? components->GlobalContentTransform() : nullptr;
  if (!content) co_return;
  co_await Timed(KickbackDuration, [content](float t) {
    // The sine is zero at both ends, so the dip leaves from and returns to rest without a jump.
    content->SetLocalPosition({0.0f, RestHeight - KickbackDepth * std::sin(PI * t), 0.0f});
  });
  content->SetLocalPosition({0.0f, RestHeight, 0.0f});
}

engine::Routine GlacetteJuiceVFX::DanceRoutine() {
  engine::Transform* content = components ? components->GlobalContentTransform() : nullptr;
  if (!content) co_return;
  co_await Timed(DanceDuration, [content](float t) {
    // Height and radius share this factor, so the spiral opens from the rest point and closes on
    // it again. Halfway, the content is at height 8 and 0.5 from the axis.
    const float rise = std::sin(PI * t);
    const float h = engine::Mathf::Lerp(RestHeight, DanceHeight, rise);
    const float r = DanceRadius * rise;
    const float a = DanceAngle * Easings::SineEaseOut(t);
    content->SetLocalPosition({r * std::cos(a), h, r * std::sin(a)});
  });
  content->SetLocalPosition({0.0f, RestHeight, 0.0f});
  // The leap itself moves only the position, but the topping dance turns this same transform, and
  // both leave it at identity.
  content->SetLocalRotation(engine::Quaternion::identity);
}

}  // namespace Main::CoreModule
