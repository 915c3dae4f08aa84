/*
 * Gives each input test a screen of known size, puts the old size back afterwards, and offers
 * Install to parse and start a script.
 */
#pragma once
// A fresh engine on a 1000 x 2000 screen, so script fractions map to round pixels.

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputScript.h"
#include "engine/input/Screen.h"
#include "support/EngineFixture.h"

namespace inputtest {

class InputTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    oldWidth_ = engine::Screen::width();
    oldHeight_ = engine::Screen::height();
    engine::Screen::SetSize(1000, 2000);
  }
  void TearDown() override {
    // Screen's size is static state, so a test that resized it again must not pass that on.
    engine::Screen::SetSize(oldWidth_, oldHeight_);
    EngineTest::TearDown();
  }

  static void Install(const char* text) {
    engine::InputScript::Error error;
    auto script = engine::InputScript::Parse(text, &error);
    // A failure here leaves only this function; the calling test runs on.
    ASSERT_TRUE(script) << error.message();
    engine::InputScript::Install(std::move(*script));
  }

 private:
  int oldWidth_ = 0, oldHeight_ = 0;
};

}  // namespace inputtest
