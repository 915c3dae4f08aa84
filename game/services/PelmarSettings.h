#pragma once
// The publisher kit's settings records and the context that hands them to its modules: a lookup by
// exact type, so a derived record never answers for its base.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace PelmarStudios::Suite {

/// Base of every module's settings record.
struct IPelmarSettingsInfo {
  virtual ~IPelmarSettingsInfo() = default;
};

/// The publisher's own pages that the settings screen opens; an empty address opens nothing.
struct SocialLinksSettings : IPelmarSettingsInfo {
  std::string facebook;
  std::string twitter;
  std::string instagram;
  std::string youtube;
  std::string website;
};

/// A module that takes a settings record from the kit's core.
class IPelmarSettingsProvider {
 public:
  virtual ~IPelmarSettingsProvider() = default;
  virtual std::shared_ptr<IPelmarSettingsInfo> GetSettings() = 0;
  /// Returns false (logged) for a record of another type; the settings in force stay.
  virtual bool ApplySettings(std::shared_ptr<IPelmarSettingsInfo> newSettings) = 0;
};

class PelmarCoreContext {
 public:
  std::vector<std::shared_ptr<IPelmarSettingsInfo>> settings;

  /// The first record whose type is exactly T, or null.
  template <class T>
  std::shared_ptr<T> GetSettings() const {
    for (const auto& record : settings)
      if (record && typeid(*record) == typeid(T)) return std::static_pointer_cast<T>(record);
    return nullptr;
  }
};

}  // namespace PelmarStudios::Suite
