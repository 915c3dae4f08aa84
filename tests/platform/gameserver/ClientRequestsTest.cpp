// Every client call as it reaches the server: method, path, query, headers and body, read from the
// fake server's request log.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "platform/gameserver/Base64.h"
#include "platform/gameserver/Client.h"
#include "support/FakeServer.h"

namespace {

using namespace platform::gameserver;
using fakeserver::LoggedRequest;
using testsupport::Completion;
using testsupport::WaitFor;

constexpr const char* kDevice = "device-0123456789";

class ClientRequestsTest : public testsupport::FakeServerTest {
 protected:
  // The base SetUp comes first because the lines after it use its server and Settings().
  void SetUp() override {
    FakeServerTest::SetUp();
    // Category 1, open from 0 to 2,000,000,000 in Unix seconds, which is in 2033, so joining works
    // on the real clock.
    server.AddTournament({"t1", "Weekly", 1, 0, 4'000'000'000LL / 2});
    client = std::make_unique<Client>(Settings());
    const auto login = client->AuthenticateDevice(kDevice);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with an empty
    // session.
    ASSERT_TRUE(WaitFor(login));
    session = login.Result();
    // Drops the login from the log, so a test starts from zero requests and can check that nothing
    // was sent.
    server.ClearLog();
  }

  std::unique_ptr<Client> client;
  Session session;
};

// One row of the table: a call and the single request it must cause. The marks are needed because
// the user id and tokens exist only after the login in SetUp.
struct RequestCase {
  const char* name;
  std::function<engine::Task<void>(Client&, const Session&)> call;
  const char* method;
  std::string path;  // "{uid}" stands for the session's user id, "{refresh}" for its refresh token
  std::string query;
  std::string body;  // JSON compared by value; empty for no body
  // True for device login and refresh, which authenticate with the server key; the other calls
  // send the session's token.
  bool basic = false;
};

// Replaces every occurrence of both marks, searching again from the start after each replacement.
// It ends only because no value contains its own mark. Text without a mark comes back unchanged.
std::string Fill(std::string text, const Session& session) {
  for (const auto& [mark, value] :
       {std::pair<std::string, std::string>{"{uid}", session.UserId()}, {"{refresh}", session.RefreshToken()}})
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
  return text;
}

TEST_F(ClientRequestsTest, EveryCallSendsTheProtocolsRequest) {
  // The rows run in order against one server, so the join must stay ahead of the record write,
  // which is refused for a user who has not joined. The refresh result is dropped, so later rows
  // still use the first token. The score of 5,000,000,000 does not fit 32 bits and is expected as
  // a JSON string.
  const std::vector<RequestCase> cases = {
      {"device login", [](Client& c, const Session&) { return Completion(c.AuthenticateDevice(kDevice)); }, "POST",
       "/v2/account/authenticate/device", "create=true", R"({"id":"device-0123456789"})", true},
      {"device login with a username",
       [](Client& c, const Session&) { return Completion(c.AuthenticateDevice(kDevice, "ana b")); }, "POST",
       "/v2/account/authenticate/device", "create=true&username=ana%20b", R"({"id":"device-0123456789"})", true},
      {"refresh", [](Client& c, const Session& s) { return Completion(c.SessionRefresh(s)); }, "POST",
       "/v2/account/session/refresh", "", R"({"token":"{refresh}"})", true},
      {"account", [](Client& c, const Session& s) { return Completion(c.GetAccount(s)); }, "GET", "/v2/account", "",
       ""},
      {"update account",
       [](Client& c, const Session& s) {
         // Only two fields are set, and the body is compared whole, so a field left unset must not
         // appear in it.
         AccountUpdate update;
         update.username = "user1";
         update.displayName = "Ana";
         return c.UpdateAccount(s, update);
       },
       "PUT", "/v2/account", "", R"({"username":"user1","display_name":"Ana"})"},
      {"users",
       [](Client& c, const Session& s) {
         // This mark is sent literally, as an id that needs escaping. It arrives as %7Buid%7D,
         // which Fill does not recognise, so the expected query stays as written. Ids unknown to
         // the server still give a successful answer.
         return Completion(c.GetUsers(s, {"a", "{uid}"}));
       },
       "GET", "/v2/user", "ids=a&ids=%7Buid%7D", ""},
      {"tournaments",
       [](Client& c, const Session& s) { return Completion(c.ListTournaments(s, 1, 2, 0, std::nullopt, 100)); }, "GET",
       "/v2/tournament", "category_start=1&category_end=2&start_time=0&limit=100", ""},
      {"join", [](Client& c, const Session& s) { return c.JoinTournament(s, "t1"); }, "POST", "/v2/tournament/t1/join",
       "", ""},
      {"write record",
       [](Client& c, const Session& s) { return Completion(c.WriteTournamentRecord(s, "t1", 5'000'000'000)); }, "PUT",
       "/v2/tournament/t1", "", R"({"score":"5000000000","subscore":"0"})"},
      {"list records",
       [](Client& c, const Session& s) {
         // The real id is passed here, and the mark in the expected query is filled with the same
         // value. The nullopt argument must add nothing to the query.
         return Completion(c.ListTournamentRecords(s, "t1", {s.UserId()}, std::nullopt, 1));
       },
       "GET", "/v2/tournament/t1", "owner_ids={uid}&limit=1", ""},
      {"records around owner",
       [](Client& c, const Session& s) {
         return Completion(c.ListTournamentRecordsAroundOwner(s, "t1", s.UserId(), std::nullopt, 3));
       },
       "GET", "/v2/tournament/t1/owner/{uid}", "limit=3", ""},
      {"read storage",
       [](Client& c, const Session& s) {
         return Completion(c.ReadStorageObjects(s, {{"tournaments", "P2E", s.UserId(), ""}}));
       },
       "POST", "/v2/storage", "", R"({"object_ids":[{"collection":"tournaments","key":"P2E","user_id":"{uid}"}]})"},
      {"rpc",
       [](Client& c, const Session& s) { return Completion(c.Rpc(s, "joinTournament", R"({"tournamentId":"t1"})")); },
       "POST", "/v2/rpc/joinTournament", "", R"("{\"tournamentId\":\"t1\"}")"},
  };
  // HTTP Basic credentials are "user:password" in base64; the server key is the user and the
  // password is empty, hence the trailing colon.
  const std::string basic = "Basic " + base64::Encode(std::string(testsupport::FakeServerKey) + ":");
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearLog();
    const auto task = c.call(*client, session);
    ASSERT_TRUE(WaitFor(task));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    const std::vector<LoggedRequest> log = server.Requests();
    // Must be fatal, since log[0] is read next. Exactly one entry also proves that the call was
    // neither repeated nor preceded by another request.
    ASSERT_EQ(log.size(), 1u);
    const LoggedRequest& r = log[0];
    EXPECT_EQ(r.method, c.method);
    EXPECT_EQ(r.path, Fill(c.path, session));
    EXPECT_EQ(r.query, Fill(c.query, session));
    EXPECT_EQ(r.Header("authorization"), c.basic ? basic : "Bearer " + session.AuthToken());
    EXPECT_EQ(r.Header("accept"), "application/json");
    if (c.body.empty()) {
      EXPECT_EQ(r.body, "");
    } else {
      // Parsing both sides makes key order and spacing irrelevant. The rpc body is itself a JSON
      // string with the payload's text inside, so it is compared as a string, not as an object.
      EXPECT_EQ(nlohmann::json::parse(r.body), nlohmann::json::parse(Fill(c.body, session)));
      EXPECT_EQ(r.Header("content-type"), "application/json");
    }
  }
}

TEST_F(ClientRequestsTest, AnEmptyUserListSendsNothing) {
  // The task is complete as soon as it is returned, so it is checked without waiting.
  const auto users = client->GetUsers(session, {});
  EXPECT_TRUE(users.IsCompletedSuccessfully());
  EXPECT_TRUE(users.Result().users.empty());
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ClientRequestsTest, TheLoginSessionCarriesTheServersUserAndExpiry) {
  // A device the server does not know becomes "none", which fails as a plain mismatch.
  EXPECT_EQ(session.UserId(), server.UserIdForDevice(kDevice).value_or("none"));
  EXPECT_FALSE(session.AuthToken().empty());
  EXPECT_FALSE(session.RefreshToken().empty());
  // The login in SetUp was the first for this device, so it created the user; the second login
  // below must find that same user.
  EXPECT_TRUE(session.Created());
  EXPECT_FALSE(session.IsExpired());
  const int64_t now = engine::DateTime::UtcNow().ToUnixTimeSeconds();
  // The server gives 60 seconds to the auth token and 3600 to the refresh token. The margin of 5
  // covers the time between the login and this line.
  EXPECT_NEAR(static_cast<double>(session.ExpireTime()), static_cast<double>(now + 60), 5.0);
  EXPECT_NEAR(static_cast<double>(session.RefreshExpireTime()), static_cast<double>(now + 3600), 5.0);
  // The login was no later than now, so its 60 seconds are over 61 seconds from now.
  EXPECT_TRUE(session.HasExpired(engine::DateTime::UtcNow().AddSeconds(61)));

  const auto again = client->AuthenticateDevice(kDevice);
  ASSERT_TRUE(WaitFor(again));
  EXPECT_FALSE(again.Result().Created());
  EXPECT_EQ(again.Result().UserId(), session.UserId());
}

}  // namespace
