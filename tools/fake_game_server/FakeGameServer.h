#pragma once
// A stand-in for the game server on loopback, for tests and for playing tournaments without the real
// one. The tests drive it in process through this class (seeding, faults, the request log); the
// fake_game_server program wraps the same class and can mirror its state to a file after every request.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fakeserver {

/// A seeded tournament; its can_enter follows the clock and its size.
struct TournamentSeed {
  std::string id;
  std::string title;
  int32_t category = 1;
  /// Unix seconds; the tournament is active from startActive until endActive (excluded).
  int64_t startActive = 0;
  int64_t endActive = 0;
  int32_t maxSize = 0;
  /// The record operator of the tournament: 2 set (the default), 1 best, 3 increment.
  int32_t operatorKind = 2;
};

/// What a route does instead of its work. Leaving status 0 and every flag clear (with a delay) only
/// slows the answer.
struct Fault {
  int status = 0;
  /// Body of the fault's status answer; the server's error shape when empty.
  std::string body;
  std::chrono::milliseconds delay{0};
  /// Sends the headers of a 200 answer and closes the connection before the body.
  bool dropConnection = false;
  /// Answers 200 with a body that is not JSON.
  bool malformedJson = false;
  /// How many requests the fault applies to; negative for all.
  int times = -1;
};

/// Routes, by the name a fault is set for.
namespace route {
inline constexpr const char* Healthcheck = "healthcheck";
inline constexpr const char* Authenticate = "authenticate";
inline constexpr const char* Refresh = "refresh";
inline constexpr const char* Account = "account";
inline constexpr const char* UpdateAccount = "updateAccount";
inline constexpr const char* Users = "users";
inline constexpr const char* Tournaments = "tournaments";
inline constexpr const char* Join = "join";
inline constexpr const char* WriteRecord = "writeRecord";
inline constexpr const char* ListRecords = "listRecords";
inline constexpr const char* RecordsAroundOwner = "recordsAroundOwner";
inline constexpr const char* ReadStorage = "readStorage";
inline constexpr const char* Rpc = "rpc";
}  // namespace route

struct LoggedRequest {
  std::string route;
  std::string method;
  std::string path;
  /// The query text as sent, without "?".
  std::string query;
  /// Header names in lower case.
  std::multimap<std::string, std::string> headers;
  std::string body;
  int status = 0;

  std::string Header(const std::string& lowerName) const;
};

class FakeGameServer {
 public:
  explicit FakeGameServer(std::string serverKey = "defaultkey");
  ~FakeGameServer();
  FakeGameServer(const FakeGameServer&) = delete;
  FakeGameServer& operator=(const FakeGameServer&) = delete;

  /// Listens on 127.0.0.1 (port 0: an ephemeral one) on a thread of its own; the bound port, or 0 when
  /// it could not bind.
  int Start(int port = 0);
  /// Stops listening and waits for the thread; faults' delays are cut short.
  void Stop();
  int Port() const;

  void SetTokenLifetime(std::chrono::seconds session, std::chrono::seconds refresh = std::chrono::seconds(3600));
  /// Replaces the clock, in Unix seconds (tests); empty restores the system clock.
  void SetClock(std::function<int64_t()> now);

  void AddTournament(TournamentSeed seed);
  /// Makes the account of a device before it logs in; its display name may be absent or empty.
  std::string AddUser(const std::string& deviceId, std::optional<std::string> displayName = std::nullopt,
                      std::string username = "");
  void AddRecord(const std::string& tournamentId, const std::string& userId, int64_t score);
  void PutStorage(const std::string& collection, const std::string& key, const std::string& userId,
                  std::string valueJson);
  /// Mirrors records, joins, storage and the request log (without authorization headers) to path as
  /// JSON after every request.
  void SetStateFile(std::string path);

  void SetFault(const std::string& route, Fault fault);
  void ClearFaults();

  std::vector<LoggedRequest> Requests() const;
  /// The logged requests of one route.
  std::vector<LoggedRequest> Requests(const std::string& route) const;
  void ClearLog();

  std::optional<std::string> UserIdForDevice(const std::string& deviceId) const;
  std::optional<std::string> DisplayName(const std::string& userId) const;
  std::optional<int64_t> RecordScore(const std::string& tournamentId, const std::string& userId) const;
  bool HasJoined(const std::string& tournamentId, const std::string& userId) const;
  std::optional<std::string> Storage(const std::string& collection, const std::string& key,
                                     const std::string& userId) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace fakeserver
