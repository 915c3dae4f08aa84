/*
 * Describes icons as tests on points of the unit square and has ScreenArt paint them. Badge and
 * Switch supply the shared outlines, a disc and a pill, while each badge adds a test for its white
 * mark. Every public getter keeps its sprite in a function static, so repeated calls share one.
 */
#include "game/prefabs/SettingsArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/prefabs/ScreenArt.h"

namespace Main::Prefabs::SettingsArt {

namespace {

using engine::Color;
using Mark = std::function<bool(float, float)>;

constexpr int Size = 128;

float Radius(float u, float v, float cu = 0.5f, float cv = 0.5f) { return std::hypot(u - cu, v - cv); }

bool InBox(float u, float v, float u0, float u1, float v0, float v1) {
  return u >= u0 && u <= u1 && v >= v0 && v <= v1;
}

// A disc of that colour with the mark cut in white.
std::shared_ptr<engine::Sprite> Badge(const std::string& name, Color color, Mark mark) {
  // Only the disc decides coverage; the mark merely picks the colour at a pixel's centre. Parts of
  // a mark beyond radius 0.48 would not show, and its edges stay hard while the disc's rim is
  // softened.
  return ScreenArt::PaintedIcon(
      name, Size, [](float u, float v) { return Radius(u, v) <= 0.48f; },
      [color, mark = std::move(mark)](float u, float v) { return mark(u, v) ? Color::white : color; });
}

std::shared_ptr<engine::Sprite> Switch(const std::string& name, bool on) {
  // The pill fills the middle band of the square; the knob sits inside one end of it.
  const Color track = on ? Color(0.42f, 0.8f, 0.56f, 1.0f) : Color(0.74f, 0.71f, 0.8f, 1.0f);
  // With a radius of 0.18, the knob on the right reaches u = 0.91, inside the pill's end at 0.99.
  const float knobU = on ? 0.73f : 0.27f;
  return ScreenArt::PaintedIcon(
      name, Size,
      [](float u, float v) {
        // Distance past a flat middle of half length 0.26. With a radius of 0.23, the pill runs
        // from 0.01 to 0.99 across and 0.27 to 0.73 up.
        const float qu = std::fmax(std::fabs(u - 0.5f) - 0.26f, 0.0f);
        return qu * qu + (v - 0.5f) * (v - 0.5f) <= 0.23f * 0.23f;
      },
      [track, knobU](float u, float v) { return Radius(u, v, knobU, 0.5f) <= 0.18f ? Color::white : track; });
}

}  // namespace

// Eight square teeth round a ring, with a hole through the middle.
std::shared_ptr<engine::Sprite> Gear() {
  static const auto sprite = ScreenArt::PaintedIcon(
      "settings-gear", Size,
      [](float u, float v) {
        const float r = Radius(u, v);
        // The angle is -0.5 to 0.5 of a turn; adding 1 keeps it positive, since fmod of a negative
        // number would be negative and always count as a tooth. Angle 0 gives 8.0, a tooth; 30
        // degrees gives about 8.67, a gap.
        const float turn = (std::atan2(v - 0.5f, u - 0.5f) / (2.0f * engine::Mathf::PI) + 1.0f) * 8.0f;
        const bool tooth = std::fmod(turn, 1.0f) < 0.5f;
        return r >= 0.13f && r <= (tooth ? 0.47f : 0.36f);
      },
      [](float, float) { return Color::white; });
  return sprite;
}

std::shared_ptr<engine::Sprite> SwitchOn() {
  static const auto sprite = Switch("settings-switch-on", true);
  return sprite;
}

std::shared_ptr<engine::Sprite> SwitchOff() {
  static const auto sprite = Switch("settings-switch-off", false);
  return sprite;
}

std::shared_ptr<engine::Sprite> FacebookBadge() {
  static const auto sprite = Badge("link-facebook", Color(0.42f, 0.56f, 0.9f, 1.0f), [](float u, float v) {
    const bool stem = InBox(u, v, 0.46f, 0.57f, 0.2f, 0.68f);
    // The upper part of a ring round (0.63, 0.62), cut off at u = 0.68. Its left side covers 0.47
    // to 0.57, so it carries on from the top of the stem.
    const bool hook = v > 0.62f && v < 0.78f && Radius(u, v, 0.63f, 0.62f) <= 0.16f &&
                      Radius(u, v, 0.63f, 0.62f) >= 0.06f && u <= 0.68f;
    const bool bar = InBox(u, v, 0.38f, 0.65f, 0.47f, 0.56f);
    return stem || hook || bar;
  });
  return sprite;
}

// A round bird: body, head, a wing up and a beak.
std::shared_ptr<engine::Sprite> TwitterBadge() {
  static const auto sprite = Badge("link-twitter", Color(0.45f, 0.74f, 0.96f, 1.0f), [](float u, float v) {
    // Scaled by the half axes 0.2 and 0.13, so the ellipse becomes a unit circle.
    const float bu = (u - 0.47f) / 0.2f, bv = (v - 0.43f) / 0.13f;
    const bool body = bu * bu + bv * bv <= 1.0f;
    const bool head = Radius(u, v, 0.62f, 0.56f) <= 0.09f;
    const bool wing = Radius(u, v, 0.4f, 0.58f) <= 0.11f && v >= 0.5f;
    // Tapers from a half height of 0.04 at u = 0.68 to a tip at 0.8; it starts inside the head,
    // which reaches 0.71, so no gap shows.
    const bool beak = u >= 0.68f && u <= 0.8f && std::fabs(v - 0.58f) <= 0.04f * (0.8f - u) / 0.12f;
    return body || head || wing || beak;
  });
  return sprite;
}

// A camera: a rounded square outline, the lens ring and the flash dot.
std::shared_ptr<engine::Sprite> InstagramBadge() {
  static const auto sprite = Badge("link-instagram", Color(0.96f, 0.55f, 0.66f, 1.0f), [](float u, float v) {
    // Measured from an inner square of half size 0.14. Keeping distances 0.05 to 0.11 leaves a
    // rounded band whose half width runs from 0.19 to 0.25.
    const float qu = std::fmax(std::fabs(u - 0.5f) - 0.14f, 0.0f), qv = std::fmax(std::fabs(v - 0.5f) - 0.14f, 0.0f);
    const float corner = std::hypot(qu, qv);
    const bool frame = corner <= 0.11f && corner >= 0.05f;
    const float lens = Radius(u, v);
    return frame || (lens <= 0.12f && lens >= 0.065f) || Radius(u, v, 0.66f, 0.66f) <= 0.035f;
  });
  return sprite;
}

// A rounded screen with the play mark cut out of it.
std::shared_ptr<engine::Sprite> YoutubeBadge() {
  static const auto sprite = Badge("link-youtube", Color(0.96f, 0.45f, 0.45f, 1.0f), [](float u, float v) {
    const float qu = std::fmax(std::fabs(u - 0.5f) - 0.17f, 0.0f), qv = std::fmax(std::fabs(v - 0.5f) - 0.08f, 0.0f);
    const bool screen = qu * qu + qv * qv <= 0.08f * 0.08f;
    const bool play = u >= 0.44f && u <= 0.6f && std::fabs(v - 0.5f) <= 0.09f * (0.6f - u) / 0.16f;
    // False inside the triangle lets the badge's own colour show through; the cut is not
    // transparent.
    return screen && !play;
  });
  return sprite;
}

// A globe: its rim, one meridian and the equator.
std::shared_ptr<engine::Sprite> WebsiteBadge() {
  static const auto sprite = Badge("link-website", Color(0.5f, 0.8f, 0.72f, 1.0f), [](float u, float v) {
    const float r = Radius(u, v);
    const bool rim = r <= 0.27f && r >= 0.22f;
    const float mu = (u - 0.5f) / 0.12f, mv = (v - 0.5f) / 0.25f;
    // A squared distance, so the lower limit of 0.55 lies at about 0.74 of the ellipse's size. On
    // the equator the line therefore runs from about 0.089 to 0.12 off centre.
    const float m = mu * mu + mv * mv;
    const bool meridian = m <= 1.0f && m >= 0.55f;
    // Stops at 0.25, within the rim's band of 0.22 to 0.27, so the two join.
    const bool equator = r <= 0.25f && std::fabs(v - 0.5f) <= 0.025f;
    return rim || meridian || equator;
  });
  return sprite;
}

}  // namespace Main::Prefabs::SettingsArt
