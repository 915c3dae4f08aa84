#pragma once
// The game server's REST client: every call runs on a worker thread and its task completes on the main
// thread (through engine::MainThread) with the answer, or fails with a ServerError.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Task.h"
#include "platform/gameserver/Error.h"
#include "platform/gameserver/Records.h"
#include "platform/gameserver/Session.h"
#include "platform/gameserver/Settings.h"

namespace platform::gameserver {

class Client {
 public:
  explicit Client(ClientSettings settings);
  /// Waits for the request under way (at most its timeout); queued calls fail as network failures.
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  const ClientSettings& Settings() const { return settings_; }
  void SetTimeout(std::chrono::milliseconds timeout);
  void SetRetryPolicy(RetryPolicy policy);

  engine::Task<Session> AuthenticateDevice(std::string deviceId, std::optional<std::string> username = std::nullopt,
                                           bool create = true);
  engine::Task<Session> SessionRefresh(const Session& session);
  engine::Task<Account> GetAccount(const Session& session);
  engine::Task<void> UpdateAccount(const Session& session, AccountUpdate update);
  /// An empty list completes at once with no users and sends nothing.
  engine::Task<Users> GetUsers(const Session& session, std::vector<std::string> ids);
  engine::Task<TournamentList> ListTournaments(const Session& session, int categoryStart, int categoryEnd,
                                               std::optional<int64_t> startTime, std::optional<int64_t> endTime,
                                               int limit, std::optional<std::string> cursor = std::nullopt);
  engine::Task<void> JoinTournament(const Session& session, std::string tournamentId);
  engine::Task<Record> WriteTournamentRecord(const Session& session, std::string tournamentId, int64_t score,
                                             int64_t subscore = 0, std::optional<std::string> metadata = std::nullopt,
                                             Operator op = Operator::NoOverride);
  engine::Task<RecordList> ListTournamentRecords(const Session& session, std::string tournamentId,
                                                 std::vector<std::string> ownerIds, std::optional<int64_t> expiry,
                                                 int limit, std::optional<std::string> cursor = std::nullopt);
  engine::Task<RecordList> ListTournamentRecordsAroundOwner(const Session& session, std::string tournamentId,
                                                            std::string ownerId, std::optional<int64_t> expiry,
                                                            int limit);
  engine::Task<StorageObjects> ReadStorageObjects(const Session& session, std::vector<StorageObjectId> ids);
  /// payload is the procedure's JSON text, sent as a JSON string.
  engine::Task<RpcResult> Rpc(const Session& session, std::string id, std::string payload);

  struct Worker;

 private:
  ClientSettings settings_;
  std::shared_ptr<Worker> worker_;
};

}  // namespace platform::gameserver
