#pragma once
// The finish line at the end of the runway: the staircase of steps the stack is delivered onto, the
// tower on its last step and the giant beyond it. It turns the runner's deliveries into feedback and
// pays nothing itself.

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/player/Path.h"
#include "game/core/player/PlayerState.h"
#include "game/entities/base/Entity.h"
#include "game/entities/base/IFinishLine.h"

namespace Main::CoreModule {

class BigBoy;
class FinishLineStep;

/// The line where the stack is sold; one per level at most. Step lookups clamp to the last step.
class FinishLine : public Entity, public IFinishLine {
 public:
  /// The level's finish line, null while it has none.
  static inline FinishLine* Instance = nullptr;

  // Set by the object template.
  engine::Ref<CoreModule::BigBoy> bigBoy;
  /// Nearest to the line first; the last one carries the tower.
  std::vector<engine::Ref<FinishLineStep>> steps;

  /// World z of the line.
  float ZPosition() const override { return transform().position().z; }
  /// The delivery path, starting 3 units to the line's right (the track's centre line); built at Start.
  const CoreModule::Path& Path() const { return path_; }
  /// Null without a giant.
  engine::Transform* BigBoyTransform() const;
  /// Where the treat delivered after stepID cleared steps flies to: the target of that step, the last
  /// step's from there on. Never null: without steps, the line itself.
  engine::Transform* GetDeliveryTarget(int32_t stepID) override;
  /// Plays the failure reaction of every step from stepsCleared on, nearest first; the runner's
  /// Finished state does this with its count of delivered treats.
  void TriggerFailedFrom(int32_t stepsCleared);

  FinishLine();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  FinishLineStep* GetStep(int32_t stepID);
  void OnPlayerClearedStep(int32_t stepID);
  void OnPlayerStateUpdated(PlayerState state);
  /// Logs a missing part once per line, however often it is asked for.
  void ReportMissing(bool& reported, const char* what);

  CoreModule::Path path_{engine::Vector3()};
  bool reportedNoSteps_ = false;
  bool reportedNoBigBoy_ = false;
  bool reportedNoPlayer_ = false;
};

}  // namespace Main::CoreModule
