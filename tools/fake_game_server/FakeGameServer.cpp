#include "tools/fake_game_server/FakeGameServer.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <tuple>

#include "engine/core/Json.h"
#include "engine/core/SafeFile.h"
#include "platform/gameserver/Answers.h"
#include "platform/gameserver/Base64.h"

namespace fakeserver {

namespace base64 = platform::gameserver::base64;
using nlohmann::json;

namespace {

// No fault waits longer, so a forgotten fault cannot hold a test for ever.
constexpr std::chrono::milliseconds kMaxFaultDelay{60'000};
// 1 << 20 is 1,048,576 bytes. httplib turns away a larger body before a handler runs, so such a
// request does not reach the log.
constexpr std::size_t kMaxBodyBytes = 1 << 20;
// The refusal texts of the two record routes spell this number out, so change them together with
// it.
constexpr int kMaxRecordLimit = 10'000;
// Repeated as plain text in the refusal of the tournament list route.
constexpr int kMaxTournamentLimit = 100;

// Returns the raw 32 bytes of the SHA-256 MAC, not text. They can contain zero bytes, so the
// string is built from the explicit length, and callers encode it before putting it in a token.
std::string Hmac(const std::string& key, const std::string& data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
       data.size(), out, &length);
  return std::string(reinterpret_cast<const char*>(out), length);
}

// UTC with whole seconds: 0 gives "1970-01-01T00:00:00Z". That is 20 characters, so a four-digit
// year fits the buffer with room to spare.
std::string Rfc3339(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// Same two members as the answer built from a Refusal, so an injected failure looks to the client
// like a real one.
std::string ErrorBody(int code, const std::string& message) {
  return json{{"code", code}, {"message", message}}.dump();
}

// Used only for injected faults that bring a status but no body. Handlers pass their own code to
// Refuse, and it can differ: Join answers 400 with code 9, where this table gives 3 for 400.
int CodeForStatus(int status) {
  switch (status) {
    case 400: return 3;
    case 401: return 16;
    case 403: return 7;
    case 404: return 5;
    case 409: return 6;
    case 503: return 14;
    default: return 13;
  }
}

// A request's failure with the server's error shape.
struct Refusal {
  // HTTP status of the answer; code and message go into the JSON body instead.
  int status;
  int code;
  std::string message;
};

// Leaves the handler by exception, and the wrapper in Route catches it. Because it is marked
// noreturn, functions such as Int64Field and Rpc may end in a call to it without a return
// statement. State changed before the call stays changed, so handlers should check first and write
// afterwards.
[[noreturn]] void Refuse(int status, int code, std::string message) { throw Refusal{status, code, std::move(message)}; }

// An empty body counts as an empty object, so routes with only optional fields accept it. Valid
// JSON that is not an object also passes here; Field then reports each member as missing.
json ParseRequestBody(const httplib::Request& req) {
  std::string error;
  auto body = engine::Json::ParseOutside(req.body.empty() ? std::string_view("{}") : std::string_view(req.body), error);
  if (!body) Refuse(400, 3, "Unable to parse request body");
  return *body;
}

// Members may come in snake_case or lowerCamel.
const json* Field(const json& body, const char* snake, const char* camel) {
  // The result points into body, so body must outlive it. A body that is not an object has no
  // fields, and if both spellings are present the snake_case one wins.
  if (!body.is_object()) return nullptr;
  if (auto it = body.find(snake); it != body.end()) return &*it;
  if (auto it = body.find(camel); it != body.end()) return &*it;
  return nullptr;
}

// Tells a missing field from a wrong one: absent gives nullopt, while a present value that is not
// a string, null included, is refused with 400.
std::optional<std::string> TextField(const json& body, const char* snake, const char* camel) {
  const json* v = Field(body, snake, camel);
  if (!v) return std::nullopt;
  if (!v->is_string()) Refuse(400, 3, std::string("Invalid ") + snake);
  return v->get<std::string>();
}

// Absent gives nullopt, so callers can supply a default with value_or. A value that ToInt64 cannot
// convert is refused instead of silently falling back to that default.
std::optional<int64_t> Int64Field(const json& body, const char* snake, const char* camel) {
  const json* v = Field(body, snake, camel);
  if (!v) return std::nullopt;
  if (const auto n = platform::gameserver::answers::ToInt64(*v)) return n;
  Refuse(400, 3, std::string("Invalid ") + snake);
}

// A missing parameter and an empty one both come back as an empty string, so callers cannot tell
// them apart. The snake_case spelling is tried first and is used even when its value is empty.
std::string Param(const httplib::Request& req, const char* snake, const char* camel) {
  if (req.has_param(snake)) return req.get_param_value(snake);
  if (req.has_param(camel)) return req.get_param_value(camel);
  return {};
}

// Collects a parameter that may be repeated, as in ids=a&ids=b, which gives {a, b}. Values under
// the camel name follow those under the snake name.
std::vector<std::string> Params(const httplib::Request& req, const char* snake, const char* camel) {
  std::vector<std::string> out;
  auto add = [&](const char* name) {
    const auto range = req.params.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
  };
  add(snake);
  // Callers whose parameter has one spelling pass it twice; without this test each value would be
  // returned twice.
  if (std::string_view(snake) != camel) add(camel);
  return out;
}

// The whole text must be a number: for "12x" stoll stops after 2 of 3 characters, so used differs
// from the size and the request is refused. Text that is no number, or is out of range, makes
// stoll throw and ends in the same refusal. An empty value counts as absent.
std::optional<int64_t> IntParam(const httplib::Request& req, const char* snake, const char* camel) {
  const std::string text = Param(req, snake, camel);
  if (text.empty()) return std::nullopt;
  try {
    std::size_t used = 0;
    const int64_t n = std::stoll(text, &used);
    if (used == text.size()) return n;
  } catch (const std::exception&) {
  }
  Refuse(400, 3, std::string("Invalid ") + snake);
}

// One account, tied to one device id. A displayName that was never set is nullopt and is left out
// of answers, while an empty one that was set is still sent.
struct UserEntry {
  std::string id;
  std::string username;
  std::optional<std::string> displayName;
  std::string deviceId;
  int64_t createTime = 0;
  int64_t updateTime = 0;
};

// One player's standing in one tournament. An empty ownerId marks an entry that map access has
// just created, which is how EnsureRecord recognises a new one.
struct RecordEntry {
  std::string ownerId;
  int64_t score = 0;
  int64_t subscore = 0;
  // Number of score writes through the record route; joining or seeding a record leaves it at 0.
  int32_t numScore = 0;
  int64_t createTime = 0;
  int64_t updateTime = 0;
};

// One stored value, with its owner held in the StorageKey as the third part, after collection and
// key.
struct StorageEntry {
  std::string value;
  int64_t version = 1;
  // As the read route applies it: 0 hides the object from everyone, 1 shows it to its owner only,
  // and other values show it to each signed-in user.
  int permissionRead = 1;
  int permissionWrite = 0;
  int64_t createTime = 0;
  int64_t updateTime = 0;
};

using StorageKey = std::tuple<std::string, std::string, std::string>;

}  // namespace

// The wrapper in Route stores header names in lower case and this lookup is exact, so
// "Authorization" finds nothing while "authorization" does. A missing header and an empty one both
// give an empty string.
std::string LoggedRequest::Header(const std::string& lowerName) const {
  const auto it = headers.find(lowerName);
  return it == headers.end() ? std::string() : it->second;
}

struct FakeGameServer::Impl {
  std::string serverKey;
  // Signing keys of our own tokens; the game never sees them.
  std::string sessionSecret = "fake-session-signing-key";
  // Must differ from sessionSecret: both token kinds carry the same claims, so the key is all that
  // stops a refresh token from passing as a session token.
  std::string refreshSecret = "fake-refresh-signing-key";

  // Guards the state shared by the httplib worker threads and the test's own thread. It is not
  // recursive, so code that runs under it must not call the public methods of FakeGameServer.
  mutable std::mutex mutex;
  // Wakes requests that are waiting out a fault delay, so that Stop need not wait for them.
  std::condition_variable stopped;
  bool stopping = false;

  httplib::Server http;
  std::thread thread;
  int port = 0;

  std::chrono::seconds sessionLifetime{60};
  std::chrono::seconds refreshLifetime{3600};
  // Empty means system time. It is called with the mutex held.
  std::function<int64_t()> clock;
  std::mt19937_64 random{std::random_device{}()};

  std::vector<TournamentSeed> tournaments;
  // Tournament id to the ids of its members. Kept apart from records because a player can join
  // without having a record.
  std::map<std::string, std::set<std::string>> joined;
  // Tournament id, then owner id. Map nodes do not move on insertion, so Ranked can hand out
  // pointers to the entries.
  std::map<std::string, std::map<std::string, RecordEntry>> records;
  std::map<std::string, UserEntry> users;  // by id
  std::map<StorageKey, StorageEntry> storage;
  // Keyed by route name, not by path, so one fault covers every URL that the route matches.
  std::map<std::string, Fault> faults;
  std::vector<LoggedRequest> log;
  // Empty turns the state file off.
  std::string stateFile;

  // Source of the time for tokens, tournament windows and timestamps, so a test that moves the
  // clock moves all of them together.
  int64_t Now() const { return clock ? clock() : static_cast<int64_t>(std::time(nullptr)); }

  // Builds 32 random hex digits with dashes before digits 8, 12, 16 and 20, giving the 8-4-4-4-12
  // grouping of a UUID, 36 characters in all. No version bits are set.
  std::string NewId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
      if (i == 8 || i == 12 || i == 16 || i == 20) id.push_back('-');
      id.push_back(kHex[random() & 0xF]);
    }
    return id;
  }

  // Ten random lower-case letters, for accounts made without a chosen name.
  std::string NewUsername() {
    std::string name;
    for (int i = 0; i < 10; ++i) name.push_back(static_cast<char>('a' + random() % 26));
    return name;
  }

  // Lock held by the callers of everything below.
  std::string Jwt(const std::string& secret, const UserEntry& user, std::chrono::seconds lifetime) {
    const std::string header = base64::EncodeUrl(R"({"alg":"HS256","typ":"JWT"})");
    const int64_t now = Now();
    // The random tid makes two tokens differ even when they are issued to the same user within the
    // same second.
    const json claims{{"tid", NewId()},
                      {"uid", user.id},
                      {"usn", user.username},
                      {"vrs", json::object()},
                      {"exp", now + lifetime.count()},
                      {"iat", now}};
    // The signature covers the encoded text of header and claims, not the JSON itself, so Verify
    // can check it without parsing anything first.
    const std::string signingInput = header + "." + base64::EncodeUrl(claims.dump());
    return signingInput + "." + base64::EncodeUrl(Hmac(secret, signingInput));
  }

  // The user of a valid, unexpired token signed with secret; none otherwise.
  UserEntry* Verify(const std::string& secret, const std::string& token) {
    // The last dot separates the signature from the signed text. The claims are read only after
    // the signature matches.
    const std::size_t dot = token.rfind('.');
    if (dot == std::string::npos) return nullptr;
    const std::string expected = base64::EncodeUrl(Hmac(secret, token.substr(0, dot)));
    const std::string given = token.substr(dot + 1);
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // buffers.
    if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), given.size()) != 0)
      return nullptr;
    const std::size_t first = token.find('.');
    const auto payload = base64::Decode(std::string_view(token).substr(first + 1, dot - first - 1));
    if (!payload) return nullptr;
    std::string error;
    const auto claims = engine::Json::ParseOutside(*payload, error);
    if (!claims || !claims->is_object() || !claims->contains("exp") || !(*claims)["exp"].is_number_integer() ||
        !claims->contains("uid") || !(*claims)["uid"].is_string())
      return nullptr;
    // A token is already expired in the second named by exp: issued at 1000 with a lifetime of 60,
    // it works up to 1059 and fails from 1060. A lifetime of zero therefore gives tokens that are
    // expired from the start.
    if ((*claims)["exp"].get<int64_t>() <= Now()) return nullptr;
    // The account must still be looked up, since a correctly signed token only carries an id. The
    // pointer stays usable after the call because users are never erased and map nodes do not
    // move.
    const auto it = users.find((*claims)["uid"].get<std::string>());
    return it == users.end() ? nullptr : &it->second;
  }

  // Expects HTTP Basic credentials with the server key as user name and an empty password, which
  // is why the decoded text must end in a colon. Used by the two routes that issue tokens.
  void RequireServerKey(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    if (header.rfind("Basic ", 0) != 0) Refuse(401, 16, "Server key required");
    const auto decoded = base64::Decode(header.substr(6));
    if (!decoded || *decoded != serverKey + ":") Refuse(401, 16, "Server key invalid");
  }

  // Accepts only tokens signed with sessionSecret. The returned reference points into users, so a
  // handler that changes it changes the stored account.
  UserEntry& RequireSession(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    if (header.rfind("Bearer ", 0) != 0) Refuse(401, 16, "Auth token required");
    UserEntry* user = Verify(sessionSecret, header.substr(7));
    if (!user) Refuse(401, 16, "Auth token invalid");
    return *user;
  }

  // Linear search, since users is keyed by account id and not by device.
  UserEntry* UserByDevice(const std::string& deviceId) {
    for (auto& [id, user] : users)
      if (user.deviceId == deviceId) return &user;
    return nullptr;
  }

  // Adds the account without looking for an existing one on the same device; the authenticate
  // route does that before it calls. An empty username asks for a random one.
  UserEntry& MakeUser(const std::string& deviceId, std::optional<std::string> displayName, std::string username) {
    UserEntry user;
    user.id = NewId();
    user.username = username.empty() ? NewUsername() : std::move(username);
    user.displayName = std::move(displayName);
    user.deviceId = deviceId;
    user.createTime = user.updateTime = Now();
    // std::move is only a cast here, so user.id is still intact when it is used as the key; the
    // members are moved afterwards, by the assignment.
    return users[user.id] = std::move(user);
  }

  // Returns the first match, so a second tournament seeded with the same id is not found here. The
  // pointer goes into a vector and must not be kept beyond the lock, because AddTournament can
  // reallocate it.
  TournamentSeed* FindTournament(const std::string& id) {
    for (TournamentSeed& t : tournaments)
      if (t.id == id) return &t;
    return nullptr;
  }

  // The start is included and the end is not: with startActive 100 and endActive 200, the
  // tournament is active from 100 to 199.
  bool Active(const TournamentSeed& t) const {
    const int64_t now = Now();
    return now >= t.startActive && now < t.endActive;
  }

  // Counts members, not records, so players who have joined but not scored take up places too.
  int32_t Size(const TournamentSeed& t) const {
    const auto it = joined.find(t.id);
    return it == joined.end() ? 0 : static_cast<int32_t>(it->second.size());
  }

  // Zero values are left out, as the real server's gateway does.
  static void PutNumber(json& out, const char* name, int64_t value) {
    if (value) out[name] = value;
  }
  // Writes 64-bit values as decimal text, so 1500 goes out as "1500". A reader that holds JSON
  // numbers as doubles would lose digits above 2^53. A score of 0 is left out entirely, so clients
  // must read a missing score as zero.
  static void PutInt64(json& out, const char* name, int64_t value) {
    if (value) out[name] = std::to_string(value);
  }
  static void PutText(json& out, const char* name, const std::string& value) {
    if (!value.empty()) out[name] = value;
  }

  json TournamentJson(const TournamentSeed& t) const {
    json out = json::object();
    out["id"] = t.id;
    PutText(out, "title", t.title);
    PutNumber(out, "category", t.category);
    PutNumber(out, "size", Size(t));
    PutNumber(out, "max_size", t.maxSize);
    // Sent only when true; a missing can_enter means no. A maxSize of 0 stands for no limit, as in
    // Join.
    if (Active(t) && (t.maxSize == 0 || Size(t) < t.maxSize)) out["can_enter"] = true;
    PutNumber(out, "start_active", t.startActive);
    PutNumber(out, "end_active", t.endActive);
    PutNumber(out, "duration", t.endActive - t.startActive);
    PutNumber(out, "operator", t.operatorKind);
    out["start_time"] = Rfc3339(t.startActive);
    out["end_time"] = Rfc3339(t.endActive);
    out["create_time"] = Rfc3339(t.startActive);
    return out;
  }

  // Records of a tournament best first, ties by the earlier write.
  std::vector<const RecordEntry*> Ranked(const std::string& tournamentId) const {
    std::vector<const RecordEntry*> out;
    if (const auto it = records.find(tournamentId); it != records.end())
      for (const auto& [owner, record] : it->second) out.push_back(&record);
    // The operands are swapped for score and subscore, which sorts those from high to low, while
    // updateTime and ownerId sort from low to high. With equal scores, a record written at 10
    // ranks before one written at 12. The owner id settles what is left, so the order is the same
    // on each call.
    std::stable_sort(out.begin(), out.end(), [](const RecordEntry* a, const RecordEntry* b) {
      return std::tie(b->score, b->subscore, a->updateTime, a->ownerId) <
             std::tie(a->score, a->subscore, b->updateTime, b->ownerId);
    });
    return out;
  }

  json RecordJson(const std::string& tournamentId, const RecordEntry& r, int64_t rank) const {
    json out = json::object();
    out["leaderboard_id"] = tournamentId;
    out["owner_id"] = r.ownerId;
    if (const auto u = users.find(r.ownerId); u != users.end()) PutText(out, "username", u->second.username);
    PutInt64(out, "score", r.score);
    PutInt64(out, "subscore", r.subscore);
    PutNumber(out, "num_score", r.numScore);
    PutInt64(out, "rank", rank);
    out["create_time"] = Rfc3339(r.createTime);
    out["update_time"] = Rfc3339(r.updateTime);
    // FindTournament is not const because other callers want a pointer they can change; here the
    // tournament is only read.
    if (const TournamentSeed* t = const_cast<Impl*>(this)->FindTournament(tournamentId))
      out["expiry_time"] = Rfc3339(t->endActive);
    return out;
  }

  // Returns at most count records starting at the zero-based index from, and fewer at the end of
  // the list. Ranks come from the position in the full list, so a page starting at index 5 begins
  // with rank 6.
  json RecordRange(const std::string& tournamentId, const std::vector<const RecordEntry*>& ranked, std::size_t from,
                   std::size_t count) const {
    json out = json::array();
    for (std::size_t i = from; i < ranked.size() && i < from + count; ++i)
      out.push_back(RecordJson(tournamentId, *ranked[i], static_cast<int64_t>(i + 1)));
    return out;
  }

  void PutStorageObject(const std::string& collection, const std::string& key, const std::string& userId,
                        std::string value) {
    StorageEntry& entry = storage[{collection, key, userId}];
    const int64_t now = Now();
    // A zero createTime marks an entry the map has just made, which keeps its initial version 1. A
    // later write raises the version and leaves createTime and the permissions as they were.
    if (!entry.createTime) entry.createTime = now;
    else ++entry.version;
    entry.updateTime = now;
    entry.value = std::move(value);
  }

  // Gets the player's record, or creates one with score 0, so a player can be ranked before the
  // first score. It does not check or change membership; that is up to the caller.
  RecordEntry& EnsureRecord(const std::string& tournamentId, const std::string& userId) {
    RecordEntry& r = records[tournamentId][userId];
    if (r.ownerId.empty()) {
      r.ownerId = userId;
      r.createTime = r.updateTime = Now();
    }
    return r;
  }

  // The order of the checks matters. An inactive tournament refuses even its members, but a member
  // who joins again returns before the size check and so is not refused when the tournament is
  // full.
  void Join(const TournamentSeed& t, const std::string& userId) {
    if (!Active(t)) Refuse(400, 9, "Tournament is not active and cannot accept new joins.");
    if (joined[t.id].count(userId)) return;
    if (t.maxSize && Size(t) >= t.maxSize)
      Refuse(400, 9, "Tournament cannot be joined as it has reached its max size.");
    joined[t.id].insert(userId);
  }

  void WriteState() const;
  void Route(const char* method, const std::string& pattern, const char* name,
             std::function<json(const httplib::Request&, const httplib::Match&)> handle);
  void AddRoutes();
  json Rpc(const std::string& id, const std::string& payload, UserEntry& user);
};

// Writes a snapshot of the state as one JSON document. It runs after each routed request and in
// SetStateFile, but not after the seeding methods, so what they add shows up with the next of
// those writes. Scores are plain numbers here, unlike in the HTTP answers.
void FakeGameServer::Impl::WriteState() const {
  if (stateFile.empty()) return;
  json state = json::object();
  // These references into state stay valid while further members are added, because nlohmann::json
  // keeps object members in a std::map by default.
  json& seeded = state["tournaments"] = json::array();
  for (const TournamentSeed& t : tournaments)
    seeded.push_back({{"id", t.id}, {"start_active", t.startActive}, {"end_active", t.endActive}});
  json& recs = state["records"] = json::object();
  for (const auto& [tid, owners] : records)
    for (const auto& [uid, r] : owners) recs[tid][uid] = r.score;
  json& joins = state["joined"] = json::object();
  for (const auto& [tid, ids] : joined) joins[tid] = ids;
  json& devices = state["users"] = json::object();
  // Maps device id to account id, the reverse of how users is keyed.
  for (const auto& [id, user] : users) devices[user.deviceId] = id;
  json& objects = state["storage"] = json::array();
  for (const auto& [key, entry] : storage)
    objects.push_back({{"collection", std::get<0>(key)},
                       {"key", std::get<1>(key)},
                       {"user_id", std::get<2>(key)},
                       {"value", entry.value}});
  json& requests = state["requests"] = json::array();
  for (const LoggedRequest& r : log)
    requests.push_back({{"route", r.route}, {"method", r.method}, {"path", r.path}, {"status", r.status}});
  std::string error;
  engine::SafeFile::WriteAtomically(stateFile, state.dump(), error);
}

// Registers handle under an httplib pattern, wrapped in the logging, fault and error handling
// shared by all routes. The name is what faults and the log refer to. The wrapper holds the mutex
// while handle runs, so handlers may use the state freely but must not call a method that locks.
void FakeGameServer::Impl::Route(const char* method, const std::string& pattern, const char* name,
                                 std::function<json(const httplib::Request&, const httplib::Match&)> handle) {
  auto handler = [this, name = std::string(name), handle = std::move(handle)](const httplib::Request& req,
                                                                              httplib::Response& res) {
    std::unique_lock lock(mutex);
    LoggedRequest entry{name, req.method, req.path, {}, {}, req.body, 0};
    if (const std::size_t q = req.target.find('?'); q != std::string::npos) entry.query = req.target.substr(q + 1);
    for (const auto& [key, value] : req.headers) {
      std::string lower = key;
      // Header names ignore case in HTTP, so they are stored in lower case to suit
      // LoggedRequest::Header.
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      entry.headers.emplace(lower, value);
    }
    // Logged before the fault and the handler, so a request that is still being delayed can
    // already be seen through Requests, with status 0.
    log.push_back(entry);
    const std::size_t index = log.size() - 1;

    std::optional<Fault> fault;
    if (auto it = faults.find(name); it != faults.end() && it->second.times != 0) {
      // Copied because the wait below releases the mutex, and ClearFaults or SetFault may change
      // the map in the meantime.
      fault = it->second;
      // A positive count is used up request by request, 0 means the fault is spent, and a negative
      // count never runs out. It is lowered before the delay, so a second request arriving during
      // the wait does not use the same turn.
      if (it->second.times > 0) --it->second.times;
    }
    if (fault && fault->delay.count() > 0)
      stopped.wait_for(lock, std::min(fault->delay, kMaxFaultDelay), [this] { return stopping; });

    // The kinds of fault exclude one another, in this order: drop, malformed JSON, then status. A
    // fault with only a delay matches none of them, so the real handler still answers, late.
    if (fault && fault->dropConnection) {
      res.status = 200;
      // Promises 64 bytes, then the provider reports failure when first asked for them, so the
      // client sees a response begin but never gets a complete body.
      res.set_content_provider(64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
    } else if (fault && fault->malformedJson) {
      res.status = 200;
      // Cut off in the middle of a value on purpose: status 200 with a body that does not parse.
      res.set_content("{\"token\": tru", "application/json");
    } else if (fault && fault->status) {
      res.status = fault->status;
      res.set_content(fault->body.empty() ? ErrorBody(CodeForStatus(fault->status), "Injected failure") : fault->body,
                      "application/json");
    } else {
      try {
        // The success status is set only once the handler has returned, so a Refusal goes straight
        // to the error answer below.
        const json answer = handle(req, req.matches);
        res.status = 200;
        res.set_content(answer.dump(), "application/json");
      } catch (const Refusal& r) {
        res.status = r.status;
        json body{{"code", r.code}, {"message", r.message}};
        // Only the RPC route repeats the message under "error"; other routes send just code and
        // message.
        if (name == route::Rpc) body["error"] = r.message;
        res.set_content(body.dump(), "application/json");
      }
    }
    log[index].status = res.status;
    // Still under the lock, so the file shows one consistent state that includes this request's
    // effects.
    WriteState();
  };
  // Any method other than GET, POST or PUT is registered as DELETE.
  const std::string m = method;
  if (m == "GET") http.Get(pattern, handler);
  else if (m == "POST") http.Post(pattern, handler);
  else if (m == "PUT") http.Put(pattern, handler);
  else http.Delete(pattern, handler);
}

// Runs one of the two known server functions for a signed-in user. The payload is JSON held in a
// string, and the answer has the same form: "payload" contains dumped JSON that the client must
// parse a second time. An empty payload counts as an empty object.
json FakeGameServer::Impl::Rpc(const std::string& id, const std::string& payloadText, UserEntry& user) {
  std::string error;
  const auto payload = engine::Json::ParseOutside(payloadText.empty() ? std::string_view("{}") : payloadText, error);
  if (!payload || !payload->is_object()) Refuse(400, 3, "The payload is not a JSON object");
  if (id == "joinTournament") {
    const auto tid = TextField(*payload, "tournamentId", "tournamentId");
    if (!tid) Refuse(400, 3, "tournamentId is missing");
    TournamentSeed* t = FindTournament(*tid);
    if (!t) Refuse(404, 5, "Tournament not found.");
    // Join comes first because it can refuse; in that case no record and no storage object is
    // written. Unlike the plain join route, this one also creates a zero-score record, so the
    // player is ranked at once.
    Join(*t, user.id);
    EnsureRecord(t->id, user.id);
    PutStorageObject("tournaments", "P2E", user.id, json{{"lastJoinedTournamentId", t->id}}.dump());
    return json{{"payload", json{{"success", true}}.dump()}};
  }
  if (id == "mintPendingTrophyToken") {
    // The wallet only has to be present as a string; its value is not used. The call then removes
    // the user's stored trophies, and succeeds as well when there are none.
    if (!TextField(*payload, "wallet", "wallet")) Refuse(400, 3, "wallet is missing");
    storage.erase({"unmintedTokens", "trophies", user.id});
    return json{{"payload", json{{"success", true}}.dump()}};
  }
  Refuse(404, 5, "RPC function not found");
}

// httplib tries handlers in the order of registration, so the catch-all patterns at the end must
// stay last. In the tournament patterns [^/]+ stops at a slash, so the shorter ones do not match
// the /join and /owner/ paths.
void FakeGameServer::Impl::AddRoutes() {
  using Req = const httplib::Request&;
  using Match = const httplib::Match&;
  Route("GET", "/healthcheck", route::Healthcheck, [](Req, Match) { return json::object(); });

  // Signs a device in, creating its account on first use. Both tokens are issued either way, and
  // "created" is sent only for a new account.
  Route("POST", "/v2/account/authenticate/device", route::Authenticate, [this](Req req, Match) {
    RequireServerKey(req);
    const json body = ParseRequestBody(req);
    const auto deviceId = TextField(body, "id", "id");
    if (!deviceId || deviceId->size() < 10 || deviceId->size() > 128 ||
        deviceId->find_first_of(" \t\r\n") != std::string::npos)
      Refuse(400, 3, "Device ID invalid, must be 10-128 bytes.");
    const std::string create = Param(req, "create", "create");
    bool created = false;
    UserEntry* user = UserByDevice(*deviceId);
    if (!user) {
      // Only the exact text "false" prevents creation; a missing parameter or any other value
      // allows it.
      if (create == "false") Refuse(404, 5, "User account not found.");
      user = &MakeUser(*deviceId, std::nullopt, Param(req, "username", "username"));
      created = true;
    }
    json out{{"token", Jwt(sessionSecret, *user, sessionLifetime)},
             {"refresh_token", Jwt(refreshSecret, *user, refreshLifetime)}};
    if (created) out["created"] = true;
    return out;
  });

  // Swaps a refresh token for a new pair, so a client that refreshes in time can stay signed in.
  // The refresh token comes in the body, because the Authorization header carries the server key
  // here.
  Route("POST", "/v2/account/session/refresh", route::Refresh, [this](Req req, Match) {
    RequireServerKey(req);
    const json body = ParseRequestBody(req);
    const auto token = TextField(body, "token", "token");
    if (!token || token->empty()) Refuse(400, 3, "Refresh token is required.");
    UserEntry* user = Verify(refreshSecret, *token);
    if (!user) Refuse(401, 16, "Refresh token invalid or expired.");
    return json{{"token", Jwt(sessionSecret, *user, sessionLifetime)},
                {"refresh_token", Jwt(refreshSecret, *user, refreshLifetime)}};
  });

  Route("GET", "/v2/account", route::Account, [this](Req req, Match) {
    UserEntry& user = RequireSession(req);
    json u{{"id", user.id},
           {"username", user.username},
           {"create_time", Rfc3339(user.createTime)},
           {"update_time", Rfc3339(user.updateTime)}};
    if (user.displayName) u["display_name"] = *user.displayName;
    return json{{"user", u}, {"devices", json::array({json{{"id", user.deviceId}}})}};
  });

  // Changes only the fields that are sent; those left out keep their values. A display name may be
  // set to empty text, a username may not.
  Route("PUT", "/v2/account", route::UpdateAccount, [this](Req req, Match) {
    UserEntry& user = RequireSession(req);
    const json body = ParseRequestBody(req);
    if (const auto username = TextField(body, "username", "username")) {
      if (username->empty()) Refuse(400, 3, "Username must not be empty.");
      for (const auto& [id, other] : users)
        if (id != user.id && other.username == *username) Refuse(409, 6, "Username is already in use.");
      user.username = *username;
    }
    if (const auto name = TextField(body, "display_name", "displayName")) user.displayName = *name;
    user.updateTime = Now();
    return json::object();
  });

  // Unknown ids are skipped without an error, so the answer can be shorter than the request. With
  // no match at all, "users" is left out instead of being sent as an empty array.
  Route("GET", "/v2/user", route::Users, [this](Req req, Match) {
    RequireSession(req);
    json list = json::array();
    for (const std::string& id : Params(req, "ids", "ids")) {
      const auto it = users.find(id);
      if (it == users.end()) continue;
      json u{{"id", it->second.id}, {"username", it->second.username}};
      if (it->second.displayName) u["display_name"] = *it->second.displayName;
      list.push_back(std::move(u));
    }
    json out = json::object();
    if (!list.empty()) out["users"] = list;
    return out;
  });

  Route("GET", "/v2/tournament", route::Tournaments, [this](Req req, Match) {
    RequireSession(req);
    const int64_t first = IntParam(req, "category_start", "categoryStart").value_or(0);
    const int64_t last = IntParam(req, "category_end", "categoryEnd").value_or(127);
    // Without a limit parameter, only one tournament is returned.
    const int64_t limit = IntParam(req, "limit", "limit").value_or(1);
    if (limit < 1 || limit > kMaxTournamentLimit) Refuse(400, 3, "Invalid limit - limit must be between 1 and 100.");
    const int64_t startTime = IntParam(req, "start_time", "startTime").value_or(0);
    const std::optional<int64_t> endTime = IntParam(req, "end_time", "endTime");
    json list = json::array();
    for (const TournamentSeed& t : tournaments) {
      // Filters run before the limit is tested, so tournaments that do not match do not use up
      // places. The rest come in the order they were added.
      if (t.category < first || t.category > last || t.startActive < startTime) continue;
      if (endTime && t.endActive > *endTime) continue;
      if (static_cast<int64_t>(list.size()) >= limit) break;
      list.push_back(TournamentJson(t));
    }
    json out = json::object();
    if (!list.empty()) out["tournaments"] = list;
    return out;
  });

  // Adds membership only. The player gets a record with the first score or through the
  // joinTournament RPC.
  Route("POST", R"(/v2/tournament/([^/]+)/join)", route::Join, [this](Req req, Match m) {
    UserEntry& user = RequireSession(req);
    TournamentSeed* t = FindTournament(m[1]);
    if (!t) Refuse(404, 5, "Tournament not found.");
    Join(*t, user.id);
    return json::object();
  });

  Route("PUT", R"(/v2/tournament/([^/]+))", route::WriteRecord, [this](Req req, Match m) {
    UserEntry& user = RequireSession(req);
    TournamentSeed* t = FindTournament(m[1]);
    if (!t) Refuse(404, 5, "Tournament not found.");
    if (!Active(*t)) Refuse(400, 3, "Tournament is not active and cannot accept new scores.");
    if (!joined[t->id].count(user.id)) Refuse(400, 3, "Must join tournament before attempting to write value.");
    const json body = ParseRequestBody(req);
    // The fields may be wrapped in a "record" object or stand at the top level of the body.
    const json& record = body.contains("record") ? body["record"] : body;
    const int64_t score = Int64Field(record, "score", "score").value_or(0);
    const int64_t subscore = Int64Field(record, "subscore", "subscore").value_or(0);
    const int64_t requested = Int64Field(record, "operator", "operator").value_or(0);
    // A missing operator and an operator of 0 both fall back to the tournament's own.
    const int64_t op = requested ? requested : t->operatorKind;
    // Called only after every field has been read, so a request refused for a bad field creates no
    // record.
    RecordEntry& r = EnsureRecord(t->id, user.id);
    switch (op) {
      case 1:
        // Keeps the better pair, with subscore deciding equal scores: (100, 7) replaces (100, 5),
        // while (90, 9) does not. A new record starts at (0, 0), so a negative first score does
        // not replace it.
        if (std::tie(score, subscore) > std::tie(r.score, r.subscore))
          std::tie(r.score, r.subscore) = std::tie(score, subscore);
        break;
      case 3:
        r.score += score;
        r.subscore += subscore;
        break;
      case 4:
        // Score and subscore each stop at zero: 30 minus 50 gives 0, not -20.
        r.score = std::max<int64_t>(0, r.score - score);
        r.subscore = std::max<int64_t>(0, r.subscore - subscore);
        break;
      default: std::tie(r.score, r.subscore) = std::tie(score, subscore);
    }
    // Counts every accepted write, including one that left the score unchanged. The updateTime
    // moves as well, and Ranked uses it to order equal scores.
    ++r.numScore;
    r.updateTime = Now();
    const auto ranked = Ranked(t->id);
    // Ranked returns pointers to the stored records, so this record can be found by its address.
    // It was created above if needed, so it is in the list, and index 0 becomes rank 1.
    const auto at = std::find(ranked.begin(), ranked.end(), &r);
    return RecordJson(t->id, r, at - ranked.begin() + 1);
  });

  Route("GET", R"(/v2/tournament/([^/]+))", route::ListRecords, [this](Req req, Match m) {
    RequireSession(req);
    const std::string tid = m[1];
    if (!FindTournament(tid)) Refuse(404, 5, "Tournament not found.");
    const int64_t limit = IntParam(req, "limit", "limit").value_or(10);
    if (limit < 1 || limit > kMaxRecordLimit) Refuse(400, 3, "Invalid limit - limit must be between 1 and 10000.");
    const auto ranked = Ranked(tid);
    json out = json::object();
    if (json top = RecordRange(tid, ranked, 0, static_cast<std::size_t>(limit)); !top.empty()) out["records"] = top;
    json owners = json::array();
    // Looks owners up in the full ranking, regardless of limit: with a limit of 10, an owner at
    // index 41 is still returned, with rank 42. Owners without a record are skipped.
    for (const std::string& owner : Params(req, "owner_ids", "ownerIds"))
      for (std::size_t i = 0; i < ranked.size(); ++i)
        if (ranked[i]->ownerId == owner) owners.push_back(RecordJson(tid, *ranked[i], static_cast<int64_t>(i + 1)));
    if (!owners.empty()) out["owner_records"] = owners;
    // Size of the whole ranking, not of the page returned.
    PutInt64(out, "rank_count", static_cast<int64_t>(ranked.size()));
    return out;
  });

  Route("GET", R"(/v2/tournament/([^/]+)/owner/([^/]+))", route::RecordsAroundOwner, [this](Req req, Match m) {
    RequireSession(req);
    const std::string tid = m[1], owner = m[2];
    if (!FindTournament(tid)) Refuse(404, 5, "Tournament not found.");
    const int64_t limit = IntParam(req, "limit", "limit").value_or(1);
    if (limit < 1 || limit > kMaxRecordLimit) Refuse(400, 3, "Invalid limit - limit must be between 1 and 10000.");
    const auto ranked = Ranked(tid);
    // Centred on the owner's record; without one, the first page.
    std::size_t from = 0;
    const auto at =
        std::find_if(ranked.begin(), ranked.end(), [&](const RecordEntry* r) { return r->ownerId == owner; });
    if (at != ranked.end()) {
      const std::size_t index = static_cast<std::size_t>(at - ranked.begin());
      const std::size_t n = static_cast<std::size_t>(limit);
      // Puts the owner in the middle, then moves the window so that it stays full near the end.
      // With 10 records, index 8 and limit 5, from is 8 - 2 = 6; since 6 + 5 passes 10, it becomes
      // 5, giving ranks 6 to 10. Near the top, index 1 is below 5 / 2 = 2, so the window starts at
      // 0.
      from = index >= n / 2 ? index - n / 2 : 0;
      if (from + n > ranked.size()) from = ranked.size() > n ? ranked.size() - n : 0;
    }
    json out = json::object();
    if (json list = RecordRange(tid, ranked, from, static_cast<std::size_t>(limit)); !list.empty())
      out["records"] = list;
    PutInt64(out, "rank_count", static_cast<int64_t>(ranked.size()));
    return out;
  });

  Route("POST", "/v2/storage", route::ReadStorage, [this](Req req, Match) {
    UserEntry& user = RequireSession(req);
    const json body = ParseRequestBody(req);
    const json* ids = Field(body, "object_ids", "objectIds");
    if (!ids || !ids->is_array()) Refuse(400, 3, "Invalid object_ids");
    json objects = json::array();
    // An object that does not exist and one the user may not read are both left out in the same
    // way, so the client cannot tell which was the case.
    for (const json& id : *ids) {
      const std::string collection = TextField(id, "collection", "collection").value_or("");
      const std::string key = TextField(id, "key", "key").value_or("");
      const std::string owner = TextField(id, "user_id", "userId").value_or("");
      const auto it = storage.find({collection, key, owner});
      if (it == storage.end()) continue;
      const StorageEntry& e = it->second;
      if (e.permissionRead == 0 || (e.permissionRead == 1 && owner != user.id)) continue;
      json o{{"collection", collection},
             {"key", key},
             {"user_id", owner},
             {"value", e.value},
             {"version", std::to_string(e.version)},
             {"create_time", Rfc3339(e.createTime)},
             {"update_time", Rfc3339(e.updateTime)}};
      PutNumber(o, "permission_read", e.permissionRead);
      PutNumber(o, "permission_write", e.permissionWrite);
      objects.push_back(std::move(o));
    }
    json out = json::object();
    if (!objects.empty()) out["objects"] = objects;
    return out;
  });

  // The body is a JSON string whose text is again JSON, so it is parsed here once to get the text
  // and again in Rpc to get the object. A plain JSON object as the body is refused.
  Route("POST", R"(/v2/rpc/([^/]+))", route::Rpc, [this](Req req, Match m) {
    UserEntry& user = RequireSession(req);
    std::string error;
    const auto body = engine::Json::ParseOutside(req.body, error);
    if (!body || !body->is_string()) Refuse(400, 3, "The body must be the payload as a JSON string");
    return Rpc(m[1], body->get<std::string>(), user);
  });

  // Everything else, like the real gateway.
  for (const char* method : {"GET", "POST", "PUT", "DELETE"})
    Route(method, ".*", "unknown", [](Req, Match) -> json { Refuse(404, 5, "Not Found"); });
}

// Routes are registered here and not in Start, so calling Start again does not add them twice.
FakeGameServer::FakeGameServer(std::string serverKey) : impl_(std::make_unique<Impl>()) {
  impl_->serverKey = std::move(serverKey);
  impl_->http.set_payload_max_length(kMaxBodyBytes);
  impl_->http.set_read_timeout(std::chrono::seconds(5));
  impl_->http.set_write_timeout(std::chrono::seconds(5));
  impl_->AddRoutes();
}

FakeGameServer::~FakeGameServer() { Stop(); }

// Returns the port in use, or 0 when binding fails. Passing 0 picks a free port. If the server is
// already running, its current port is returned and the argument is ignored.
int FakeGameServer::Start(int port) {
  if (impl_->thread.joinable()) return impl_->port;
  {
    std::lock_guard lock(impl_->mutex);
    // Cleared so that delay faults really wait again after an earlier Stop.
    impl_->stopping = false;
  }
  // Binding happens on the calling thread, before the serving thread exists, so a failure can be
  // returned and the port is known at once.
  if (port == 0) port = impl_->http.bind_to_any_port("127.0.0.1");
  else if (!impl_->http.bind_to_port("127.0.0.1", port)) port = 0;
  if (port <= 0) return 0;
  impl_->port = port;
  impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
  // A stop before the loop runs would be missed and leave the thread listening for ever.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!impl_->http.is_running() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port;
}

// Also called by the destructor. The flag is set under the mutex and the waiters are woken before
// the join; otherwise the join could last as long as a fault delay. The lock is released first
// because running handlers need it to finish.
void FakeGameServer::Stop() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->stopped.notify_all();
  impl_->http.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

// 0 before the first successful Start. Stop does not reset it, so a nonzero port does not show
// that the server is running.
int FakeGameServer::Port() const { return impl_->port; }

// Affects only tokens issued from now on, because the expiry time is written into the token.
void FakeGameServer::SetTokenLifetime(std::chrono::seconds session, std::chrono::seconds refresh) {
  std::lock_guard lock(impl_->mutex);
  impl_->sessionLifetime = session;
  impl_->refreshLifetime = refresh;
}

// The function runs with the mutex held and from server threads, so it must not call back into
// this object. An empty function returns to system time.
void FakeGameServer::SetClock(std::function<int64_t()> now) {
  std::lock_guard lock(impl_->mutex);
  impl_->clock = std::move(now);
}

// Pass a different id each time, since lookups by id stop at the first match.
void FakeGameServer::AddTournament(TournamentSeed seed) {
  std::lock_guard lock(impl_->mutex);
  impl_->tournaments.push_back(std::move(seed));
}

std::string FakeGameServer::AddUser(const std::string& deviceId, std::optional<std::string> displayName,
                                    std::string username) {
  std::lock_guard lock(impl_->mutex);
  return impl_->MakeUser(deviceId, std::move(displayName), std::move(username)).id;
}

// Seeds directly, without the checks for an active window or free places, so a finished or full
// tournament can be given records too. Also makes the user a member. Only the score is set;
// numScore is untouched, and updateTime is set only when the record is new.
void FakeGameServer::AddRecord(const std::string& tournamentId, const std::string& userId, int64_t score) {
  std::lock_guard lock(impl_->mutex);
  impl_->joined[tournamentId].insert(userId);
  impl_->EnsureRecord(tournamentId, userId).score = score;
}

void FakeGameServer::PutStorage(const std::string& collection, const std::string& key, const std::string& userId,
                                std::string valueJson) {
  std::lock_guard lock(impl_->mutex);
  impl_->PutStorageObject(collection, key, userId, std::move(valueJson));
}

// Writes the file at once, so data seeded before this call is in it before the first request
// arrives. An empty path stops further writing.
void FakeGameServer::SetStateFile(std::string path) {
  std::lock_guard lock(impl_->mutex);
  impl_->stateFile = std::move(path);
  impl_->WriteState();
}

// Replaces an earlier fault on the same route, including what was left of its count.
void FakeGameServer::SetFault(const std::string& route, Fault fault) {
  std::lock_guard lock(impl_->mutex);
  impl_->faults[route] = fault;
}

// A request already waiting in a delay works on its own copy of the fault and is not released by
// this.
void FakeGameServer::ClearFaults() {
  std::lock_guard lock(impl_->mutex);
  impl_->faults.clear();
}

// Returns a copy, so the caller can read it without the lock while the server goes on logging.
std::vector<LoggedRequest> FakeGameServer::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->log;
}

std::vector<LoggedRequest> FakeGameServer::Requests(const std::string& route) const {
  std::lock_guard lock(impl_->mutex);
  std::vector<LoggedRequest> out;
  for (const LoggedRequest& r : impl_->log)
    if (r.route == route) out.push_back(r);
  return out;
}

void FakeGameServer::ClearLog() {
  std::lock_guard lock(impl_->mutex);
  impl_->log.clear();
}

std::optional<std::string> FakeGameServer::UserIdForDevice(const std::string& deviceId) const {
  std::lock_guard lock(impl_->mutex);
  const UserEntry* user = impl_->UserByDevice(deviceId);
  return user ? std::optional<std::string>(user->id) : std::nullopt;
}

// Gives nullopt both for an unknown user and for one whose display name was never set.
std::optional<std::string> FakeGameServer::DisplayName(const std::string& userId) const {
  std::lock_guard lock(impl_->mutex);
  const auto it = impl_->users.find(userId);
  return it == impl_->users.end() ? std::nullopt : it->second.displayName;
}

// A result of 0 means the record exists, for example after joinTournament, while nullopt means
// there is none.
std::optional<int64_t> FakeGameServer::RecordScore(const std::string& tournamentId, const std::string& userId) const {
  std::lock_guard lock(impl_->mutex);
  const auto t = impl_->records.find(tournamentId);
  if (t == impl_->records.end()) return std::nullopt;
  const auto r = t->second.find(userId);
  return r == t->second.end() ? std::nullopt : std::optional<int64_t>(r->second.score);
}

bool FakeGameServer::HasJoined(const std::string& tournamentId, const std::string& userId) const {
  std::lock_guard lock(impl_->mutex);
  // Uses find and not operator[], so asking about an unknown tournament does not add an empty
  // entry for it.
  const auto it = impl_->joined.find(tournamentId);
  return it != impl_->joined.end() && it->second.count(userId);
}

// Returns the value whatever its read permission; that is applied only in the HTTP route.
std::optional<std::string> FakeGameServer::Storage(const std::string& collection, const std::string& key,
                                                   const std::string& userId) const {
  std::lock_guard lock(impl_->mutex);
  const auto it = impl_->storage.find({collection, key, userId});
  return it == impl_->storage.end() ? std::nullopt : std::optional<std::string>(it->second.value);
}

}  // namespace fakeserver
