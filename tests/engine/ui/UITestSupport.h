/*
 * Prepares the engine for UI tests and builds scene objects with fixed defaults. Derived fixtures
 * call the static makers once SetUp has run. The new objects join the scene and the returned
 * pointers are borrowed, so a test doesn't delete them.
 */
#pragma once
// A fresh engine with a screen size and helpers that build canvases and images.

#include <string>

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace uitest {

class UITest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // With the default match a canvas unit is one pixel at this size, until a test resizes the
    // screen.
    engine::Screen::SetSize(1080, 1920);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The screen size is global, so it is put back for tests that run later.
    engine::Screen::SetSize(1080, 1920);
  }

  static engine::Canvas* MakeCanvas(int sortOrder = 0, float match = 0.0f) {
    engine::GameObject* go = engine::GameObject::Create("Canvas");
    auto* c = go->AddComponent<engine::Canvas>();
    c->SetSortingOrder(sortOrder);
    go->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(match);
    return c;
  }

  /// A child element anchored at the parent's centre unless anchors are given.
  static engine::RectTransform* MakeRect(engine::Component* parent, const std::string& name, engine::Vector2 pos,
                                         engine::Vector2 size) {
    // Any component will do as the parent, since just its transform is used.
    engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }

  static engine::Image* MakeImage(engine::Component* parent, const std::string& name, engine::Vector2 pos,
                                  engine::Vector2 size) {
    engine::RectTransform* rt = MakeRect(parent, name, pos, size);
    return rt->gameObject().AddComponent<engine::Image>();
  }
};

}  // namespace uitest
