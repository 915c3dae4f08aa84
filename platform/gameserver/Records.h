#pragma once
// The game server's answers as plain records. Absent fields keep the zero values below; a display
// name is optional so an absent one is told apart from an empty one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::gameserver {

struct User {
  std::string id;
  std::string username;
  std::optional<std::string> displayName;
};

struct Account {
  User user;
};

/// The fields of an account update; only those set are sent.
struct AccountUpdate {
  std::optional<std::string> username;
  std::optional<std::string> displayName;
  std::optional<std::string> avatarUrl;
  std::optional<std::string> langTag;
  std::optional<std::string> location;
  std::optional<std::string> timezone;
};

struct Users {
  std::vector<User> users;
};

struct Tournament {
  std::string id;
  std::string title;
  std::string description;
  int32_t category = 0;
  int32_t sortOrder = 0;
  int32_t size = 0;
  int32_t maxSize = 0;
  int32_t maxNumScore = 0;
  bool canEnter = false;
  /// Unix seconds.
  int32_t startActive = 0;
  int32_t endActive = 0;
  int32_t nextReset = 0;
  int32_t prevReset = 0;
  int32_t duration = 0;
  /// RFC 3339 text as the server sent it; empty when absent.
  std::string createTime;
  std::string startTime;
  std::string endTime;
};

struct TournamentList {
  std::vector<Tournament> tournaments;
  std::string cursor;
};

/// How a record write combines with the stored score; NoOverride keeps the tournament's own.
enum class Operator { NoOverride = 0, Best = 1, Set = 2, Increment = 3, Decrement = 4 };

struct Record {
  std::string leaderboardId;
  std::string ownerId;
  std::optional<std::string> username;
  int64_t score = 0;
  int64_t subscore = 0;
  int32_t numScore = 0;
  int32_t maxNumScore = 0;
  int64_t rank = 0;
  std::string metadata;
  std::string createTime;
  std::string updateTime;
  std::string expiryTime;
};

struct RecordList {
  std::vector<Record> records;
  std::vector<Record> ownerRecords;
  std::string nextCursor;
  std::string prevCursor;
  int64_t rankCount = 0;
};

struct StorageObjectId {
  std::string collection;
  std::string key;
  std::string userId;
  std::string version;
};

struct StorageObject {
  std::string collection;
  std::string key;
  std::string userId;
  /// The object's JSON value as text.
  std::string value;
  std::string version;
  int32_t permissionRead = 0;
  int32_t permissionWrite = 0;
  std::string createTime;
  std::string updateTime;
};

struct StorageObjects {
  std::vector<StorageObject> objects;
};

struct RpcResult {
  std::string id;
  /// The procedure's answer text; empty when absent.
  std::string payload;
};

}  // namespace platform::gameserver
