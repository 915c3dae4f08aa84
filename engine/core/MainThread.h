#pragma once
// Work handed to the main thread from other threads; the frame loop runs it once per frame.

#include <functional>

namespace engine::MainThread {

/// Queues f to run on the main thread during the next frame. Safe from any thread.
void Post(std::function<void()> f);
/// Runs everything queued so far; called by the frame loop (and by tests).
void Pump();
void Clear();

}  // namespace engine::MainThread
