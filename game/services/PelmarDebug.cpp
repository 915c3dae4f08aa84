/*
 * Filters messages by numeric level, so a Verbose (5) message is dropped while the setting is
 * Default (4).
 */
#include "game/services/PelmarDebug.h"

#include "engine/core/Log.h"

namespace PelmarStudios::Suite {

void PelmarDebug::Log(std::string_view msg, DebugLogLevel logLevel) {
  if (!Settings || static_cast<int>(Settings->debugLogLevel) < static_cast<int>(logLevel)) return;
  engine::Log::Info(msg);
}

}  // namespace PelmarStudios::Suite
