// Per-frame cost of the interface model on a screen of 200 elements: layout, hit tests and the
// draw-list build (no renderer).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

namespace {

using namespace engine;

RectTransform* Element(Transform& parent, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create("e", &parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// 40 rows of panel, icon, label, button and badge: 200 elements over two canvases.
struct Screen200 {
  // Raw pointers into the scene built below; the struct frees nothing.
  std::vector<RectTransform*> moving;
  std::vector<Text*> labels;
  // Builds into the running engine, so Engine::Init has to come first, and it changes the global
  // screen size, which each benchmark sets again at its end.
  Screen200() {
    Screen::SetSize(1242, 2688);
    auto round = SpriteRegistry::Get("rounded-rect");
    auto circle = SpriteRegistry::Get("circle");
    // Two canvases of 20 rows with five elements each make the 200; the canvas roots are not
    // counted. Both use the same positions, so the second, with the higher sorting order, covers
    // the first.
    for (int c = 0; c < 2; ++c) {
      GameObject* root = GameObject::Create("Canvas");
      root->AddComponent<Canvas>()->SetSortingOrder(c);
      root->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(0.35f);
      for (int row = 0; row < 20; ++row) {
        // Rows are 95 apart and 90 high, which leaves a gap of 5: row 0 sits at y = 900 and row 19
        // at -905.
        RectTransform* panel = Element(root->transform(), Vector2(0, 900 - row * 95.0f), Vector2(1000, 90));
        panel->gameObject().AddComponent<Image>()->SetSprite(round);
        RectTransform* icon = Element(panel->transform(), Vector2(-420, 0), Vector2(70, 70));
        icon->gameObject().AddComponent<Image>()->SetSprite(circle);
        RectTransform* label = Element(panel->transform(), Vector2(0, 0), Vector2(500, 80));
        auto* text = label->gameObject().AddComponent<Text>();
        text->SetText("<b>Level</b> " + std::to_string(row + 1));
        text->SetAlignment(TextAnchor::MiddleCenter);
        labels.push_back(text);
        RectTransform* button = Element(panel->transform(), Vector2(400, 0), Vector2(160, 70));
        button->gameObject().AddComponent<Image>()->SetSprite(round);
        button->gameObject().AddComponent<Button>();
        // The badge hangs under the button, not the panel, so its position depends on a chain of
        // three parents up to the canvas.
        RectTransform* badge = Element(button->transform(), Vector2(70, 30), Vector2(30, 30));
        badge->gameObject().AddComponent<Image>()->SetSprite(circle);
        moving.push_back(badge);
      }
    }
  }
};

// What animators do every frame: move a few badges and retext a counter.
void Animate(Screen200& screen, int frame) {
  // Every fourth of the 40 badges moves, ten in all. Their y runs from 30 to 39 and starts over,
  // so it differs from the frame before each time and the layout has something to redo.
  for (size_t i = 0; i < screen.moving.size(); i += 4)
    screen.moving[i]->SetAnchoredPosition(Vector2(70, 30 + static_cast<float>(frame % 10)));
  // The frame number grows each time, so this text is never the same twice in a row.
  screen.labels[0]->SetText(std::to_string(frame));
}

// Layout is forced first so that the hit tests see the positions Animate has just set. The first
// point is the centre of the 1242 x 2688 screen, the second lies towards a corner.
size_t LayoutAndHitTests() {
  Canvas::ForceUpdateCanvases();
  return EventSystem::RaycastAll(Vector2(621, 1344)).size() + EventSystem::RaycastAll(Vector2(1100, 2000)).size();
}

// The interface model alone: layout and two hit tests.
void BM_UILayoutAndHitTests200(benchmark::State& state) {
  Engine::Init();
  Screen200 screen;
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  int frame = 0;
  size_t hits = 0;
  for (auto _ : state) {
    Animate(screen, ++frame);
    hits += LayoutAndHitTests();
  }
  // Keeps the compiler from dropping the hit tests as unused work.
  benchmark::DoNotOptimize(hits);
  // Average hits per frame; the divisor falls back to 1 so that a loop that never ran does not
  // divide by zero.
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(frame > 0 ? frame : 1);
  Engine::Shutdown();
  Screen::SetSize(1080, 1920);
}
BENCHMARK(BM_UILayoutAndHitTests200)->Unit(benchmark::kMicrosecond);

// The whole frame: layout, hit tests and the draw lists the renderer takes.
void BM_UIFrame200(benchmark::State& state) {
  Engine::Init();
  Screen200 screen;
  // Kept across frames, so CollectDrawLists is handed the same vector each time.
  std::vector<UICanvasDraw> draws;
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  int frame = 0;
  size_t hits = 0;
  for (auto _ : state) {
    Animate(screen, ++frame);
    hits += LayoutAndHitTests();
    ui::CollectDrawLists(draws);
    benchmark::DoNotOptimize(draws.data());
  }
  benchmark::DoNotOptimize(hits);
  // Counts the last frame's commands over both canvases. Any other number of lists reports 0,
  // which also keeps draws[1] from being read when it does not exist.
  state.counters["commands"] =
      static_cast<double>(draws.size() == 2 ? draws[0].commands.size() + draws[1].commands.size() : 0);
  Engine::Shutdown();
  Screen::SetSize(1080, 1920);
}
BENCHMARK(BM_UIFrame200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
