#include "engine/render/gl/ViewVolume.h"

#include <cmath>

namespace engine::gl {

ViewVolume::ViewVolume(const glm::mat4& m, glm::vec2 reach) {
  // A clip point is inside when -w <= x, y, z <= w; each inequality is a plane in world space made from
  // the rows of the matrix. Widening x by r clip units at depth w is |x| <= w (1 + r).
  glm::vec4 row[4];
  for (int i = 0; i < 4; ++i) row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
  planes_ = {row[3] * (1.0f + reach.x) + row[0],
             row[3] * (1.0f + reach.x) - row[0],
             row[3] * (1.0f + reach.y) + row[1],
             row[3] * (1.0f + reach.y) - row[1],
             row[3] + row[2],
             row[3] - row[2]};
}

bool ViewVolume::Sees(const Bounds& box) const {
  glm::vec3 c = box.center, e = box.extents;
  for (const glm::vec4& p : planes_) {
    // The box corner farthest along the plane's normal.
    float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace engine::gl
