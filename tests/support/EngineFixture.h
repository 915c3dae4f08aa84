#pragma once
// A fresh engine per test: fixed 1/30 s frames, nothing left from the previous test.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Init(); }
  void TearDown() override { engine::Engine::Shutdown(); }
};

}  // namespace testsupport
