#pragma once
// Reading the server's JSON answers into records: absent members keep their zero values, 64-bit
// numbers come as text or numbers, and a member of the wrong type makes the answer a bad one.

#include <string_view>

#include "engine/core/Json.h"
#include "platform/gameserver/Records.h"
#include "platform/gameserver/Session.h"

namespace platform::gameserver::answers {

/// Each throws ServerError (BadAnswer) for an answer of the wrong shape.
Session ParseSession(const nlohmann::json& json);
User ParseUser(const nlohmann::json& json);
Account ParseAccount(const nlohmann::json& json);
Users ParseUsers(const nlohmann::json& json);
Tournament ParseTournament(const nlohmann::json& json);
TournamentList ParseTournamentList(const nlohmann::json& json);
Record ParseRecord(const nlohmann::json& json);
RecordList ParseRecordList(const nlohmann::json& json);
StorageObjects ParseStorageObjects(const nlohmann::json& json);
RpcResult ParseRpcResult(const nlohmann::json& json);

/// A 64-bit integer sent as decimal text or as a number; none for anything else.
std::optional<int64_t> ToInt64(const nlohmann::json& value);

}  // namespace platform::gameserver::answers
