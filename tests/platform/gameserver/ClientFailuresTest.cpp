// What a call gives when the server fails it: a failed task of the right kind, retried only for
// network failures and 5xx answers, and nothing at all sent without a host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/gameserver/Client.h"
#include "support/FakeServer.h"

namespace {

using namespace platform::gameserver;
using fakeserver::Fault;
using testsupport::Completion;
using testsupport::WaitFor;

// Seventeen bytes, inside the 10 to 128 that the server accepts, so a login with it fails only for
// the reason a test sets up.
constexpr const char* kDevice = "device-0123456789";

// Calls Result() so that the task rethrows its error, and returns that error by value. A task that
// did not fail is recorded as a test failure but still yields an error reading "completed", so the
// caller can go on comparing fields.
ServerError FailureOf(const engine::Task<Session>& task) {
  EXPECT_TRUE(task.IsFaulted());
  try {
    task.Result();
  } catch (const ServerError& e) {
    return e;
  } catch (...) {
    ADD_FAILURE() << "not a ServerError";
  }
  return ServerError(ErrorKind::Server, "completed");
}

// The default of -1 serves cases where the fault must outlast all five attempts. A positive count
// ends it: with 2, the third request gets the normal answer.
Fault Answer(int status, std::string body = "", int times = -1) {
  Fault f;
  f.status = status;
  f.body = std::move(body);
  f.times = times;
  return f;
}

Fault Malformed() {
  Fault f;
  f.malformedJson = true;
  return f;
}

Fault Dropped() {
  Fault f;
  f.dropConnection = true;
  return f;
}

Fault Slow(std::chrono::milliseconds delay) {
  Fault f;
  f.delay = delay;
  return f;
}

// A device login with these settings, which is to fail.
ServerError LoginFailure(const ClientSettings& settings, const std::string& device = kDevice) {
  Client client(settings);
  const auto login = client.AuthenticateDevice(device);
  // ADD_FAILURE rather than an ASSERT, because a gtest ASSERT can only stand in a function that
  // returns void.
  if (!WaitFor(login)) ADD_FAILURE() << "the login did not end";
  return FailureOf(login);
}

class ClientFailuresTest : public testsupport::FakeServerTest {};

TEST_F(ClientFailuresTest, EachFailureFailsTheTaskWithItsKindAndIsRetriedOnlyWhereAllowed) {
  struct Case {
    const char* name;
    Fault fault;
    ErrorKind kind;
    int status;
    int code;
    // Requests seen by the server, the first one included: 5 means four retries, 1 means none.
    std::size_t attempts;
  };
  // The 5xx answers and the dropped connection use up all five attempts, while a 4xx, unreadable
  // JSON and a timeout are final after one. The 503 takes its code 14 from the body; a body that
  // is not JSON leaves the code at 0.
  const std::vector<Case> cases = {
      {"500", Answer(500), ErrorKind::Server, 500, 13, 5},
      {"503 with its body", Answer(503, R"({"code":14,"message":"busy"})"), ErrorKind::Server, 503, 14, 5},
      {"401", Answer(401), ErrorKind::Server, 401, 16, 1},
      {"404", Answer(404), ErrorKind::Server, 404, 5, 1},
      {"an error body that is not JSON", Answer(400, "<html>"), ErrorKind::Server, 400, 0, 1},
      {"garbage JSON", Malformed(), ErrorKind::BadAnswer, 0, 0, 1},
      {"a dropped connection", Dropped(), ErrorKind::Network, 0, 0, 5},
      {"a slow answer", Slow(std::chrono::milliseconds(1500)), ErrorKind::Timeout, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All the cases share one server log, so without this the attempts of one case would be added
    // to the next.
    server.ClearLog();
    server.SetFault(fakeserver::route::Authenticate, c.fault);
    ClientSettings settings = Settings();
    // Well under the 1500 ms of the slow case, which therefore ends as a timeout.
    settings.timeout = std::chrono::milliseconds(400);
    const ServerError error = LoginFailure(settings);
    EXPECT_EQ(error.Kind(), c.kind) << error.what();
    EXPECT_EQ(error.Status(), c.status);
    EXPECT_EQ(error.Code(), c.code);
    EXPECT_EQ(server.Requests(fakeserver::route::Authenticate).size(), c.attempts);
  }
}

TEST_F(ClientFailuresTest, AServerErrorCarriesTheServersMessage) {
  // Five bytes is under the minimum of ten. No fault is set here, so the refusal comes from the
  // server's own check of the id.
  const ServerError error = LoginFailure(Settings(), "short");
  EXPECT_EQ(error.Status(), 400);
  EXPECT_EQ(error.Code(), 3);
  EXPECT_EQ(error.Message(), "Device ID invalid, must be 10-128 bytes.");
}

TEST_F(ClientFailuresTest, ARetriedFailureThatClearsGivesTheAnswer) {
  // Two 502 answers are used up by the first attempt and the first retry; the second retry
  // succeeds, hence three requests.
  server.SetFault(fakeserver::route::Authenticate, Answer(502, "", 2));
  Client client(Settings());
  const auto login = client.AuthenticateDevice(kDevice);
  ASSERT_TRUE(WaitFor(login));
  EXPECT_TRUE(login.IsCompletedSuccessfully());
  EXPECT_EQ(server.Requests(fakeserver::route::Authenticate).size(), 3u);
}

TEST_F(ClientFailuresTest, AServerThatIsDownIsANetworkFailureAfterEveryAttempt) {
  server.Stop();
  ClientSettings settings = Settings();
  // A base delay of 1 ms and three attempts keep the retries from slowing the test.
  settings.retry = {std::chrono::milliseconds(1), 3};
  EXPECT_EQ(LoginFailure(settings).Kind(), ErrorKind::Network);
}

TEST_F(ClientFailuresTest, AWrongServerKeyIsRefusedWithTheServersBody) {
  ClientSettings settings = Settings();
  settings.serverKey = "wrongkey";
  const ServerError error = LoginFailure(settings);
  EXPECT_EQ(error.Status(), 401);
  EXPECT_EQ(error.Code(), 16);
  EXPECT_EQ(error.Message(), "Server key invalid");
}

TEST_F(ClientFailuresTest, WithoutAHostEveryCallFailsAtOnceAndNothingIsSent) {
  ClientSettings settings = Settings();
  settings.host.clear();
  Client client(settings);
  const Session none;
  // Completion turns each typed task into a Task<void> so that they fit one vector; the two calls
  // without it already return that type. GetUsers gets a non-empty list because an empty one
  // completes successfully without needing the server.
  const std::vector<engine::Task<void>> calls = {
      Completion(client.AuthenticateDevice(kDevice)),
      Completion(client.SessionRefresh(none)),
      Completion(client.GetAccount(none)),
      client.UpdateAccount(none, {}),
      Completion(client.GetUsers(none, {"a"})),
      Completion(client.ListTournaments(none, 1, 2, 0, std::nullopt, 100)),
      client.JoinTournament(none, "t1"),
      Completion(client.WriteTournamentRecord(none, "t1", 1)),
      Completion(client.ListTournamentRecords(none, "t1", {}, std::nullopt, 1)),
      Completion(client.ListTournamentRecordsAroundOwner(none, "t1", "u", std::nullopt, 1)),
      Completion(client.ReadStorageObjects(none, {})),
      Completion(client.Rpc(none, "joinTournament", "{}")),
  };
  for (const auto& call : calls) {
    // There is no WaitFor here on purpose: the task must already be faulted when the call returns
    // it.
    ASSERT_TRUE(call.IsFaulted());
    try {
      call.Result();
    } catch (const ServerError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Offline);
    }
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ClientFailuresTest, ClosingTheClientEndsEveryCallItHeld) {
  // The delay keeps the first requests unanswered while the client is being destroyed.
  server.SetFault(fakeserver::route::Authenticate, Slow(std::chrono::milliseconds(200)));
  std::vector<engine::Task<Session>> logins;
  {
    // The inner scope destroys the client before the waits below, while the tasks live on in the
    // outer vector.
    Client client(Settings());
    for (int i = 0; i < 6; ++i) logins.push_back(client.AuthenticateDevice(kDevice));
  }
  std::size_t closed = 0;
  for (const auto& login : logins) {
    ASSERT_TRUE(WaitFor(login));
    if (login.IsFaulted()) {
      EXPECT_EQ(FailureOf(login).Kind(), ErrorKind::Network);
      ++closed;
    }
  }
  // At most the two under way when it closed were sent and answered; the queued ones failed unsent.
  const std::size_t sent = server.Requests(fakeserver::route::Authenticate).size();
  EXPECT_LE(sent, 2u);
  EXPECT_EQ(closed, logins.size() - sent);
}

TEST_F(ClientFailuresTest, TheKeyAndTokensNeverReachTheLog) {
  std::vector<std::string> lines;
  // The observer fills a local vector by reference, so it must not be called once this test has
  // returned.
  engine::Log::SetObserver([&](engine::Log::Level, std::string_view text) { lines.emplace_back(text); });
  Client client(Settings());
  const auto login = client.AuthenticateDevice(kDevice);
  ASSERT_TRUE(WaitFor(login));
  const Session session = login.Result();
  const auto refreshed = client.SessionRefresh(session);
  ASSERT_TRUE(WaitFor(refreshed));
  // Makes the account call fail, so that the lines logged for errors and retries are searched too,
  // not just those of successful calls.
  server.SetFault(fakeserver::route::Account, Answer(500, "{\"message\":\"x\"}"));
  const auto account = client.GetAccount(refreshed.Result());
  ASSERT_TRUE(WaitFor(account));
  engine::Log::SetObserver({});

  // With nothing logged the loop below would pass without checking anything.
  EXPECT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    // The two scheme names are searched for as well, which catches a logged Authorization header
    // even where the key appears only in its encoded form.
    for (const std::string& secret :
         {std::string(testsupport::FakeServerKey), session.AuthToken(), session.RefreshToken(),
          refreshed.Result().AuthToken(), std::string("Basic "), std::string("Bearer ")})
      EXPECT_EQ(line.find(secret), std::string::npos);
  }
}

}  // namespace
