#include "platform/gameserver/Settings.h"

#include <cctype>
#include <charconv>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace platform::gameserver {
namespace {

// Beyond these a call could keep the player waiting for minutes.
constexpr std::chrono::milliseconds kMaxTimeout{120'000};
constexpr std::chrono::milliseconds kMaxBaseDelay{2'000};
constexpr int kMaxAttempts = 10;

// The settings file as shipped; members left out keep the defaults.
struct SettingsFile {
  ClientSettings settings;
};

void from_json(const nlohmann::json& json, SettingsFile& file) {
  ClientSettings& s = file.settings;
  s.scheme = json.value("scheme", s.scheme);
  s.host = json.value("host", s.host);
  s.port = json.value("port", s.port);
  s.serverKey = json.value("serverKey", s.serverKey);
  s.timeout = std::chrono::milliseconds(
      static_cast<int64_t>(json.value("timeoutSeconds", static_cast<double>(s.timeout.count()) / 1000.0) * 1000.0));
  s.retry.baseDelay = std::chrono::milliseconds(json.value("retryBaseDelayMs", s.retry.baseDelay.count()));
  s.retry.maxAttempts = json.value("retryMaxAttempts", s.retry.maxAttempts);
  if (s.scheme != "http" && s.scheme != "https") throw std::invalid_argument("scheme must be http or https");
  if (s.port < 1 || s.port > 65535) throw std::invalid_argument("port out of range");
  if (s.timeout <= std::chrono::milliseconds(0) || s.timeout > kMaxTimeout)
    throw std::invalid_argument("timeoutSeconds must be above 0 and at most 120");
  if (s.retry.maxAttempts < 1 || s.retry.maxAttempts > kMaxAttempts || s.retry.baseDelay.count() < 0 ||
      s.retry.baseDelay > kMaxBaseDelay)
    throw std::invalid_argument("retry settings out of range");
}

struct Overrides {
  std::optional<ServerAddress> server;
  std::optional<std::string> serverKey;
};

Overrides& TheOverrides() {
  static Overrides overrides;
  return overrides;
}

}  // namespace

std::optional<ServerAddress> ParseServerUrl(std::string_view text) {
  ServerAddress address;
  const std::size_t sep = text.find("://");
  if (sep == std::string_view::npos) return std::nullopt;
  address.scheme = std::string(text.substr(0, sep));
  if (address.scheme != "http" && address.scheme != "https") return std::nullopt;
  std::string_view rest = text.substr(sep + 3);
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  address.port = address.scheme == "https" ? 443 : 80;
  if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
    const std::string_view digits = rest.substr(colon + 1);
    int port = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535)
      return std::nullopt;
    address.port = port;
    rest = rest.substr(0, colon);
  }
  if (rest.empty()) return std::nullopt;
  for (char c : rest)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return std::nullopt;
  address.host = std::string(rest);
  return address;
}

ClientSettings LoadClientSettings() {
  const auto loaded = engine::Resources::Load<SettingsFile>(SettingsPath);
  if (loaded) return loaded->settings;
  engine::Log::Warning("Game-server settings unusable (" + loaded.error + "); the game plays offline");
  return {};
}

void ConfigureClient(std::optional<ServerAddress> server, std::optional<std::string> serverKey) {
  TheOverrides() = {std::move(server), std::move(serverKey)};
}

ClientSettings ConfiguredSettings() {
  ClientSettings settings = LoadClientSettings();
  const Overrides& overrides = TheOverrides();
  if (overrides.server) {
    settings.scheme = overrides.server->scheme;
    settings.host = overrides.server->host;
    settings.port = overrides.server->port;
  }
  if (overrides.serverKey) settings.serverKey = *overrides.serverKey;
  return settings;
}

}  // namespace platform::gameserver
