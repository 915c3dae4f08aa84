/*
 * Plays the game without a window at a fixed 1/30 second step and reports the outcome as one line
 * of JSON on standard output. Setup comes first and can end the run early; then frames run until a
 * quit, a frame or time limit, or a decided level stops the loop. Small lambdas sharing local
 * state watch the game's singletons between frames, counting wins and noting where the runner went
 * down. With screenshots on, a render callback draws offscreen and hands images to writer threads,
 * whose failures come back as the exit status. The summary is gathered while the scene is still
 * alive, before the engine shuts down.
 */
#include "app/HeadlessRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "app/RunSetup.h"
#include "app/SaleLog.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/Screen.h"
#include "engine/render/backend/ImageFile.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/content/save/UpgradesInfo.h"
#include "game/core/GameController.h"
#include "game/core/app/AppController.h"
#include "game/core/economy/MoneyTracker.h"
#include "game/core/level/LevelMapper.h"
#include "game/core/player/Player.h"
#include "game/scenes/Scenes.h"
#include "game/screens/ReviveMenu.h"
#include "platform/haptics/Haptics.h"

namespace app {

namespace {
// Writers enough to keep up with llvmpipe drawing a large frame, while leaving it most of the cores.
int ScreenshotThreads() {
  // hardware_concurrency may return 0 when the count is unknown, and the clamp turns that into one
  // thread. Four cores also give one; eight or more give two.
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores / 4, 1u, 2u));
}

// downAt: where the runner went down, for a run that ends lost.
nlohmann::json Summary(long frames, const engine::Vector3* downAt) {
  nlohmann::json out;
  out["scene"] = engine::SceneManager::GetActiveScene().buildIndex;
  out["frames"] = frames;
  out["time"] = engine::Time::timeAsDouble();
  using namespace Main::CoreModule;
  out["levelType"] = AppController::LoadedLevelType() == LevelType::LevelVIP ? "LevelVIP" : "LevelStandard";
  out["balance"] = PlayerInfo::Money();
  out["levelReached"] = PlayerInfo::LevelReached();
  out["progression"] = RewardsInfo::ProgressionRewardProgress();
  out["upgrades"] = {UpgradesInfo::Shield(), UpgradesInfo::OfflineEarnings(), UpgradesInfo::GlacetteValue()};
  out["owned"] = {{"glacettes", PlayerInfo::UnlockedGlacettes().size()}, {"hands", PlayerInfo::UnlockedHands().size()}};
  if (LevelMapper* mapper = LevelMapper::Instance) {
    // The index counts from 0, the reported level from 1.
    out["level"] = mapper->LevelIndex() + 1;
    out["levelFile"] = mapper->LevelFileName();
  }
  if (GameController* game = GameController::Instance) {
    // The names are picked by the enum's numeric value, so their order must follow GameState; a
    // value past the end reads "Unknown". The player's table below works the same way.
    static constexpr const char* kStates[] = {"PreGame", "Game", "Win", "Lose"};
    auto state = static_cast<size_t>(game->State());
    out["gameState"] = state < std::size(kStates) ? kStates[state] : "Unknown";
  }
  if (Player* player = Player::Instance) {
    static constexpr const char* kStates[] = {"Idle", "Moving", "Dead", "CrossingFinishLine", "Finished", "Reviving"};
    auto state = static_cast<size_t>(player->State());
    out["playerState"] = state < std::size(kStates) ? kStates[state] : "Unknown";
    const engine::Vector3 p = downAt ? *downAt : player->transform().position();
    out["position"] = {p.x, p.y, p.z};
    out["stack"] = player->GlacettesCount();
    out["stackValue"] = player->StackValue();
    out["stepsCleared"] = player->FinishLineStepsCleared();
    out["revived"] = player->HasRevived();
  }
  if (MoneyTracker* money = MoneyTracker::Instance) out["runMoney"] = money->MoneyEarned();
  return out;
}
}  // namespace

// Returns 2 when the setup or the input script fails, 1 when screenshots can't be started or
// written, and 0 otherwise. A lost level is a normal result and also gives 0.
int RunHeadless(const AppOptions& options) {
  using namespace engine;
  if (!PrepareRun(options)) return 2;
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
  std::unique_ptr<RenderBackend> backend;
  if (options.screenshotDir) {
    std::error_code ec;
    std::filesystem::create_directories(*options.screenshotDir, ec);
    if (ec) {
      std::cerr << "glacette: cannot make the screenshot directory " << *options.screenshotDir << ": " << ec.message()
                << "\n";
      return 1;
    }
    std::string error;
    backend = RenderBackend::Create(
        {.kind = RenderBackendKind::Offscreen, .width = options.width, .height = options.height}, &error);
    if (!backend) {
      std::cerr << "glacette: cannot draw screenshots, no offscreen OpenGL 3.3 context: " << error << "\n";
      return 1;
    }
    Log::Info("Screenshots through " + backend->description());
  }

  Engine::Init(EngineOptions{.fixedFrames = true, .frameTime = 1.0 / 30.0});
  long drawnFrame = 0;
  bool writeFailed = false;
  // Frames are compressed and written while the next ones are drawn.
  std::unique_ptr<PngSeries> shots;
  // Logs the first write failure and latches it, so the message appears once and later calls do
  // nothing. Uses shots unchecked, so call it only when screenshots are on.
  auto noteFailure = [&] {
    if (writeFailed) return;
    const std::string failure = shots->Failure();
    if (failure.empty()) return;
    Log::Error("Screenshot: " + failure + "; no more screenshots this run.");
    writeFailed = true;
  };
  if (backend) {
    shots = std::make_unique<PngSeries>(ScreenshotThreads());
    // Captures these locals by reference, so the callback must be taken out before they go; that
    // happens just ahead of Engine::Shutdown.
    Engine::SetRenderCallback([&] {
      ++drawnFrame;
      // Counts from the first frame: with --every 10 it saves frames 1, 11 and 21, as
      // frame-00001.png, frame-00011.png and so on. Frames in between skip the drawing as well as
      // the file.
      if ((drawnFrame - 1) % options.every != 0) return;
      noteFailure();
      if (writeFailed) return;
      backend->Render();
      FrameImage image;
      backend->ReadPixels(image);
      char name[32];
      std::snprintf(name, sizeof name, "frame-%05ld.png", drawnFrame);
      if (!shots->Write(std::move(image), (std::filesystem::path(*options.screenshotDir) / name).string()))
        noteFailure();
    });
  }
  if (script) InputScript::Install(std::move(*script));
  Main::RegisterScenes();
  SaleLog sales;
  Engine::Start(0);

  long frames = 0;
  // The small slack absorbs rounding: thirty steps of 1/30 may add up to a hair under 1, and
  // --max-seconds 1 would then run one frame too many.
  auto timeUp = [&] { return options.maxSeconds && Time::timeAsDouble() + 1e-9 >= *options.maxSeconds; };
  // A loss ends a run only once no revive can follow, so a scripted tap can still buy one.
  Ref<Main::UIModule::ReviveMenu> reviveMenu;
  // With videos that never fill, or an ad SDK that never starts, no revive can ever be bought.
  using platform::ads::AdsMode;
  using InitKind = platform::ads::InitMode::Kind;
  const bool videosNeverCome =
      (options.ads && *options.ads == AdsMode::None) ||
      (options.adsInit && (options.adsInit->kind == InitKind::Never || options.adsInit->kind == InitKind::Fail));
  using Main::CoreModule::GameController;
  using Main::CoreModule::GameState;
  auto levelWon = [] { return GameController::Instance && GameController::Instance->State() == GameState::Win; };
  auto lostForGood = [&reviveMenu, videosNeverCome] {
    if (!GameController::Instance || GameController::Instance->State() != GameState::Lose) return false;
    // Looked up again whenever the reference is empty. If there is still no menu, nothing can
    // offer a revive and the loss counts as final.
    if (!reviveMenu) reviveMenu = FindObjectOfType<Main::UIModule::ReviveMenu>();
    return videosNeverCome || !reviveMenu || reviveMenu->LossIsFinal();
  };
  // Each level scene has a controller of its own, so a win is counted once per controller.
  int levelsPlayed = 0;
  Ref<GameController> countedWin;
  // The win state lasts for many frames, so the controller already counted is remembered. Repeated
  // calls are harmless, which lets both the loop and the code after it call this.
  auto countWin = [&] {
    if (!levelWon() || countedWin.get() == GameController::Instance) return;
    countedWin = GameController::Instance;
    ++levelsPlayed;
  };
  // Without --continue the first decided level ends the run; with it, only a level lost for good or
  // the --levels limit does, and a win goes on through the end-of-level screens.
  auto runOver = [&] {
    countWin();
    if (lostForGood()) return true;
    if (!options.continueLevels) return levelWon();
    return options.levels && levelsPlayed >= *options.levels;
  };
  // The body falls on while the lose screen waits; the line keeps where the runner went down.
  Vector3 downAt;
  bool isDown = false;
  auto noteDown = [&] {
    using Main::CoreModule::Player;
    const bool down = Player::Instance && Player::Instance->State() == Main::CoreModule::PlayerState::Dead;
    // Stores the position only on the change to Dead. A revive clears isDown, so a later fall
    // records its own place, and a run that ends after a revive reports the current position.
    if (down && !isDown) downAt = Player::Instance->transform().position();
    isDown = down;
  };
  // The limits are tested before each frame, so --frames 0 runs none. runOver comes last and is
  // skipped once a limit has been reached.
  while (!Engine::quitRequested() && !(options.frames && frames >= *options.frames) && !timeUp() && !runOver()) {
    Engine::RunFrame();
    ++frames;
    noteDown();
  }
  if (shots) {
    // Finishing comes before the last check, so a failure among the images still queued also
    // reaches the exit status.
    shots->Finish();
    noteFailure();
  }

  // Catches a win on the very frame that hit a limit, when the loop ended without asking runOver.
  // A final loss is added here too, so two wins and then a loss give 3 levels played.
  countWin();
  if (lostForGood()) ++levelsPlayed;

  nlohmann::json summary = Summary(frames, isDown ? &downAt : nullptr);
  summary["levelsPlayed"] = levelsPlayed;
  summary["haptics"] = platform::haptics::Haptics::Recorded().size();
  if (Main::CoreModule::Player::Instance) sales.MoveInto(summary);
  Engine::SetRenderCallback(nullptr);
  Engine::Shutdown();
  // Saved after the shutdown, so preferences changed during it are kept as well.
  PlayerPrefs::Save();
  std::cout << summary.dump() << std::endl;
  return writeFailed ? 1 : 0;
}

}  // namespace app
