/*
 * Converts the server's JSON into record structs, checking the type of the members it reads. The
 * public parsers are built from small readers that all go through Member, which decides what
 * counts as absent. A wrong type throws from the reader through any enclosing list, so one bad
 * item rejects the whole answer and no partial record gets out. Members that no parser asks for
 * are ignored.
 */
#include "platform/gameserver/Answers.h"

#include <charconv>
#include <limits>

#include "platform/gameserver/Error.h"

namespace platform::gameserver::answers {
namespace {

[[noreturn]] void Bad(std::string_view what) { throw ServerError(ErrorKind::BadAnswer, std::string(what)); }

// Null and absent are treated alike and both give nullptr; the pointer refers into json and lives
// no longer than it does. Anything but an object throws, which also catches list items of the
// wrong kind.
const nlohmann::json* Member(const nlohmann::json& json, const char* name) {
  if (!json.is_object()) Bad("expected an object");
  const auto it = json.find(name);
  return it == json.end() || it->is_null() ? nullptr : &*it;
}

std::string Text(const nlohmann::json& json, const char* name) {
  const nlohmann::json* v = Member(json, name);
  if (!v) return {};
  if (!v->is_string()) Bad(std::string(name) + " is not text");
  return v->get<std::string>();
}

// Keeps the difference that Text loses: an absent member gives nullopt, while "" gives an empty
// string.
std::optional<std::string> OptionalText(const nlohmann::json& json, const char* name) {
  if (!Member(json, name)) return std::nullopt;
  return Text(json, name);
}

// Only a JSON boolean will do: 1 or "true" is a bad answer, not a true flag.
bool Flag(const nlohmann::json& json, const char* name) {
  const nlohmann::json* v = Member(json, name);
  if (!v) return false;
  if (!v->is_boolean()) Bad(std::string(name) + " is not a boolean");
  return v->get<bool>();
}

int64_t Int64(const nlohmann::json& json, const char* name) {
  const nlohmann::json* v = Member(json, name);
  if (!v) return 0;
  const auto n = ToInt64(*v);
  if (!n) Bad(std::string(name) + " is not a 64-bit integer");
  return *n;
}

// Reads through Int64, so decimal text is accepted here too. The range check comes before the
// cast: 2147483647 passes, while 2147483648 throws instead of turning negative.
int32_t Int32(const nlohmann::json& json, const char* name) {
  const int64_t n = Int64(json, name);
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
    Bad(std::string(name) + " is beyond 32 bits");
  return static_cast<int32_t>(n);
}

// An absent list reads as an empty one. parse runs on the items in order, and whatever it throws
// ends the whole list.
template <class T, class F>
std::vector<T> List(const nlohmann::json& json, const char* name, F parse) {
  std::vector<T> out;
  const nlohmann::json* v = Member(json, name);
  if (!v) return out;
  if (!v->is_array()) Bad(std::string(name) + " is not a list");
  out.reserve(v->size());
  for (const nlohmann::json& item : *v) out.push_back(parse(item));
  return out;
}

}  // namespace

std::optional<int64_t> ToInt64(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    // The JSON library also counts unsigned values as integers. Without this check
    // 9223372036854775808, one past the int64_t maximum, would come out negative.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return value.get<int64_t>();
  }
  // A number with a fraction or exponent is not an integer to the library, so 5.0 ends here with
  // no value.
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  int64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The text must be used up completely: "-12" gives -12, but "12a" stops early, and "+12" or "
  // 12" does not parse at all.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// Missing tokens reach Restore as empty text; it is Restore that decides whether a session can be
// made from them.
Session ParseSession(const nlohmann::json& json) {
  auto session = Session::Restore(Text(json, "token"), Text(json, "refresh_token"), Flag(json, "created"));
  if (!session) Bad("the session token does not decode");
  return *session;
}

User ParseUser(const nlohmann::json& json) {
  return {Text(json, "id"), Text(json, "username"), OptionalText(json, "display_name")};
}

Account ParseAccount(const nlohmann::json& json) {
  // An account without a user gives an empty User, but a user that is not an object still throws
  // in ParseUser.
  const nlohmann::json* user = Member(json, "user");
  return {user ? ParseUser(*user) : User{}};
}

Users ParseUsers(const nlohmann::json& json) { return {List<User>(json, "users", ParseUser)}; }

// A missing number reads as 0 and a missing flag as false, so a caller cannot tell them from a
// sent 0 or false.
Tournament ParseTournament(const nlohmann::json& json) {
  Tournament t;
  t.id = Text(json, "id");
  t.title = Text(json, "title");
  t.description = Text(json, "description");
  t.category = Int32(json, "category");
  t.sortOrder = Int32(json, "sort_order");
  t.size = Int32(json, "size");
  t.maxSize = Int32(json, "max_size");
  t.maxNumScore = Int32(json, "max_num_score");
  t.canEnter = Flag(json, "can_enter");
  t.startActive = Int32(json, "start_active");
  t.endActive = Int32(json, "end_active");
  t.nextReset = Int32(json, "next_reset");
  t.prevReset = Int32(json, "prev_reset");
  t.duration = Int32(json, "duration");
  t.createTime = Text(json, "create_time");
  t.startTime = Text(json, "start_time");
  t.endTime = Text(json, "end_time");
  return t;
}

TournamentList ParseTournamentList(const nlohmann::json& json) {
  return {List<Tournament>(json, "tournaments", ParseTournament), Text(json, "cursor")};
}

Record ParseRecord(const nlohmann::json& json) {
  Record r;
  r.leaderboardId = Text(json, "leaderboard_id");
  r.ownerId = Text(json, "owner_id");
  r.username = OptionalText(json, "username");
  // Score, subscore and rank use the full 64 bits; the attempt counts must fit in 32.
  r.score = Int64(json, "score");
  r.subscore = Int64(json, "subscore");
  r.numScore = Int32(json, "num_score");
  r.maxNumScore = Int32(json, "max_num_score");
  r.rank = Int64(json, "rank");
  r.metadata = Text(json, "metadata");
  r.createTime = Text(json, "create_time");
  r.updateTime = Text(json, "update_time");
  r.expiryTime = Text(json, "expiry_time");
  return r;
}

RecordList ParseRecordList(const nlohmann::json& json) {
  RecordList list;
  list.records = List<Record>(json, "records", ParseRecord);
  list.ownerRecords = List<Record>(json, "owner_records", ParseRecord);
  list.nextCursor = Text(json, "next_cursor");
  list.prevCursor = Text(json, "prev_cursor");
  list.rankCount = Int64(json, "rank_count");
  return list;
}

StorageObjects ParseStorageObjects(const nlohmann::json& json) {
  return {List<StorageObject>(json, "objects", [](const nlohmann::json& o) {
    StorageObject s;
    s.collection = Text(o, "collection");
    s.key = Text(o, "key");
    s.userId = Text(o, "user_id");
    // The value must arrive as text. If it holds JSON, that stays unparsed for the caller; a
    // nested object here would throw.
    s.value = Text(o, "value");
    s.version = Text(o, "version");
    s.permissionRead = Int32(o, "permission_read");
    s.permissionWrite = Int32(o, "permission_write");
    s.createTime = Text(o, "create_time");
    s.updateTime = Text(o, "update_time");
    return s;
  })};
}

RpcResult ParseRpcResult(const nlohmann::json& json) { return {Text(json, "id"), Text(json, "payload")}; }

}  // namespace platform::gameserver::answers
