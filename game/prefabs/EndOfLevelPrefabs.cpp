#include "game/prefabs/EndOfLevelPrefabs.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/online/EOLLeaderboard.h"
#include "game/prefabs/EndOfLevelMeterPrefabs.h"
#include "game/prefabs/ProgressionPrefabs.h"
#include "game/prefabs/ScreenArt.h"
#include "game/screens/AdsSequencer.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {

using engine::Color;
using engine::Vector2;
namespace UI = Services::PromptUI;

namespace {
// The world camera is off behind the end screen, so the screen brings its own soft sky.
const Color ScreenBackground(0.74f, 0.7f, 0.92f, 1.0f);
}  // namespace

UIModule::AdsSequencer* CreateEndOfLevelScreen(engine::GameObject& screen) {
  engine::GameObject& root = UI::Stretched(screen, "EndOfLevel")->gameObject();
  // Beneath the in-run panels, so the money counter that the coins fly into stays on top of it.
  root.transform().SetAsFirstSibling();
  auto* sequencer = root.AddComponent<UIModule::AdsSequencer>();

  engine::GameObject& content = UI::Stretched(root, "Content")->gameObject();
  content.SetActive(false);
  sequencer->content = &content;
  UI::Backdrop(content, "Background", ScreenBackground);

  // First under the content, so the panels shown before it lie above the board until they are hidden.
  auto* board = UI::Stretched(content, "EOLLeaderboard")->gameObject().AddComponent<UIModule::EOLLeaderboard>();
  board->buildContent = [sequencer](UIModule::EOLLeaderboard& b) { BuildEOLLeaderboardContent(b, *sequencer); };
  sequencer->eolLeaderboard = board;
  sequencer->progressionReward = CreateProgressionReward(content);

  // Beside the content, so the flight's instance is up from the start; the meter draws over the board.
  sequencer->rvMeter = CreateEndOfLevelMeter(root).rvMeter;

  // Last, so it lies over every panel of the end screen while the money is paid out.
  engine::GameObject& blocker = UI::Backdrop(root, "RaycastBlocker", Color(0.0f, 0.0f, 0.0f, 0.0f))->gameObject();
  blocker.SetActive(false);
  sequencer->raycastBlocker = &blocker;
  return sequencer;
}

void BuildEOLLeaderboardContent(UIModule::EOLLeaderboard& board, UIModule::AdsSequencer& sequencer) {
  engine::GameObject& content = UI::Stretched(board.gameObject(), "Content")->gameObject();
  content.SetActive(false);
  board.content = &content;

  UI::Backdrop(content, "Backdrop", ScreenArt::PanelBackdrop);
  engine::GameObject& window = UI::Window(content, "Window", Vector2(920, 1240))->gameObject();
  ScreenArt::OutlinedLabel(window, "Title", "LEADERBOARD", 96, Vector2(0, 520), Vector2(860, 140),
                           ScreenArt::TitleOutline, 4.0f);
  UI::Label(window, "EndText", "ENDS IN 0 DAYS, 00:00:00", 44, Vector2(0, 420), Vector2(860, 70))
      ->SetColor(ScreenArt::TitleOutline);

  engine::Button* proceed = UI::LabelledButton(content, "ContinueButton", "CONTINUE", Vector2(0, -760),
                                               Vector2(560, 170), ScreenArt::VideoButtonGreen);
  UI::Caption(*proceed)->SetOutline(ScreenArt::TitleOutline, 3.0f);
  proceed->onClick.Add(&sequencer, [s = &sequencer] { s->OnEOLLeaderboardContinue(); });
}

}  // namespace Main::Prefabs
