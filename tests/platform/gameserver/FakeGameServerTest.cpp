// The fake game server behaves as the real one does where the game relies on it: its procedures, its
// clock-bound tournaments, its refusals with their exact bodies and its short-lived tokens.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <string>

#include "engine/core/Json.h"
#include "platform/gameserver/Client.h"
#include "support/FakeServer.h"

namespace {

using namespace platform::gameserver;
using testsupport::WaitFor;

constexpr const char* kDevice = "device-0123456789";

class FakeGameServerTest : public testsupport::FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    // The server asks this clock for the time, so a test moves tournaments and token expiry by
    // changing now, without sleeping.
    server.SetClock([this] { return now.load(); });
    server.AddTournament({"t1", "Weekly", 1, 1000, 2000});
    // Category 3 lies outside the range 1 to 2 that the listing test asks for, so it must never
    // show up there.
    server.AddTournament({"t3", "Other category", 3, 1000, 2000});
    client = std::make_unique<Client>(Settings());
    session = Login();
  }

  // Logs in and returns the session without storing it; tests that need a new current session
  // assign it themselves. Result() throws if the login failed, which ends the test.
  Session Login(const std::string& device = kDevice) {
    const auto login = client->AuthenticateDevice(device);
    EXPECT_TRUE(WaitFor(login));
    return login.Result();
  }

  // For calls that should succeed: a failed task throws from Result() and fails the test. Where a
  // refusal is expected, tests wait and inspect the task instead.
  template <class T>
  T Await(const engine::Task<T>& task) {
    EXPECT_TRUE(WaitFor(task));
    return task.Result();
  }

  // A raw request, for answers the client would not show as they are.
  httplib::Result Raw(const std::string& method, const std::string& path, const std::string& auth,
                      const std::string& body = "") {
    httplib::Client http("127.0.0.1", port);
    httplib::Headers headers;
    // An empty auth sends no header at all, which the server answers differently ("required") from
    // a bad one ("invalid").
    if (!auth.empty()) headers.emplace("Authorization", auth);
    // GET ignores the body, and any method other than GET or PUT is sent as a POST.
    if (method == "GET") return http.Get(path, headers);
    if (method == "PUT") return http.Put(path, headers, body, "application/json");
    return http.Post(path, headers, body, "application/json");
  }

  // Starts in the middle of the 1000 to 2000 window of both tournaments. Atomic because the server
  // may read it while a test is changing it.
  std::atomic<int64_t> now{1500};
  std::unique_ptr<Client> client;
  Session session;
};

TEST_F(FakeGameServerTest, JoiningThroughTheProcedureCreatesARecordAndStoresTheTournament) {
  Await(client->Rpc(session, "joinTournament", R"({"tournamentId":"t1"})"));
  EXPECT_TRUE(server.HasJoined("t1", session.UserId()));
  EXPECT_EQ(server.RecordScore("t1", session.UserId()), 0);

  const StorageObjects stored =
      Await(client->ReadStorageObjects(session, {{"tournaments", "P2E", session.UserId(), ""}}));
  ASSERT_EQ(stored.objects.size(), 1u);
  // The stored value is JSON kept as text inside the answer, so it needs a parse of its own.
  const auto value = nlohmann::json::parse(stored.objects[0].value);
  // An empty object has no first entry, so this has to hold before begin().value() is read.
  ASSERT_TRUE(value.is_object() && !value.empty());
  EXPECT_EQ(value.begin().value(), "t1");

  const RecordList mine = Await(client->ListTournamentRecords(session, "t1", {session.UserId()}, std::nullopt, 1));
  ASSERT_EQ(mine.ownerRecords.size(), 1u);
  EXPECT_EQ(mine.ownerRecords[0].score, 0);
  // Joining alone made a record with score 0, and with no other player it ranks first.
  EXPECT_EQ(mine.ownerRecords[0].rank, 1);

  Await(client->WriteTournamentRecord(session, "t1", 2));
  EXPECT_EQ(server.RecordScore("t1", session.UserId()), 2);
}

TEST_F(FakeGameServerTest, RecordsAreRankedAndListedAroundTheOwner) {
  // Scores 0, 10, 20, 30, 40 and 50. The 25 written below falls between 30 and 20, giving the
  // order 50, 40, 30, 25, 20, 10, 0: rank 4 of 7.
  for (int i = 0; i < 6; ++i) server.AddRecord("t1", server.AddUser("other-device-" + std::to_string(i)), 10 * i);
  Await(client->Rpc(session, "joinTournament", R"({"tournamentId":"t1"})"));
  Await(client->WriteTournamentRecord(session, "t1", 25));

  const RecordList top = Await(client->ListTournamentRecords(session, "t1", {session.UserId()}, std::nullopt, 3));
  ASSERT_EQ(top.records.size(), 3u);
  EXPECT_EQ(top.records[0].score, 50);
  EXPECT_EQ(top.records[2].score, 30);
  EXPECT_EQ(top.rankCount, 7);
  // The owner's record comes in a list of its own, even though rank 4 is outside the three records
  // returned.
  ASSERT_EQ(top.ownerRecords.size(), 1u);
  EXPECT_EQ(top.ownerRecords[0].rank, 4);

  const RecordList around =
      Await(client->ListTournamentRecordsAroundOwner(session, "t1", session.UserId(), std::nullopt, 3));
  ASSERT_EQ(around.records.size(), 3u);
  // Three records centred on rank 4 are ranks 3, 4 and 5.
  EXPECT_EQ(around.records[0].rank, 3);
  EXPECT_EQ(around.records[1].ownerId, session.UserId());
  EXPECT_EQ(around.records[2].rank, 5);
}

TEST_F(FakeGameServerTest, TournamentsFollowTheClock) {
  struct Case {
    int64_t now;
    bool canEnter;
  };
  // The start is inside the window and the end is not: 1000 and 1999 can be entered, 999 and 2000
  // cannot.
  for (const Case& c : {Case{999, false}, Case{1000, true}, Case{1999, true}, Case{2000, false}}) {
    SCOPED_TRACE(c.now);
    now = c.now;
    // Tokens expire by the same clock, so the one issued at 1000 would be refused at 1999.
    session = Login();
    const TournamentList list = Await(client->ListTournaments(session, 1, 2, 0, std::nullopt, 100));
    // A tournament outside its window is still listed, only with canEnter false.
    ASSERT_EQ(list.tournaments.size(), 1u);
    EXPECT_EQ(list.tournaments[0].id, "t1");
    EXPECT_EQ(list.tournaments[0].canEnter, c.canEnter);
    EXPECT_EQ(list.tournaments[0].endActive, 2000);
  }
  // The loop left the clock at 2000, so the tournament has just ended.
  const auto late = client->JoinTournament(session, "t1");
  ASSERT_TRUE(WaitFor(late));
  EXPECT_TRUE(late.IsFaulted());
}

TEST_F(FakeGameServerTest, AWriteBeforeJoiningIsRefusedAsTheRealServerDoes) {
  const auto write = client->WriteTournamentRecord(session, "t1", 1);
  ASSERT_TRUE(WaitFor(write));
  try {
    write.Result();
    // Reached only if the write succeeded; without it an accepted write would pass the test
    // unnoticed.
    ADD_FAILURE() << "accepted";
  } catch (const ServerError& e) {
    EXPECT_EQ(e.Status(), 400);
    EXPECT_EQ(e.Message(), "Must join tournament before attempting to write value.");
  }
}

TEST_F(FakeGameServerTest, RefusalsCarryTheExactBodies) {
  struct Case {
    const char* method;
    const char* path;
    std::string auth;
    int status;
    const char* body;
  };
  // An unknown path gives 404 even without credentials, while the unknown procedure is asked for
  // with a valid token so that the request gets as far as the procedure lookup.
  const std::vector<Case> cases = {
      {"GET", "/v2/account", "", 401, R"({"code":16,"message":"Auth token required"})"},
      {"GET", "/v2/account", "Bearer abc.def.ghi", 401, R"({"code":16,"message":"Auth token invalid"})"},
      {"POST", "/v2/account/authenticate/device", "", 401, R"({"code":16,"message":"Server key required"})"},
      {"POST", "/v2/account/session/refresh", "Basic " + std::string("Zm9vOg=="), 401,
       R"({"code":16,"message":"Server key invalid"})"},
      {"GET", "/v2/nothing", "", 404, R"({"code":5,"message":"Not Found"})"},
      {"POST", "/v2/rpc/unknownProcedure", "Bearer " + session.AuthToken(), 404,
       R"({"code":5,"error":"RPC function not found","message":"RPC function not found"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto result = Raw(c.method, c.path, c.auth, "\"{}\"");
    // The result is empty when the connection itself failed, so it must be checked before it is
    // dereferenced.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
    EXPECT_EQ(nlohmann::json::parse(result->body), nlohmann::json::parse(c.body));
  }
}

TEST_F(FakeGameServerTest, ExpiredTokensAreRefusedAndARefusedRefreshIsAServerResponse) {
  // Set before the login, because the tokens of the new session must carry these lifetimes.
  server.SetTokenLifetime(std::chrono::seconds(60), std::chrono::seconds(120));
  session = Login();
  // The clock goes from 1500 to 1561: the auth token ended at 1560, the refresh token lasts until
  // 1620.
  now += 61;
  const auto account = client->GetAccount(session);
  ASSERT_TRUE(WaitFor(account));
  EXPECT_TRUE(account.IsFaulted());

  const Session refreshed = Await(client->SessionRefresh(session));
  EXPECT_EQ(refreshed.UserId(), session.UserId());
  EXPECT_EQ(Await(client->GetAccount(refreshed)).user.id, session.UserId());

  // Now 1761, past even a refresh token issued at 1561 for 120 seconds, which ends at 1681.
  now += 200;
  const auto refused = client->SessionRefresh(refreshed);
  ASSERT_TRUE(WaitFor(refused));
  try {
    refused.Result();
    ADD_FAILURE() << "refreshed";
  } catch (const ServerError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Server);
    EXPECT_EQ(e.Status(), 401);
  }
}

TEST_F(FakeGameServerTest, DisplayNamesCanBeAbsentEmptyOrSet) {
  // The user exists before the login, which then finds it by device id. An empty name must come
  // back as an empty string, while a user with no name gives nullopt.
  server.AddUser("empty-name-device", std::string());
  EXPECT_EQ(Await(client->GetAccount(Login("empty-name-device"))).user.displayName, "");
  EXPECT_EQ(Await(client->GetAccount(session)).user.displayName, std::nullopt);

  AccountUpdate update;
  update.displayName = "Ana";
  const auto updated = client->UpdateAccount(session, update);
  ASSERT_TRUE(WaitFor(updated));
  EXPECT_EQ(server.DisplayName(session.UserId()), "Ana");
  const Users users = Await(client->GetUsers(session, {session.UserId(), "unknown-id"}));
  // The unknown id is left out of the answer and does not make the call fail.
  ASSERT_EQ(users.users.size(), 1u);
  EXPECT_EQ(users.users[0].displayName, "Ana");
}

TEST_F(FakeGameServerTest, MintingClearsTheUnmintedTrophy) {
  server.PutStorage("unmintedTokens", "trophies", session.UserId(), R"({"token":"trophies.gold"})");
  const StorageObjects before =
      Await(client->ReadStorageObjects(session, {{"unmintedTokens", "trophies", session.UserId(), ""}}));
  // Proves that the trophy was there, so its absence after the call is the procedure's doing.
  ASSERT_EQ(before.objects.size(), 1u);
  Await(client->Rpc(session, "mintPendingTrophyToken", R"({"production":"False","wallet":"0xabc"})"));
  EXPECT_FALSE(server.Storage("unmintedTokens", "trophies", session.UserId()).has_value());
}

}  // namespace
