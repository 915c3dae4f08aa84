/*
 * Steers the run camera indirectly: LateUpdate places a follow target from the runner's position,
 * and the VirtualCamera rig attached to that target moves the real camera. Awake creates the
 * targets and attaches the rig, and Start then fits the field of view and fetches the rig's follow
 * body. The player's state event merely sets finishLineReached; the swing to the finish viewpoint
 * is made in small steps in LateUpdate by changing the offset in that body.
 */
#include "game/core/camera/CameraController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/scene/GameObject.h"
#include "game/core/camera/VirtualCamera.h"
#include "game/core/player/Player.h"
#include "game/entities/base/IFinishLine.h"
#include "game/helpers/MathFu.h"
#include "game/helpers/PublishedInstance.h"

namespace Main::CoreModule {

namespace {
constexpr float kBaseFieldOfView = 60.0f;
constexpr float kTallScreenWidening = 8.0f;
constexpr uint32_t kShieldOutlineLayerBit = 1u;
}  // namespace

float CameraController::FieldOfViewFor(float aspect) {
  // Narrower screens give a larger t. An aspect of 0.5 lies about 0.62 of the way from 0.5625 to
  // 0.4622, so the result is about 65 degrees; the cap on t below holds it at 68 for still
  // narrower ones.
  const float t = MathFu::Remap(aspect, 0.5625f, 0.4622f, 0.0f, 1.0f);
  // Also catches a NaN aspect: the plain field of view is the safe one.
  if (!(t >= 0.0f)) return kBaseFieldOfView;
  return kBaseFieldOfView + kTallScreenWidening * std::min(t, 1.0f);
}

float CameraController::FarClipPlane() const { return camera ? camera->farClipPlane() : 1000.0f; }

void CameraController::UpdateFOV() {
  if (!baseVirtualCam) {
    engine::Log::Error("Camera controller: no run camera to fit to the screen.");
    return;
  }
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  // Must come before the division, which has no usable result for a height of 0.
  if (w <= 0 || h <= 0) {
    engine::Log::Warning("Camera controller: the screen has no size; keeping the plain field of view.");
    baseVirtualCam->fieldOfView = kBaseFieldOfView;
    return;
  }
  baseVirtualCam->fieldOfView = FieldOfViewFor(static_cast<float>(w) / static_cast<float>(h));
}

void CameraController::DisableMainCamera() {
  if (camera) camera->SetEnabled(false);
  if (uICamera) uICamera->SetRenderType(engine::CameraRenderType::Base);
  else engine::Log::Warning("Camera controller: no interface camera to render on its own.");
}

void CameraController::Awake() {
  Instance = this;
  engine::Transform* parent = transform().parent();
  // Both targets are created beside this object, under its parent, so moving the controller does
  // not carry them along.
  baseCamFollow = &engine::GameObject::Create("base-cam-follow", parent)->transform();
  eolCamFollow = &engine::GameObject::Create("eol-cam-follow", parent)->transform();
  if (baseVirtualCam) baseVirtualCam->SetFollow(baseCamFollow.get());
  else engine::Log::Error("Camera controller: no run camera; the view stays where the scene put it.");
}

void CameraController::Start() {
  UpdateFOV();
  // Points into the rig rather than to a copy, so an offset written through it is what the rig
  // uses in its next step.
  mainTransposer = baseVirtualCam ? &baseVirtualCam->FollowBody() : nullptr;
}

CameraController::CameraController() {
  ListenWhileEnabled(Player::StateUpdated, &CameraController::OnPlayerStateUpdated);
}

void CameraController::OnDestroy() { ReleaseInstance(this, Instance); }

void CameraController::OnPlayerStateUpdated(PlayerState state) {
  if (state != PlayerState::CrossingFinishLine) return;
  // A level without a line has it infinitely far: it is never reached and the camera does not swing.
  if (!IFinishLine::Current) return;
  // Not cleared again in this class, so later player states do not interrupt the swing.
  finishLineReached = true;
}

void CameraController::LateUpdate() {
  // The rig's body lives as long as the rig; read it through the rig so a destroyed one is not touched.
  if (finishLineReached && mainTransposer && baseVirtualCam) {
    // The step is scaled by the frame time, and MoveTowards stops at the goal without
    // overshooting. From the rig's default offset (0, 6, -8) to (0, 8, -9) is about 2.24 units,
    // which takes about 0.19 s at 12 units per second.
    mainTransposer->followOffset = engine::Vector3::MoveTowards(mainTransposer->followOffset, finishLineOffset,
                                                                FinishLineSwingSpeed * engine::Time::deltaTime());
  }

  const Player* player = Player::Instance;
  // The swing above comes before this check, so it goes on without a runner. The flag limits the
  // warning to one per controller instead of one per frame.
  if (!player) {
    if (!warnedNoPlayer_) engine::Log::Warning("Camera controller: no runner to follow.");
    warnedNoPlayer_ = true;
    return;
  }
  const engine::Transform* content = player->Content();
  const engine::Vector3 p = content ? content->position() : player->transform().position();
  const float finishZ = IFinishLine::Current ? IFinishLine::Current->ZPosition() : engine::Mathf::Infinity;
  if (baseCamFollow) {
    // A runner at x = 2 puts the target at x = 1. With the line at z = 100 the target stops at z =
    // 120 while the runner may go on; without a line the limit is infinite and z is simply the
    // runner's.
    baseCamFollow->SetPosition(
        {0.5f * p.x, std::max(p.y, player->DistanceFromGround()), std::min(p.z, finishZ + FinishLineOverrun)});
  }

  if (outliner) {
    // Only the shield bit is changed, so other outline layers keep their state: a mask of 6
    // becomes 7 with the shield up and 6 again afterwards.
    const uint32_t mask = outliner->outlineLayerMask();
    outliner->SetOutlineLayerMask(player->IsShieldActive() ? mask | kShieldOutlineLayerBit
                                                           : mask & ~kShieldOutlineLayerBit);
  }
}

}  // namespace Main::CoreModule
