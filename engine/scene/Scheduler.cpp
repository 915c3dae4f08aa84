/*
 * Runs the coroutines of behaviours. Start wraps a routine in an entry, owned by entries_ and
 * listed by raw pointer in its owner, and runs it to its first wait. A wait calls BeginWait, which
 * stamps the entry with the current clocks; ResumeAll later checks the entries against a phase and
 * resumes the ready ones at their leaf, the innermost nested routine. Stopping destroys a
 * suspended coroutine at once, but one that is running only when it yields.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace detail {

namespace {
// Float durations such as 0.3f sit a hair above the frame-count clock; this keeps them on their frame.
constexpr double kWaitTolerance = 1e-5;
}  // namespace

Scheduler& Scheduler::Get() {
  static Scheduler scheduler;
  return scheduler;
}

void BeginWait(RoutineEntry* entry, Wait wait) {
  if (!entry) return;
  wait.frame = Time::frameCount();
  wait.fixedStep = Clock::fixedStepCount();
  wait.inEndOfFrame = Scheduler::Get().inEndOfFrame_;
  if (wait.kind == WaitKind::Seconds) wait.start = Time::timeAsDouble();
  if (wait.kind == WaitKind::Realtime) wait.start = Time::unscaledTimeAsDouble();
  entry->wait = std::move(wait);
}

Coroutine Scheduler::Start(Behaviour& owner, Routine routine) {
  if (!routine.valid() || routine.done()) return {};
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  // Taken before the move on the next line empties routine.
  entry->leaf = routine.handle();
  entry->top = std::move(routine);
  // The promise needs its entry before the first resume, or BeginWait would have nowhere to record
  // the wait.
  entry->top.handle().promise().entry = entry.get();
  RoutineEntry* e = entry.get();
  entries_.push_back(std::move(entry));
  owner.routines_.push_back(e);
  uint64_t id = e->id;
  // Runs within the caller's StartCoroutine, up to the first wait or even to the end.
  Resume(*e);
  return Coroutine{id};
}

void Scheduler::Resume(RoutineEntry& e) {
  e.wait = Wait{};
  e.running = true;
  e.leaf.resume();
  e.running = false;
  // A routine stopped while running was only flagged, as its frame was still executing; now that
  // control is back it can be destroyed.
  if (e.failed || e.top.done() || e.stopped) Release(e);
}

void Scheduler::Release(RoutineEntry& e) {
  // An empty top means the entry was released before, so a repeated call does nothing.
  if (!e.top.valid()) return;
  e.stopped = true;
  if (e.owner) {
    auto& list = e.owner->routines_;
    list.erase(std::remove(list.begin(), list.end(), &e), list.end());
    e.owner = nullptr;
  }
  // Destroying the frame runs destructors of the routine's locals; take it out first so
  // anything those destructors stop finds it gone.
  Routine dying = std::move(e.top);
}

void Scheduler::Stop(Behaviour& owner, uint64_t id) {
  // Works on a copy, because Release removes the entry from the owner's list.
  for (RoutineEntry* e : std::vector<RoutineEntry*>(owner.routines_)) {
    if (e->id != id) continue;
    e->stopped = true;
    if (!e->running) Release(*e);
  }
}

void Scheduler::StopAll(Behaviour& owner) {
  for (RoutineEntry* e : std::vector<RoutineEntry*>(owner.routines_)) {
    e->stopped = true;
    if (!e->running) Release(*e);
    else {
      // Still on the stack; it is released when it yields, but no longer belongs to the owner.
      auto& list = owner.routines_;
      list.erase(std::remove(list.begin(), list.end(), e), list.end());
      e->owner = nullptr;
    }
  }
}

bool Scheduler::Ready(const RoutineEntry& e, Phase phase) const {
  const Wait& w = e.wait;
  switch (w.kind) {
    case WaitKind::None: return phase == Phase::Frame;
    case WaitKind::Frame: return phase == Phase::Frame && Time::frameCount() > w.frame;
    case WaitKind::Seconds:
      // The frame test makes even a wait of 0 seconds last until a later frame. For the tolerance,
      // 0.3f is about 0.300000012, so a clock difference of exactly 0.3 falls short by about
      // 0.000000012 and still passes.
      return phase == Phase::Frame && Time::frameCount() > w.frame &&
             Time::timeAsDouble() - w.start + kWaitTolerance >= w.duration;
    case WaitKind::Realtime:
      return phase == Phase::Frame && Time::frameCount() > w.frame &&
             Time::unscaledTimeAsDouble() - w.start + kWaitTolerance >= w.duration;
    // No frame test here: a predicate wait can end in the same frame if the routine phase is still
    // to come.
    case WaitKind::Predicate: return phase == Phase::Frame && w.predicate && w.predicate();
    // A wait begun earlier in the frame ends in this frame's phase; one begun during the phase
    // itself needs a later frame.
    case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame && (Time::frameCount() > w.frame || !w.inEndOfFrame);
    case WaitKind::FixedUpdate: return phase == Phase::Fixed && Clock::fixedStepCount() > w.fixedStep;
  }
  return false;
}

void Scheduler::ResumeAll(Phase phase) {
  // Resumed routines may start others, which grows entries_ and would break a direct loop.
  // Newcomers are not in the snapshot, so this pass leaves them alone.
  std::vector<RoutineEntry*> snapshot;
  snapshot.reserve(entries_.size());
  for (auto& e : entries_) snapshot.push_back(e.get());
  for (RoutineEntry* e : snapshot) {
    // A routine resumed earlier in this pass may have stopped this one.
    if (e->stopped || !e->top.valid() || e->running) continue;
    if (Ready(*e, phase)) Resume(*e);
  }
  // Released entries are erased only after the loop, since the snapshot still points at them.
  std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) { return !e->top.valid() && !e->running; });
}

void Scheduler::ResumeFramePhase() { ResumeAll(Phase::Frame); }

void Scheduler::ResumeEndOfFrame() {
  // BeginWait copies this flag into waits that start during the phase.
  inEndOfFrame_ = true;
  ResumeAll(Phase::EndOfFrame);
  inEndOfFrame_ = false;
}

void Scheduler::ResumeAfterFixedStep() { ResumeAll(Phase::Fixed); }

void Scheduler::Reset() {
  for (auto& e : entries_) {
    e->stopped = true;
    if (!e->running) Release(*e);
  }
  entries_.clear();
}

std::size_t Scheduler::running() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->top.valid() && !e->stopped; }));
}

}  // namespace detail

// ---- Routine promise

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // When a nested routine ends, its awaiter becomes the leaf and continues at once. After a
  // failure the awaiter is not resumed; control returns to Resume, which releases the whole chain.
  if (p.parent && !(p.entry && p.entry->failed)) {
    if (p.entry) p.entry->leaf = p.parent;
    return p.parent;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type and message; it does not travel on to an awaiting routine.
    throw;
  } catch (const std::exception& ex) {
    Log::Error(std::string("Routine stopped by an exception: ") + ex.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception.");
  }
  if (entry) entry->failed = true;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& cp = child.promise();
  cp.parent = parent;
  cp.entry = parent.promise().entry;
  // The child shares the awaiter's entry and becomes its leaf, so later resumes go to the child
  // until it finishes.
  if (cp.entry) cp.entry->leaf = child;
  return child;
}

}  // namespace engine
