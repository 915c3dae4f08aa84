#pragma once
// Resumable routines as C++20 coroutines: a behaviour starts them, the frame loop resumes them after
// their waits, and deactivating the behaviour's object stops them.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Routine;

namespace detail {
enum class WaitKind { None, Frame, Seconds, Realtime, Predicate, EndOfFrame, FixedUpdate };

struct Wait {
  WaitKind kind = WaitKind::None;
  int64_t frame = 0;          // frame in which the wait began
  double start = 0.0;         // clock reading at the wait's start
  double duration = 0.0;      // seconds to wait
  uint64_t fixedStep = 0;     // physics steps run when the wait began
  bool inEndOfFrame = false;  // began during the end-of-frame phase
  std::function<bool()> predicate;
};

struct RoutineEntry;
/// Records what the routine whose promise this is waits for (filled from the current clocks).
void BeginWait(RoutineEntry* entry, Wait wait);
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineEntry* entry = nullptr;
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  /// Awaiting a routine runs it as a nested step of the awaiting one; the awaiter resumes when it ends.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

 private:
  Handle handle_;
};

namespace detail {
/// Base of the wait awaitables: suspends the routine and records its wait.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { BeginWait(h.promise().entry, std::move(wait)); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the next frame's routine phase.
struct NextFrame : detail::WaitAwaiter {
  NextFrame() { wait.kind = detail::WaitKind::Frame; }
};

/// Resumes in the first frame (at least one later) whose game time since the wait began is at least
/// `seconds`; stops while the time scale is 0.
struct WaitForSeconds : detail::WaitAwaiter {
  explicit WaitForSeconds(double seconds) {
    wait.kind = detail::WaitKind::Seconds;
    wait.duration = seconds;
  }
};

/// As WaitForSeconds, on the unscaled clock.
struct WaitForSecondsRealtime : detail::WaitAwaiter {
  explicit WaitForSecondsRealtime(double seconds) {
    wait.kind = detail::WaitKind::Realtime;
    wait.duration = seconds;
  }
};

/// Goes on at once when the predicate already holds, else in the first routine phase in which it does.
struct WaitUntil : detail::WaitAwaiter {
  explicit WaitUntil(std::function<bool()> predicate) {
    wait.kind = detail::WaitKind::Predicate;
    wait.predicate = std::move(predicate);
  }
  bool await_ready() const { return wait.predicate(); }
};

/// Goes on once the predicate no longer holds.
struct WaitWhile : detail::WaitAwaiter {
  explicit WaitWhile(std::function<bool()> predicate) {
    wait.kind = detail::WaitKind::Predicate;
    wait.predicate = [p = std::move(predicate)] { return !p(); };
  }
  bool await_ready() const { return wait.predicate(); }
};

/// Resumes after the frame has been drawn.
struct WaitForEndOfFrame : detail::WaitAwaiter {
  WaitForEndOfFrame() { wait.kind = detail::WaitKind::EndOfFrame; }
};

/// Resumes after the next physics step.
struct WaitForFixedUpdate : detail::WaitAwaiter {
  WaitForFixedUpdate() { wait.kind = detail::WaitKind::FixedUpdate; }
};

}  // namespace engine
