#pragma once
// Tuning values that the remote-variable service may override; each holds its default until then.

#include <cstdint>

namespace Main {

class RemoteConfigsTracker {
 public:
  /// Bucket of the standard level order ("levelsDistribution").
  static inline int32_t LevelsDistribution = 0;
};

}  // namespace Main
