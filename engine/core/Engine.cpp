/*
 * Runs the game one frame at a time over process-wide singletons. Init wipes their state and sets
 * the clock, Start loads the first scene, and Shutdown announces the quit before wiping again.
 * Init has to come before Start, because its reset would drop the loaded scene and the pending
 * focus message.
 */
#include "engine/core/Engine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
std::function<void()> g_render;

// Leaves g_render alone, so a render callback set before Init survives it.
void ClearAll() {
  detail::World::Get().Reset();
  detail::Scheduler::Get().Reset();
  detail::PhysicsReset();
  detail::InputReset();
  detail::AudioReset();
  RenderSettings::Reset();
  MainThread::Clear();
  SceneManager::CancelPendingLoad();
}
}  // namespace

void Engine::Init(const EngineOptions& options) {
  ClearAll();
  detail::Clock::Reset(options.fixedFrames, options.frameTime);
  quitRequested_ = false;
  startupFocusPending_ = false;
}

void Engine::Start(int firstScene) {
  SceneManager::LoadSceneNow(firstScene);
  startupFocusPending_ = true;
}

void Engine::RunFrame(double realDelta) {
  detail::World& world = detail::World::Get();
  detail::Scheduler& scheduler = detail::Scheduler::Get();

  detail::Clock::BeginFrame(realDelta);
  detail::InputBeginFrame();
  detail::AudioUpdate();
  MainThread::Pump();

  detail::Clock::RunFixedSteps([&] {
    world.RunPendingStarts();
    world.ForEachBehaviour(&Behaviour::FixedUpdate);
    detail::PhysicsStep(Time::fixedDeltaTime());
    scheduler.ResumeAfterFixedStep();
  });

  world.RunPendingStarts();
  if (startupFocusPending_) {
    // Cleared whether or not the program has focus, so the message is tried on a single frame.
    startupFocusPending_ = false;
    if (Application::isFocused()) world.BroadcastApplicationFocus(true);
  }
  world.ForEachBehaviour(&Behaviour::Update);
  scheduler.ResumeFramePhase();
  world.RunPendingStarts();
  world.ForEachBehaviour(&Behaviour::LateUpdate);

  if (g_render) g_render();
  scheduler.ResumeEndOfFrame();

  world.ProcessDestroys();
  // Loading comes last, so a scene is not replaced while this frame's behaviour loops are running.
  SceneManager::ProcessPendingLoad();
}

void Engine::RunFrames(int n) {
  // A quit requested during a frame lets that frame finish.
  for (int i = 0; i < n && !quitRequested_; ++i) RunFrame();
}

void Engine::Shutdown() {
  // Has to precede ClearAll, while the behaviours still exist to hear it.
  detail::World::Get().BroadcastApplicationQuit();
  ClearAll();
}

void Engine::SetRenderCallback(std::function<void()> render) { g_render = std::move(render); }

}  // namespace engine
