/*
 * Shares one completion state between a producer and the tasks that read it. A coroutine returning
 * Task runs at once to its first suspension; its promise, or a completion source, stores a value
 * or an error and then finishes the state, which resumes waiting coroutines before it runs
 * callbacks. A routine that awaits is not put in that list but polls the done flag through a
 * predicate wait. Nothing here locks, so producer and consumers must share a thread.
 */
#pragma once
// A value that completes later on the main thread. Tasks can be awaited by routines (resumed in the
// routine phase after completion) and by other task coroutines (resumed when it completes).

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

namespace detail {
// Held by shared_ptr from promise, tasks and awaiters, so the result outlives the coroutine frame
// that produced it.
template <class T>
struct TaskState {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  bool done = false;
  std::optional<Stored> value;
  std::exception_ptr error;
  std::vector<std::coroutine_handle<>> waiters;
  std::vector<std::function<void()>> callbacks;

  void Finish() {
    // Set before anything runs: a ContinueWith made from a waiter or callback then fires at once
    // instead of joining a list already drained.
    done = true;
    auto w = std::move(waiters);
    auto c = std::move(callbacks);
    for (auto& h : w) h.resume();
    for (auto& f : c) f();
  }
};
}  // namespace detail

template <class T = void>
class Task;

namespace detail {
template <class T>
struct TaskPromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  template <class U>
  void return_value(U&& v) {
    state->value.emplace(std::forward<U>(v));
    state->Finish();
  }
};
template <>
struct TaskPromiseBase<void> {
  std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
  void return_void() {
    state->value.emplace();
    state->Finish();
  }
};
}  // namespace detail

template <class T>
class Task {
 public:
  using State = detail::TaskState<T>;

  struct promise_type : detail::TaskPromiseBase<T> {
    Task get_return_object() { return Task(this->state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    // The frame frees itself at the end, so no handle to it is kept for destruction; readers use
    // the shared state.
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
      this->state->error = std::current_exception();
      this->state->Finish();
    }
  };

  Task() = default;
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool valid() const { return static_cast<bool>(state_); }
  bool IsCompleted() const { return state_ && state_->done; }
  bool IsFaulted() const { return state_ && state_->done && state_->error; }
  bool IsCompletedSuccessfully() const { return IsCompleted() && !state_->error; }
  std::exception_ptr Exception() const { return state_ ? state_->error : nullptr; }

  /// The value of a completed task; rethrows the failure of a failed one.
  decltype(auto) Result() const {
    // Needs a valid, completed task, since the optional is empty until then. The reference
    // returned points into the shared state and lives only as long as that does.
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
  }

  /// Calls f on completion (at once when already complete).
  void ContinueWith(std::function<void()> f) const {
    // Runs after failure as well as success; f receives neither, so it has to inspect the task
    // itself.
    if (state_->done) f();
    else state_->callbacks.push_back(std::move(f));
  }

  static Task FromResult(typename State::Stored value) {
    auto s = std::make_shared<State>();
    s->value.emplace(std::move(value));
    // Set directly without Finish, because nobody can be waiting on a state created here.
    s->done = true;
    return Task(s);
  }
  static Task FromException(std::exception_ptr e) {
    auto s = std::make_shared<State>();
    s->error = e;
    s->done = true;
    return Task(s);
  }

  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      if constexpr (std::is_same_v<P, Routine::promise_type>) {
        detail::Wait w;
        w.kind = detail::WaitKind::Predicate;
        // The predicate owns a share of the state, so the flag stays readable even if every Task
        // is dropped.
        w.predicate = [s = state] { return s->done; };
        detail::BeginWait(h.promise().entry, std::move(w));
      } else {
        // Resumed from inside Finish, on the producer's call stack.
        state->waiters.push_back(h);
      }
    }
    T await_resume() const {
      if (state->error) std::rethrow_exception(state->error);
      // Copies the value, so several awaiters can each take the result.
      if constexpr (!std::is_void_v<T>) return *state->value;
    }
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  std::shared_ptr<State> state_;
};

/// The producer side of a task.
template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}
  Task<T> task() const { return Task<T>(state_); }
  bool done() const { return state_->done; }

  template <class U = T>
  requires(!std::is_void_v<U>) void SetResult(U value) {
    // The first completion wins; later results or exceptions are ignored.
    if (state_->done) return;
    state_->value.emplace(std::move(value));
    state_->Finish();
  }
  void SetResult() requires std::is_void_v<T> {
    if (state_->done) return;
    state_->value.emplace();
    state_->Finish();
  }
  void SetException(std::exception_ptr e) {
    if (state_->done) return;
    state_->error = e;
    state_->Finish();
  }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
