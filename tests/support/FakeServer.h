#pragma once
// The fake game server on an ephemeral loopback port for one test, with client settings that reach it
// and a bounded wait for a client task (pumping the main-thread queue the client completes through).

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/scene/Task.h"
#include "platform/gameserver/Settings.h"
#include "tools/fake_game_server/FakeGameServer.h"

namespace testsupport {

inline constexpr const char* FakeServerKey = "fakeserverkey123";

/// Pumps the main-thread queue until task completes or the limit passes; whether it completed.
template <class T>
bool WaitFor(const engine::Task<T>& task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!task.IsCompleted() && std::chrono::steady_clock::now() < until) {
    engine::MainThread::Pump();
    if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return task.IsCompleted();
}

/// The task's completion without its value, so calls of every answer type fit one table.
template <class T>
engine::Task<void> Completion(engine::Task<T> task) {
  co_await task;
}

/// Settings of a client of the fake: plain HTTP, a short timeout and quick retries.
inline platform::gameserver::ClientSettings FakeServerSettings(int port, std::string key = FakeServerKey) {
  platform::gameserver::ClientSettings settings;
  settings.scheme = "http";
  settings.host = "127.0.0.1";
  settings.port = port;
  settings.serverKey = std::move(key);
  settings.timeout = std::chrono::seconds(2);
  settings.retry.baseDelay = std::chrono::milliseconds(1);
  return settings;
}

/// A test with a running fake server.
class FakeServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Clear();
    port = server.Start();
    ASSERT_NE(port, 0) << "the fake game server could not bind a loopback port";
  }
  void TearDown() override {
    server.Stop();
    engine::MainThread::Clear();
  }

  platform::gameserver::ClientSettings Settings() const { return FakeServerSettings(port); }

  fakeserver::FakeGameServer server{FakeServerKey};
  int port = 0;
};

}  // namespace testsupport
