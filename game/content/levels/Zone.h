#pragma once
// A colour zone of the level look: sky, runway body and edge colours, and the reflections to use.

#include <string>

#include "engine/core/Math.h"

namespace Main::CoreModule {

struct Zone {
  engine::Color skyboxTop{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color skyboxBottom{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color runwayBodyA{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color runwayBodyB{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color runwayEdge{1.0f, 1.0f, 1.0f, 1.0f};
  /// Resource path of the reflection cube map; empty for none.
  std::string environmentReflections;

  const engine::Color& SkyboxTop() const { return skyboxTop; }
  const engine::Color& SkyboxBottom() const { return skyboxBottom; }
  const engine::Color& RunwayBodyA() const { return runwayBodyA; }
  const engine::Color& RunwayBodyB() const { return runwayBodyB; }
  const engine::Color& RunwayEdge() const { return runwayEdge; }
  const std::string& EnvironmentReflections() const { return environmentReflections; }

  bool operator==(const Zone& o) const {
    return skyboxTop == o.skyboxTop && skyboxBottom == o.skyboxBottom && runwayBodyA == o.runwayBodyA &&
           runwayBodyB == o.runwayBodyB && runwayEdge == o.runwayEdge &&
           environmentReflections == o.environmentReflections;
  }
};

}  // namespace Main::CoreModule
