/*
 * Works out which server the client talks to and with what limits. Values come in layers: the
 * defaults of ClientSettings, then the settings file checked by from_json, then the overrides that
 * ConfigureClient keeps in one process-wide object. ConfiguredSettings puts the layers together
 * when called, so ConfigureClient has to run before it to have an effect. ParseServerUrl is
 * separate and yields the address such an override takes.
 */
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

// A whole number within [low, high]; a fraction or a huge number is refused before any conversion.
int64_t Integer(const nlohmann::json& json, const char* name, int64_t fallback, int64_t low, int64_t high) {
  const auto it = json.find(name);
  if (it == json.end()) return fallback;
  // The unsigned comparison comes first so that a number beyond the int64_t range is refused
  // before get could wrap it. It casts high to unsigned, so high must not be negative.
  if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(high)) ||
      it->get<int64_t>() < low || it->get<int64_t>() > high)
    throw std::invalid_argument(std::string(name) + " must be a whole number from " + std::to_string(low) + " to " +
                                std::to_string(high));
  return it->get<int64_t>();
}

// The JSON library finds this function by its name and the namespace of SettingsFile, so both must
// stay. Missing members keep what file already holds; a bad one throws.
void from_json(const nlohmann::json& json, SettingsFile& file) {
  ClientSettings& s = file.settings;
  s.scheme = json.value("scheme", s.scheme);
  s.host = json.value("host", s.host);
  s.port = static_cast<int>(Integer(json, "port", s.port, 1, 65535));
  s.serverKey = json.value("serverKey", s.serverKey);
  const double seconds = json.value("timeoutSeconds", static_cast<double>(s.timeout.count()) / 1000.0);
  // Checked before the conversion, which a huge or NaN value would make undefined.
  if (!(seconds > 0 && seconds * 1000.0 <= static_cast<double>(kMaxTimeout.count())))
    throw std::invalid_argument("timeoutSeconds must be above 0 and at most 120");
  s.timeout = std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000.0));
  s.retry.baseDelay =
      std::chrono::milliseconds(Integer(json, "retryBaseDelayMs", s.retry.baseDelay.count(), 0, kMaxBaseDelay.count()));
  s.retry.maxAttempts = static_cast<int>(Integer(json, "retryMaxAttempts", s.retry.maxAttempts, 1, kMaxAttempts));
  if (s.scheme != "http" && s.scheme != "https") throw std::invalid_argument("scheme must be http or https");
  // The conversion drops fractions of a millisecond: 0.0004 seconds passes the range check as 0.4
  // ms but becomes 0 here.
  if (s.timeout <= std::chrono::milliseconds(0)) throw std::invalid_argument("timeoutSeconds is below 1 ms");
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
  // The slash has to go before the port is read, or the digits would not reach the end of the
  // text. "game:8080/" becomes "game:8080", then port 8080 and host "game".
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  address.port = address.scheme == "https" ? 443 : 80;
  if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
    const std::string_view digits = rest.substr(colon + 1);
    int port = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The number must use up all the text after the colon, so "80a" and an empty port are refused;
    // a number too big for int is caught through ec.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535)
      return std::nullopt;
    address.port = port;
    rest = rest.substr(0, colon);
  }
  if (rest.empty()) return std::nullopt;
  // Anything left over from a path, a user name or a bracketed IPv6 address fails here. The cast
  // is needed because isalnum is undefined for negative char values.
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
  // Both overrides are replaced together, so an argument left empty also clears one set by an
  // earlier call.
  TheOverrides() = {std::move(server), std::move(serverKey)};
}

ClientSettings ConfiguredSettings() {
  ClientSettings settings = LoadClientSettings();
  const Overrides& overrides = TheOverrides();
  // Scheme, host and port change as a unit, so the file's port is never paired with another host.
  if (overrides.server) {
    settings.scheme = overrides.server->scheme;
    settings.host = overrides.server->host;
    settings.port = overrides.server->port;
  }
  if (overrides.serverKey) settings.serverKey = *overrides.serverKey;
  return settings;
}

}  // namespace platform::gameserver
