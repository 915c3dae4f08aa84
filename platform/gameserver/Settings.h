#pragma once
// Where the game server is and how requests to it behave. An empty host means offline.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform::gameserver {

/// Retries of network failures and 5xx answers, the delay doubling from the base. A timeout is not
/// retried: a slow server gets no more load, and the caller hears of it within one timeout.
struct RetryPolicy {
  std::chrono::milliseconds baseDelay{100};
  /// Attempts in all, the first included.
  int maxAttempts = 5;
};

struct ClientSettings {
  std::string scheme = "https";
  std::string host;
  int port = 443;
  std::string serverKey;
  std::chrono::milliseconds timeout{10'000};
  RetryPolicy retry;

  bool IsOffline() const { return host.empty(); }
};

/// The parts of a --server address.
struct ServerAddress {
  std::string scheme;
  std::string host;
  int port = 0;
};

/// "scheme://host:port" with scheme http or https; the port may be left out (80 or 443). None for
/// anything else.
std::optional<ServerAddress> ParseServerUrl(std::string_view text);

/// Resource path of the settings file (assets/Settings/GameServer.json).
inline constexpr const char* SettingsPath = "Settings/GameServer";

/// The settings file's values over the defaults; a missing or bad file (logged) leaves the defaults.
ClientSettings LoadClientSettings();

/// The command line's overrides, kept for the run; empty ones keep the file's values.
void ConfigureClient(std::optional<ServerAddress> server, std::optional<std::string> serverKey);
/// The settings file with the command line's overrides: what the game's client is created with.
ClientSettings ConfiguredSettings();

}  // namespace platform::gameserver
