#pragma once
// The delivery path past the finish line: a straight run along +z from its start, with the step zone
// (3 units a step, each zone beginning 1.5 before its step) that a point on it stands in.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "game/entities/base/IFinishLine.h"

namespace Main::CoreModule {

struct PathSample {
  engine::Vector3 Position;
  engine::Quaternion Rotation;
  int32_t MultipliersTriggered = 0;

  PathSample(engine::Vector3 position, engine::Quaternion rotation, int32_t multipliersTriggered)
      : Position(position), Rotation(rotation), MultipliersTriggered(multipliersTriggered) {}
};

class Path {
 public:
  explicit Path(engine::Vector3 startPosition) : startPosition(startPosition) {}

  static int32_t SampleMultipliersTriggered(float positionOnPath) {
    constexpr float step = IFinishLine::DistanceBetweenSteps;
    return static_cast<int32_t>(std::floor((positionOnPath + 0.5f * step) / step));
  }
  engine::Vector3 SamplePosition(float positionOnPath) const {
    return {startPosition.x, startPosition.y + 0.1f, startPosition.z + std::min(positionOnPath, 30.0f)};
  }
  PathSample SamplePath(float positionOnPath) const {
    return PathSample(SamplePosition(positionOnPath), engine::Quaternion::identity,
                      SampleMultipliersTriggered(positionOnPath));
  }

  engine::Vector3 startPosition;
};

}  // namespace Main::CoreModule
