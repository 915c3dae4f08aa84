#pragma once
// A login session: the token pair the server issued and what the client reads from the tokens.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace platform::gameserver {

class Session {
 public:
  /// Reads the tokens' payloads without verifying them; none when the access token is not a JWT
  /// with a user id and an expiry. A refresh token that does not decode gives a refresh expiry of 0.
  static std::optional<Session> Restore(const std::string& token, const std::string& refreshToken,
                                        bool created = false);

  const std::string& AuthToken() const { return token_; }
  const std::string& RefreshToken() const { return refreshToken_; }
  const std::string& UserId() const { return userId_; }
  const std::string& Username() const { return username_; }
  /// Whether the login created the account.
  bool Created() const { return created_; }
  /// The access token's expiry, Unix seconds.
  int64_t ExpireTime() const { return expireTime_; }
  int64_t RefreshExpireTime() const { return refreshExpireTime_; }

  /// Expired at the current UTC time.
  bool IsExpired() const;
  /// Expired at the given time (read as UTC when it is).
  bool HasExpired(engine::DateTime time) const;
  bool IsRefreshExpired() const;

 private:
  std::string token_;
  std::string refreshToken_;
  std::string userId_;
  std::string username_;
  bool created_ = false;
  int64_t expireTime_ = 0;
  int64_t refreshExpireTime_ = 0;
};

}  // namespace platform::gameserver
