// The game's own scenes in process, as the headless program runs them: the level scene's load, a whole
// first level won by the scripted drag, the steady frame of that level, the same frame drawn offscreen
// at 1080 x 1920, and the peak memory of a drawn run.
//
// Caches the game fills once per process (catalogues, generated art and meshes) make the first load
// dearer than the next ones: BM_LevelLoadFirst is registered first and runs once, on a fresh process.
// Run BM_DrawnLevelPeakMemory alone (--benchmark_filter=PeakMemory) for a figure of its own.

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/RunSetup.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/Screen.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameController.h"
#include "game/core/app/AppController.h"
#include "game/core/level/LevelMapper.h"
#include "game/scenes/Scenes.h"

namespace {

using Clock = std::chrono::steady_clock;
using Main::CoreModule::GameController;
using Main::CoreModule::GameState;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

const std::string kSteerScript = std::string(GLACETTE_SOURCE_DIR) + "/tests/fixtures/input/steer-first-level.txt";

// A fresh data folder per run, so every run starts as a new player on the first level.
class DataDir {
 public:
  DataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glacette-level-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~DataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

bool Decided() {
  return GameController::Instance &&
         (GameController::Instance->State() == GameState::Win || GameController::Instance->State() == GameState::Lose);
}

bool Playing() { return GameController::Instance && GameController::Instance->State() == GameState::Game; }

// One headless run of the game: boot scene, level scene, the scripted drag; drawn when given a backend.
class GameRun {
 public:
  explicit GameRun(engine::RenderBackend* backend = nullptr, engine::gl::FrameStats* stats = nullptr) {
    engine::Log::SetEcho(false);
    app::AppOptions options;
    options.headless = true;
    options.dataDir = dir_.path().string();
    options.seed = 1;
    if (!app::PrepareRun(options)) std::abort();
    engine::Screen::SetSize(kWidth, kHeight);
    engine::Audio::SetEnabled(false);
    engine::Engine::Init(engine::EngineOptions{.fixedFrames = true, .frameTime = 1.0 / 30.0});
    // Drawing comes after LateUpdate: a scene load asked for in this frame is pending by then and
    // happens at the frame's end.
    engine::Engine::SetRenderCallback([this, backend, stats] {
      if (engine::SceneManager::pendingScene() == Main::CoreModule::AppController::LevelScene && !levelRequested_)
        levelRequested_ = Clock::now();
      if (!backend) return;
      const engine::gl::FrameStats drawn = backend->Render();
      glFinish();  // the frame's cost, not just its submission
      if (stats) *stats = drawn;
    });
    auto script = engine::InputScript::Load(kSteerScript);
    if (!script) std::abort();
    engine::InputScript::Install(std::move(*script));
    Main::RegisterScenes();
  }
  ~GameRun() {
    engine::Engine::SetRenderCallback(nullptr);
    engine::Engine::Shutdown();
    engine::InputScript::Uninstall();
  }

  void StartBoot() { engine::Engine::Start(0); }
  // Boots, then times from the level scene's load to the end of the frame that built the level.
  double BootToLevelSeconds() {
    bool built = false;
    Main::CoreModule::LevelMapper::LevelUnpacked.Add(&built, [&built] { built = true; });
    StartBoot();
    for (int i = 0; i < 10000 && !built; ++i) engine::Engine::RunFrame();
    const auto end = Clock::now();
    Main::CoreModule::LevelMapper::LevelUnpacked.Remove(&built);
    if (!built || !levelRequested_) std::abort();
    return std::chrono::duration<double>(end - *levelRequested_).count();
  }
  // Frames until the level is decided (or a minute of game time).
  void PlayToEnd() {
    while (!Decided() && engine::Time::timeAsDouble() < 60.0) engine::Engine::RunFrame();
  }
  // Frames until the runner is under way.
  void PlayUntilMoving() {
    StartBoot();
    for (int i = 0; i < 10000 && !Playing(); ++i) engine::Engine::RunFrame();
    engine::Engine::RunFrames(10);
  }

 private:
  DataDir dir_;
  std::optional<Clock::time_point> levelRequested_;
};

void BM_LevelLoadFirst(benchmark::State& state) {
  for (auto _ : state) {
    GameRun run;
    state.SetIterationTime(run.BootToLevelSeconds());
  }
}
BENCHMARK(BM_LevelLoadFirst)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LevelLoad(benchmark::State& state) {
  for (auto _ : state) {
    GameRun run;
    state.SetIterationTime(run.BootToLevelSeconds());
  }
}
BENCHMARK(BM_LevelLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

// The headless program's whole run in process: boot, level load, the run to the win.
void BM_WholeLevelHeadless(benchmark::State& state) {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    {
      GameRun run;
      run.StartBoot();
      run.PlayToEnd();
      gameSeconds += engine::Time::timeAsDouble();
      if (!Decided()) state.SkipWithError("the level was not decided");
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    wallSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["realtime_x"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_WholeLevelHeadless)->UseManualTime()->Unit(benchmark::kMillisecond);

// Frames of a level under way; a decided level is played again, untimed.
void SteadyFrames(benchmark::State& state, engine::RenderBackend* backend, engine::gl::FrameStats* stats = nullptr) {
  auto run = std::make_unique<GameRun>(backend, stats);
  run->PlayUntilMoving();
  for (auto _ : state) {
    if (!Playing()) {
      state.PauseTiming();
      run.reset();
      run = std::make_unique<GameRun>(backend, stats);
      run->PlayUntilMoving();
      state.ResumeTiming();
    }
    engine::Engine::RunFrame();
  }
}

void BM_SteadyFrameLevel1(benchmark::State& state) { SteadyFrames(state, nullptr); }
BENCHMARK(BM_SteadyFrameLevel1)->Unit(benchmark::kMicrosecond);

std::unique_ptr<engine::RenderBackend> Offscreen(benchmark::State& state) {
  std::string error;
  auto backend = engine::RenderBackend::Create(
      {.kind = engine::RenderBackendKind::Offscreen, .width = kWidth, .height = kHeight}, &error);
  if (!backend) state.SkipWithError(("no offscreen OpenGL context: " + error).c_str());
  return backend;
}

void BM_DrawnFrameLevel1(benchmark::State& state) {
  auto backend = Offscreen(state);
  if (!backend) return;
  engine::gl::FrameStats stats;
  SteadyFrames(state, backend.get(), &stats);
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_DrawnFrameLevel1)->Unit(benchmark::kMillisecond);

// The resident peak (VmHWM) of the process after a drawn run; writing 5 to clear_refs resets it first.
std::optional<double> PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return std::nullopt;
}

void BM_DrawnLevelPeakMemory(benchmark::State& state) {
  auto backend = Offscreen(state);
  if (!backend) return;
  std::ofstream("/proc/self/clear_refs") << "5";
  for (auto _ : state) {
    GameRun run(backend.get());
    run.StartBoot();
    run.PlayToEnd();
  }
  if (auto peak = PeakResidentMiB()) state.counters["peak_MiB"] = *peak;
}
BENCHMARK(BM_DrawnLevelPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
