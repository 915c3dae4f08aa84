#pragma once
// The publisher kit's remote-variable module: a table of the game's remote variables with defaults
// written as text, and one typed read that asks the ad SDK's remote-variable service first.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/PelmarSettings.h"

namespace PelmarStudios::Suite::RemoteConfig {

class RemoteConfig : public IPelmarSettingsProvider {
 public:
  struct RemoteConfigValuesClass {
    enum class myEnum { Int_ = 0, Float_ = 1, Bool_ = 2, Long_ = 3, Double_ = 4, String_ = 5 };
    std::string MaxExperimentVal;
    std::string AppVariableName;
    myEnum varType = myEnum::Int_;
    std::string defaultValue;
  };

  struct RemoteConfigSettings : IPelmarSettingsInfo {
    /// Empty slots are allowed and skipped by the read.
    std::vector<std::optional<RemoteConfigValuesClass>> remoteValArray =
        std::vector<std::optional<RemoteConfigValuesClass>>(10);
  };

  /// A service text that cannot become the asked type: Format for text, Overflow for a number out of range.
  struct ConversionError : std::runtime_error {
    enum class Kind { Format, Overflow } kind;
    ConversionError(Kind k, const std::string& what) : std::runtime_error(what), kind(k) {}
  };

  std::shared_ptr<IPelmarSettingsInfo> GetSettings() override;
  bool ApplySettings(std::shared_ptr<IPelmarSettingsInfo> newSettings) override;

  /// One read of a remote variable as T (bool, int32_t, int64_t, float, double or std::string): the
  /// service's text converted, else the table's default, else T's zero value. Throws ConversionError
  /// when the service's text does not convert; callers decide what a failed read means.
  template <class T>
  static T LoadremoteData(std::optional<std::string_view> variableName);

  static inline std::shared_ptr<RemoteConfigSettings> _settings = std::make_shared<RemoteConfigSettings>();
};

}  // namespace PelmarStudios::Suite::RemoteConfig
