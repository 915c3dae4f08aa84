/*
 * Plays the game in a desktop window: it prepares the run, opens the backend, starts the engine at
 * scene 0 and loops until the engine or the window asks to stop. Each turn pumps window events,
 * runs one engine frame, presents it and then sleeps off the rest of the frame's time.
 */
#include "app/WindowRun.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/RunSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/Scenes.h"
#include "platform/ads/VideoOverlay.h"

namespace app {

int RunWindow(const AppOptions& options) {
  using namespace engine;
  using Clock = std::chrono::steady_clock;
  if (!PrepareRun(options)) return 2;
  platform::ads::SetDesktopOverlay(true);  // a rewarded video is a countdown the player can close

  RenderBackendOptions window{.kind = RenderBackendKind::Window, .title = kWindowTitle};
  if (options.sizeGiven) window.width = options.width, window.height = options.height;
  std::string error;
  auto backend = RenderBackend::Create(window, &error);
  if (!backend) {
    std::cerr << "glacette: cannot open a window (" << error
              << "); run headless instead: ./build/glacette --headless --frames 90\n";
    return 1;
  }
  Log::Info("Window: " + std::to_string(backend->width()) + " x " + std::to_string(backend->height()) + ", " +
            backend->description());

  Engine::Init(EngineOptions{.fixedFrames = false});
  Input::SetMouseAsTouch(true);
  Engine::SetRenderCallback([&] { backend->Render(); });
  Main::RegisterScenes();
  Engine::Start(0);

  Clock::time_point last = Clock::now();
  while (!Engine::quitRequested() && backend->PumpEvents()) {
    Clock::time_point start = Clock::now();
    // Measured from start to start, so it includes the sleep: at 60 fps, 5 ms of work sleeps about
    // 11.7 ms and the next delta is about 16.7 ms.
    double delta = std::chrono::duration<double>(start - last).count();
    last = start;
    Engine::RunFrame(delta);
    backend->Present();
    // Read again each frame, so a changed rate applies at once; zero or less means no sleep.
    if (int fps = Application::targetFrameRate(); fps > 0) {
      auto frameEnd = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      std::this_thread::sleep_until(frameEnd);
    }
  }

  // The callback refers to the local backend, so it is cleared before that goes away.
  Engine::SetRenderCallback(nullptr);
  Engine::Shutdown();
  PlayerPrefs::Save();
  return 0;
}

}  // namespace app
