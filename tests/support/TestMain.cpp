#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/entities/EntityKinds.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Expected errors in tests would drown the report; tests that care read them through an observer.
  engine::Log::SetEcho(false);
  // Registered once at start, as the game does before its first scene.
  Main::CoreModule::RegisterEntityKinds();
  return RUN_ALL_TESTS();
}
