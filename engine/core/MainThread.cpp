/*
 * Keeps a mutex-guarded queue that Post fills and Pump runs in posting order.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace engine::MainThread {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
}  // namespace

void Post(std::function<void()> f) {
  std::lock_guard lock(g_mutex);
  g_queue.push_back(std::move(f));
}

void Pump() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(g_mutex);
    // Callbacks run unlocked, and one that calls Post adds to the next Pump.
    work.swap(g_queue);
  }
  for (auto& f : work) f();
}

void Clear() {
  std::lock_guard lock(g_mutex);
  g_queue.clear();
}

}  // namespace engine::MainThread
