#pragma once
// A fresh engine with one interface canvas, on which widgets are placed as templates place them:
// settings first, then they wake.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace screenstest {

/// Frames of 1/80 s put the peaks and ends of every animation here on a frame.
constexpr double FrameTime = 1.0 / 80.0;

/// Runs frames until the game clock reads `seconds` since the engine started.
inline void RunUntil(double seconds) {
  while (engine::Time::timeAsDouble() < seconds - FrameTime / 2) engine::Engine::RunFrame();
}
/// Runs frames for `seconds` of game time from now.
inline void RunFor(double seconds) { RunUntil(engine::Time::timeAsDouble() + seconds); }

class WidgetTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Engine::Init({.fixedFrames = true, .frameTime = FrameTime});
    canvas = engine::GameObject::Create("Screen");
    canvas->AddComponent<engine::Canvas>();
  }

  /// A screen element with component T, configured before it wakes.
  template <class T, class Configure>
  T* Place(Configure configure, const std::string& name = "widget") {
    engine::GameObject* go = engine::GameObject::Create(name, &canvas->transform());
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    T* widget = go->AddComponent<T>();
    configure(*widget);
    go->SetActive(true);
    return widget;
  }
  template <class T>
  T* Place() {
    return Place<T>([](T&) {});
  }

  engine::GameObject* canvas = nullptr;
};

}  // namespace screenstest
