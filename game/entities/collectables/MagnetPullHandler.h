#pragma once
// The magnet's reach: while the runner runs with the magnet on, every stackable and coin of the level
// within 4 units behind the runner to 4 units past the front of the stack starts flying to the stack.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Main::CoreModule {

class CollectableCoin;
class StackableEntity;

/// One per level scene. Takes its lists when the level is unpacked; an item leaves its list once
/// pulled or once its object is inactive, so nothing is pulled twice.
class MagnetPullHandler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<StackableEntity>> stackables;
  std::vector<engine::Ref<CollectableCoin>> coins;

  MagnetPullHandler();
  /// Pulls only while the runner's state is Moving.
  void Update() override;

 private:
  void OnLevelUnpacked();
  template <class T, class Skip>
  static void Pull(std::vector<engine::Ref<T>>& items, Skip skip);
};

}  // namespace Main::CoreModule
