#include "app/HeadlessRun.h"

#include <nlohmann/json.hpp>

#include <iostream>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/Scenes.h"

namespace app {

namespace {
nlohmann::json Summary(long frames) {
  nlohmann::json out;
  out["scene"] = engine::SceneManager::GetActiveScene().buildIndex;
  out["frames"] = frames;
  out["time"] = engine::Time::timeAsDouble();
  return out;
}
}  // namespace

int RunHeadless(const AppOptions& options) {
  using namespace engine;
  if (options.dataDir) Application::SetDataDirectory(*options.dataDir);
  Log::SetFile(Application::persistentDataPath() + "/glacette.log");
  if (options.seed) Random::SetFixedSeed(*options.seed);
  Screen::SetSize(options.width, options.height);

  std::optional<InputScript> script;
  if (options.inputFile) {
    InputScript::Error error;
    script = InputScript::Load(*options.inputFile, &error);
    if (!script) {
      std::cerr << "glacette: " << *options.inputFile << ": " << error.message() << "\n";
      return 2;
    }
  }

  Audio::SetEnabled(false);  // headless runs make no sound and open no device
  Engine::Init(EngineOptions{.fixedFrames = true, .frameTime = 1.0 / 30.0});
  if (script) InputScript::Install(std::move(*script));
  Main::RegisterScenes();
  Engine::Start(0);

  long frames = 0;
  auto timeUp = [&] { return options.maxSeconds && Time::timeAsDouble() + 1e-9 >= *options.maxSeconds; };
  while (!Engine::quitRequested() && !(options.frames && frames >= *options.frames) && !timeUp()) {
    Engine::RunFrame();
    ++frames;
  }

  nlohmann::json summary = Summary(frames);
  Engine::Shutdown();
  PlayerPrefs::Save();
  std::cout << summary.dump() << std::endl;
  return 0;
}

}  // namespace app
