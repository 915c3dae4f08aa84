#pragma once
// Collects the error lines logged while it lives, so a test can check that bad input was reported.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace coretest {

class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetObserver([this](engine::Log::Level level, std::string_view line) {
      if (level == engine::Log::Level::Error) errors.emplace_back(line);
    });
  }
  ~LogCapture() { engine::Log::SetObserver({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> errors;
};

}  // namespace coretest
