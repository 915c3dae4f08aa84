// The session read from its tokens, the client settings with their command-line overrides, and the
// credential file only the user can read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/services/ServicesFixture.h"
#include "platform/gameserver/Base64.h"
#include "platform/gameserver/CredentialStore.h"
#include "platform/gameserver/Session.h"
#include "platform/gameserver/Settings.h"

namespace {

using namespace platform::gameserver;

// Joins header, claims and signature with dots, the first two in URL-safe base64. The signature is
// the same text whatever the claims, so the tests vary only what the session reads.
std::string Token(const std::string& claims) {
  return base64::EncodeUrl(R"({"alg":"HS256","typ":"JWT"})") + "." + base64::EncodeUrl(claims) + ".c2ln";
}

TEST(SessionTest, ReadsTheUserAndExpiryFromTheTokens) {
  // The claims tid and vrs are not needed and must not get in the way. The refresh token ends 3600
  // seconds after the auth token, so mixing up the two expiries would show.
  const auto session = Session::Restore(Token(R"({"uid":"u-1","usn":"ana","exp":2000000000,"tid":"x","vrs":{}})"),
                                        Token(R"({"uid":"u-1","exp":2000003600})"), true);
  ASSERT_TRUE(session.has_value());
  EXPECT_EQ(session->UserId(), "u-1");
  EXPECT_EQ(session->Username(), "ana");
  EXPECT_EQ(session->ExpireTime(), 2'000'000'000);
  EXPECT_EQ(session->RefreshExpireTime(), 2'000'003'600);
  EXPECT_TRUE(session->Created());
  const engine::DateTime expiry = engine::DateTime::FromUnixTimeSeconds(2'000'000'000);
  EXPECT_FALSE(session->HasExpired(expiry.AddSeconds(-1)));
  // The expiry second itself already counts as expired; one second earlier does not.
  EXPECT_TRUE(session->HasExpired(expiry));
  EXPECT_TRUE(session->HasExpired(expiry.AddDays(1)));
}

TEST(SessionTest, TokensThatDoNotDecodeGiveNoSession) {
  // In turn: no parts, two parts instead of three, a middle part that is not base64, claims that
  // are not an object, no expiry, no user, and an expiry that is not a number.
  for (const std::string& token :
       {std::string("no dots"), std::string("a.b"), std::string("a.!!!.c"), Token("[1]"), Token(R"({"uid":"u"})"),
        Token(R"({"exp":5})"), Token(R"({"uid":"u","exp":"soon"})")}) {
    SCOPED_TRACE(token);
    EXPECT_FALSE(Session::Restore(token, "").has_value());
  }
  // Only the auth token is essential: an unreadable refresh token still gives a session, with a
  // refresh expiry of 0.
  const auto withoutRefresh = Session::Restore(Token(R"({"uid":"u","exp":5})"), "garbage");
  ASSERT_TRUE(withoutRefresh.has_value());
  EXPECT_EQ(withoutRefresh->RefreshExpireTime(), 0);
}

TEST(SettingsTest, ServerAddresses) {
  struct Case {
    const char* text;
    // nullopt means that the text must be refused.
    std::optional<ServerAddress> address;
  };
  // Without a port the scheme decides, 443 for https and 80 for http, and a trailing slash is
  // allowed. A scheme is required, the port must be a whole number from 1 to 65535, and a user
  // name or a space in the host is refused.
  const std::vector<Case> cases = {
      {"http://127.0.0.1:7350", ServerAddress{"http", "127.0.0.1", 7350}},
      {"https://game.example.org", ServerAddress{"https", "game.example.org", 443}},
      {"http://localhost/", ServerAddress{"http", "localhost", 80}},
      {"ftp://host:21", std::nullopt},
      {"127.0.0.1:7350", std::nullopt},
      {"http://:7350", std::nullopt},
      {"http://host:0", std::nullopt},
      {"http://host:70000", std::nullopt},
      {"http://host:12ab", std::nullopt},
      {"http://ho st:1", std::nullopt},
      {"http://user@host:1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseServerUrl(c.text);
    // Once both sides agree, the check for an empty result below also protects the reads of
    // c.address.
    ASSERT_EQ(parsed.has_value(), c.address.has_value());
    if (!parsed) continue;
    EXPECT_EQ(parsed->scheme, c.address->scheme);
    EXPECT_EQ(parsed->host, c.address->host);
    EXPECT_EQ(parsed->port, c.address->port);
  }
}

TEST(SettingsTest, TheShippedFileIsOfflineWithTheDefaultsAndTheCommandLineOverridesIt) {
  // Clears any overrides, so that the settings come from the shipped file alone.
  ConfigureClient(std::nullopt, std::nullopt);
  const ClientSettings shipped = ConfiguredSettings();
  EXPECT_TRUE(shipped.IsOffline());
  EXPECT_EQ(shipped.scheme, "https");
  EXPECT_EQ(shipped.port, 443);
  EXPECT_EQ(shipped.serverKey, "");
  EXPECT_EQ(shipped.timeout, std::chrono::seconds(10));
  EXPECT_EQ(shipped.retry.baseDelay, std::chrono::milliseconds(100));
  EXPECT_EQ(shipped.retry.maxAttempts, 5);

  ConfigureClient(ServerAddress{"http", "127.0.0.1", 7350}, "key");
  const ClientSettings overridden = ConfiguredSettings();
  EXPECT_FALSE(overridden.IsOffline());
  EXPECT_EQ(overridden.scheme, "http");
  EXPECT_EQ(overridden.host, "127.0.0.1");
  EXPECT_EQ(overridden.port, 7350);
  EXPECT_EQ(overridden.serverKey, "key");
  // Not covered by the overrides, so the value from the file must survive them.
  EXPECT_EQ(overridden.timeout, std::chrono::seconds(10));
  // The overrides outlast the call that sets them, so they are removed for the tests that follow.
  ConfigureClient(std::nullopt, std::nullopt);
}

class SettingsFileTest : public servicestest::DataDirTest {};

TEST_F(SettingsFileTest, ASettingsFileThatCannotBeUsedIsLoggedAndLeavesTheGameOffline) {
  // The asset root is shared by the whole process; it is kept here and put back at the end.
  const std::string shipped = engine::Resources::assetRoot();
  std::filesystem::create_directories(dir() / "Settings");
  engine::Resources::SetAssetRoot(dir().string());
  // Most rows name a valid host, so being offline proves that the whole file was rejected over one
  // bad value, not that the host was missing.
  for (const char* text :
       {R"({"host":"h","scheme":"gopher"})", R"({"host":"h","port":0})", R"({"host":"h","timeoutSeconds":0})",
        R"({"host":"h","retryMaxAttempts":1000})", R"({"host":"h","port":1e20})",
        R"({"host":"h","retryBaseDelayMs":-1})", R"({"host":"h","port":443.5})", R"({"host":7})", "{cut"}) {
    SCOPED_TRACE(text);
    // Every pass rewrites the same path, and a cached copy would bring back the text of the pass
    // before.
    engine::Resources::ClearCache();
    // Makes sure that the warning found below belongs to this row.
    log_.clear();
    Write(dir() / "Settings" / "GameServer.json", text);
    EXPECT_TRUE(LoadClientSettings().IsOffline());
    EXPECT_TRUE(Logged(engine::Log::Level::Warning, {"Game-server settings"}));
  }
  engine::Resources::ClearCache();
  Write(dir() / "Settings" / "GameServer.json", R"({"host":"game.example.org","timeoutSeconds":2.5})");
  const ClientSettings good = LoadClientSettings();
  EXPECT_EQ(good.host, "game.example.org");
  // Fractions of a second are accepted here, unlike the fractional port above. Fields absent from
  // the file keep their defaults, as the port does.
  EXPECT_EQ(good.timeout, std::chrono::milliseconds(2500));
  EXPECT_EQ(good.port, 443);
  engine::Resources::SetAssetRoot(shipped);
}

class CredentialStoreTest : public servicestest::DataDirTest {};

TEST_F(CredentialStoreTest, KeepsTheTokensInAFileOnlyTheUserCanRead) {
  EXPECT_FALSE(CredentialStore::Load(CredentialStore::AuthTokenKey).has_value());
  // Two saves under different keys: the second must keep what the first one wrote.
  ASSERT_TRUE(CredentialStore::Save(CredentialStore::RefreshTokenKey, "refresh-1"));
  ASSERT_TRUE(CredentialStore::Save(CredentialStore::AuthTokenKey, "auth-1"));
  EXPECT_EQ(CredentialStore::Load(CredentialStore::AuthTokenKey), "auth-1");
  EXPECT_EQ(CredentialStore::Load(CredentialStore::RefreshTokenKey), "refresh-1");

  struct stat info {};
  ASSERT_EQ(::stat(file(CredentialStore::FileName).c_str(), &info), 0);
  // The mask leaves only the permission bits; 0600 is read and write for the owner and nothing for
  // anyone else.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(Entries(), std::vector<std::string>{CredentialStore::FileName});  // no temporary left
  for (const servicestest::LogLine& line : log_) EXPECT_EQ(line.text.find("auth-1"), std::string::npos);
}

TEST_F(CredentialStoreTest, ADamagedFileIsLoggedAndReplacedByTheNextSave) {
  Write(file(CredentialStore::FileName), "{not json");
  EXPECT_FALSE(CredentialStore::Load(CredentialStore::AuthTokenKey).has_value());
  EXPECT_TRUE(Logged(engine::Log::Level::Warning, {"Credential store"}));
  ASSERT_TRUE(CredentialStore::Save(CredentialStore::AuthTokenKey, "auth-2"));
  // The exact text shows that nothing of the damaged content was kept.
  EXPECT_EQ(Read(file(CredentialStore::FileName)), R"({"nakama.authToken":"auth-2"})");
}

}  // namespace
