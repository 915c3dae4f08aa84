/*
 * Builds a session from a token pair by decoding the middle part of each JWT and picking claims
 * out of its JSON. Restore is the only way here to fill a session: it insists on a user id and
 * expiry in the access token, but tolerates a bad refresh token. The expiry checks then compare
 * the stored seconds with a clock and never look at the tokens again.
 */
#include "platform/gameserver/Session.h"

#include <cstdint>

#include "engine/core/Json.h"
#include "platform/gameserver/Base64.h"

namespace platform::gameserver {
namespace {

// The largest payload a token of ours carries, with room to spare.
constexpr std::size_t kMaxPayloadBytes = 16 * 1024;

// The claims of a JWT, unverified: the client only reads them.
std::optional<nlohmann::json> Claims(const std::string& token) {
  const std::size_t first = token.find('.');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t second = token.find('.', first + 1);
  // Base64 spends 4 characters on 3 bytes, so the limit is 16384 * 4 / 3 + 4 = 21849 characters; a
  // longer payload is refused before it is decoded.
  if (second == std::string::npos || second - first - 1 > kMaxPayloadBytes * 4 / 3 + 4) return std::nullopt;
  const auto payload = base64::Decode(std::string_view(token).substr(first + 1, second - first - 1));
  if (!payload) return std::nullopt;
  std::string error;
  auto json = engine::Json::ParseOutside(*payload, error);
  if (!json || !json->is_object()) return std::nullopt;
  return json;
}

std::optional<int64_t> Expiry(const nlohmann::json& claims) {
  const auto it = claims.find("exp");
  if (it == claims.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

std::string Text(const nlohmann::json& claims, const char* name) {
  const auto it = claims.find(name);
  return it != claims.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<Session> Session::Restore(const std::string& token, const std::string& refreshToken, bool created) {
  const auto claims = Claims(token);
  if (!claims) return std::nullopt;
  const auto exp = Expiry(*claims);
  Session session;
  session.userId_ = Text(*claims, "uid");
  if (!exp || session.userId_.empty()) return std::nullopt;
  session.token_ = token;
  session.refreshToken_ = refreshToken;
  session.username_ = Text(*claims, "usn");
  session.created_ = created;
  session.expireTime_ = *exp;
  // Failure here leaves an expiry of 0, so the session is still returned but IsRefreshExpired
  // reports true.
  if (const auto refreshClaims = Claims(refreshToken)) session.refreshExpireTime_ = Expiry(*refreshClaims).value_or(0);
  return session;
}

bool Session::IsExpired() const { return HasExpired(engine::DateTime::UtcNow()); }

// The expiry second itself counts as expired: with an expiry of 1000, 999 is still valid and 1000
// is not.
bool Session::HasExpired(engine::DateTime time) const { return time.ToUnixTimeSeconds() >= expireTime_; }

bool Session::IsRefreshExpired() const { return engine::DateTime::UtcNow().ToUnixTimeSeconds() >= refreshExpireTime_; }

}  // namespace platform::gameserver
