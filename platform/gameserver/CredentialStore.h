#pragma once
// The device's protected credential storage: a small key-value file of the data directory that only
// the user can read, replaced whole through a temporary file on every write.

#include <optional>
#include <string>

namespace platform::gameserver {

class CredentialStore {
 public:
  static constexpr const char* AuthTokenKey = "nakama.authToken";
  static constexpr const char* RefreshTokenKey = "nakama.refreshToken";
  /// Name of the file in the data directory.
  static constexpr const char* FileName = "credentials.json";

  /// Stores value under key; false (logged, without the value) when the file cannot be written.
  static bool Save(const std::string& key, const std::string& value);
  /// None for a missing key or an unreadable file.
  static std::optional<std::string> Load(const std::string& key);
};

}  // namespace platform::gameserver
