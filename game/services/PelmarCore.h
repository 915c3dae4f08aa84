#pragma once
// The publisher kit's core: reads the kit's settings file, creates the kit's modules, hands them
// their settings and starts them, once per process (the boot scene may load again; a later core
// object destroys itself).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "game/services/PelmarSettings.h"

class MAXHandler;

namespace PelmarStudios::Suite {

namespace RemoteConfig {
class RemoteConfig;
}

/// The ad networks' privacy-policy links (network id, address), read with the kit's settings.
struct PrivacyLinksSettings : IPelmarSettingsInfo {
  std::vector<std::pair<std::string, std::string>> entries;
};

class PelmarCore : public engine::Behaviour {
 public:
  /// Resource path of the kit's settings file (assets/Settings/PelmarKit.json).
  static constexpr const char* SettingsPath = "Settings/PelmarKit";

  void Awake() override;

  /// Builds the settings records from the settings file; a missing or bad file is logged and gives
  /// the built-in records (no ids, no key).
  static PelmarCoreContext LoadContext(const std::string& path = SettingsPath);
  /// Creates and starts the modules with ctx, unless the kit already started in this process.
  static bool StartKit(PelmarCoreContext ctx);
  static bool Started() { return started_; }
  static const PelmarCoreContext& Context();

  /// Drops the modules and lets the kit start again (tests).
  static void Reset();

 private:
  static inline bool started_ = false;
};

}  // namespace PelmarStudios::Suite
