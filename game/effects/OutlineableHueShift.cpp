/*
 * Colours an outline from one static colour that all instances share. Update works the colour out
 * only while colorSet is down, then hands it to its own outline.
 */
#include "game/effects/OutlineableHueShift.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Outline.h"
#include "engine/scene/GameObject.h"
#include "game/core/player/Player.h"
#include "game/core/powerups/PowerUpIndicator.h"

namespace Main::CoreModule {

namespace {
bool ShieldActive() {
  const Player* player = Player::Instance;
  return player && player->shieldTracker && player->shieldTracker->IsActive();
}
}  // namespace

void OutlineableHueShift::Awake() {
  outlinable = GetComponent<engine::Outlinable>();
  if (!outlinable) engine::Log::Warning("Hue-shifting outline: '" + name() + "' has no outline component.");
}

void OutlineableHueShift::Update() {
  if (!colorSet) {
    if (ShieldActive()) {
      const float t = engine::Time::time() * speed;
      // Only the fraction of the turn count is the hue: at 10.1 s and speed 3, t is 30.3 and the
      // hue 0.3.
      color = engine::Color::HSVToRGB(t - std::floor(t), 0.85f, 1.0f);
      color.a = 1.0f;
    } else {
      color = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    }
    colorSet = true;
  }
  if (outlinable) outlinable->SetFrontColor(color);
}

void OutlineableHueShift::LateUpdate() { colorSet = false; }

}  // namespace Main::CoreModule
