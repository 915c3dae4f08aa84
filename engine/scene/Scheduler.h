#pragma once
// Runs the routines of behaviours: first step at start, later steps in the phase their wait names.
// Internal to the engine.

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine::detail {

struct RoutineEntry {
  uint64_t id = 0;
  Behaviour* owner = nullptr;
  Routine top;
  Routine::Handle leaf;
  Wait wait;
  bool running = false;
  bool stopped = false;
  bool failed = false;
};

class Scheduler {
 public:
  static Scheduler& Get();

  Coroutine Start(Behaviour& owner, Routine routine);
  void Stop(Behaviour& owner, uint64_t id);
  void StopAll(Behaviour& owner);

  /// After Update: frame, time and predicate waits.
  void ResumeFramePhase();
  void ResumeEndOfFrame();
  void ResumeAfterFixedStep();
  void Reset();
  std::size_t running() const;

 private:
  enum class Phase { Frame, EndOfFrame, Fixed };
  bool Ready(const RoutineEntry& e, Phase phase) const;
  void Resume(RoutineEntry& e);
  void Release(RoutineEntry& e);
  void ResumeAll(Phase phase);

  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  uint64_t nextId_ = 1;
  bool inEndOfFrame_ = false;
  friend void BeginWait(RoutineEntry* entry, Wait wait);
};

}  // namespace engine::detail
