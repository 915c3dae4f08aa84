#pragma once
// Collects the warning and error lines logged while it is alive.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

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

}  // namespace testsupport
