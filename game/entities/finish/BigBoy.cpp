/*
 * Animates the giant's mouth and head with coroutines that write one value per frame and finish by
 * writing the exact end value, so a slow frame cannot leave a movement short of its end. Awake
 * must find the skinned mesh before the mouth can move; without it the mouth calls change nothing.
 * OpenMouth stops whatever is running, while CloseMouth and Chew start beside it.
 */
#include "game/entities/finish/BigBoy.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Main::CoreModule {

namespace {
constexpr int MouthShape = 0;
constexpr float OpenDuration = 0.75f;
constexpr float CloseDelay = 0.5f;
constexpr float CloseDuration = 0.35f;
constexpr float PulseDuration = 0.1f;
constexpr float PulseScale = 1.04f;
}  // namespace

void BigBoy::Awake() {
  smr = GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
  if (!smr) engine::Log::Error("BigBoy '" + name() + "': no skinned mesh for the mouth; the mouth stays still");
}

void BigBoy::SetMouth(float weight) {
  if (smr) smr->SetBlendShapeWeight(MouthShape, weight);
}

void BigBoy::OpenMouth() {
  StopAllCoroutines();
  StartCoroutine(Opening());
}

void BigBoy::CloseMouth() {
  // The close starts from the opening reached now, even if an opening is still under way.
  StartCoroutine(Closing(smr ? smr->GetBlendShapeWeight(MouthShape) : 0.0f));
}

void BigBoy::Chew() { StartCoroutine(HeadPulse()); }

engine::Routine BigBoy::Opening() {
  const float start = engine::Time::time();
  while (engine::Time::time() < start + OpenDuration) {
    // Linear in time: 0.375 s in, half of the 0.75 s, gives weight 50.
    SetMouth(100.0f * engine::Mathf::Clamp01((engine::Time::time() - start) / OpenDuration));
    co_await engine::NextFrame();
  }
  SetMouth(100.0f);
}

engine::Routine BigBoy::Closing(float startWeight) {
  co_await engine::WaitForSeconds(CloseDelay);
  const float start = engine::Time::time();
  while (engine::Time::time() < start + CloseDuration) {
    // From a start weight of 80, the mouth stands at 40 half way through the 0.35 s.
    SetMouth(startWeight * (1.0f - engine::Mathf::Clamp01((engine::Time::time() - start) / CloseDuration)));
    co_await engine::NextFrame();
  }
  SetMouth(0.0f);
}

engine::Routine BigBoy::HeadPulse() {
  if (!headTransform) co_return;
  const float start = engine::Time::time();
  while (engine::Time::time() < start + PulseDuration) {
    const float elapsed = engine::Time::time() - start;
    // Half a sine wave, 0 at both ends and 1 in the middle, so the head peaks at scale 1.04 after
    // 0.05 s; the clamp removes a tiny negative from rounding.
    const float s = engine::Mathf::Clamp01(std::sin(std::numbers::pi_v<float> * elapsed / PulseDuration));
    const float k = 1.0f + (PulseScale - 1.0f) * s;
    headTransform->SetLocalScale({k, k, k});
    co_await engine::NextFrame();
  }
  headTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace Main::CoreModule
