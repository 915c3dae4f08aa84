#pragma once
// Helpers shared by the render tests: a log observer and a tolerant vector comparison.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace testsupport {

/// Collects the warning and error lines logged while it is alive.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    engine::Log::SetObserver([this](engine::Log::Level level, std::string_view line) {
      if (level != engine::Log::Level::Info) lines.emplace_back(line);
    });
  }
  ~LogCapture() { engine::Log::SetObserver({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
};

/// Every component within eps; use as EXPECT_TRUE(Near(a, b)).
inline ::testing::AssertionResult Near(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-4f) {
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not within " << eps
                                       << " of (" << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace testsupport
