#pragma once
// The publisher kit's log: writes a message only when the kit's debug settings allow its level.

#include <memory>
#include <string_view>

#include "game/services/PelmarSettings.h"

namespace PelmarStudios::Suite {

class PelmarDebug {
 public:
  enum class DebugLogLevel { None = 0, Warn = 1, Error = 2, Event = 3, Default = 4, Verbose = 5 };

  struct PelmarDebugSettings : IPelmarSettingsInfo {
    bool debuggerEnabled = false;
    bool showDebuggerAtStartup = false;
    DebugLogLevel debugLogLevel = DebugLogLevel::Default;
  };

  /// Writes msg to the engine log when settings exist and their level is at least logLevel.
  static void Log(std::string_view msg, DebugLogLevel logLevel = DebugLogLevel::Default);
  /// The debug settings in force (null: the kit logs nothing).
  static inline std::shared_ptr<PelmarDebugSettings> Settings;
};

}  // namespace PelmarStudios::Suite
