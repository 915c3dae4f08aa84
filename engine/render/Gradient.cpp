/*
 * Samples colour and alpha separately from two key lists, so their key times need not match, and
 * joins the results. SetKeys leaves both lists sorted and never empty, which the sampling depends
 * on.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

// Empty lists make SetKeys fill in the white keys, so Evaluate works before any keys are set.
Gradient::Gradient() { SetKeys({}, {}); }

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  if (colorKeys.empty()) colorKeys = {{Color::white, 0.0f}, {Color::white, 1.0f}};
  if (alphaKeys.empty()) alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  // The stable sort leaves keys with equal times in the order given.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

namespace {
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get) {
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // The end checks above put t strictly between the first and last times, so the search stops
  // before running off the list.
  size_t hi = 1;
  while (keys[hi].time < t) ++hi;
  const Key& a = keys[hi - 1];
  const Key& b = keys[hi];
  if (mode == GradientMode::Fixed || b.time <= a.time) return get(b);
  // Between keys at 0.2 and 0.6, t = 0.3 gives u = 0.25, a quarter of the way to b.
  float u = (t - a.time) / (b.time - a.time);
  return get(a) + (get(b) - get(a)) * u;
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  t = Mathf::Clamp01(t);
  glm::vec3 rgb = Sample<GradientColorKey, glm::vec3>(colorKeys_, t, mode_,
                                                      [](const GradientColorKey& k) { return glm::vec3(k.color); });
  float a = Sample<GradientAlphaKey, float>(alphaKeys_, t, mode_, [](const GradientAlphaKey& k) { return k.alpha; });
  return Color(rgb.r, rgb.g, rgb.b, a);
}

}  // namespace engine
