/*
 * Turns typed game-server calls into HTTP requests on worker threads and hands the results back as
 * tasks. A public method builds a Request; Call adds a copy of the settings and a finish callback
 * and queues the job. A worker sends it, with retries, parses the body and calls finish, which
 * posts the outcome to the main thread. One mutex guards the queue and the stopping flag. Closing
 * the client joins the workers and fails the jobs still waiting.
 */
#include "platform/gameserver/Client.h"

#include <httplib.h>

#include <cctype>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "platform/gameserver/Answers.h"
#include "platform/gameserver/Base64.h"

namespace platform::gameserver {
namespace {

// Requests may overlap (a board filling while a score is written), but never many at once.
constexpr int kWorkerThreads = 2;
// Server answers of ours stay far below this; a larger one is refused unread.
constexpr std::size_t kMaxAnswerBytes = 4 << 20;

// Basic sends the server key and Bearer a session's token. The calls that obtain or renew a
// session use Basic, as they cannot count on a valid token.
enum class Auth { Basic, Bearer };

// Query pairs are held raw and escaped in Target. The path is sent as it stands, so an id placed
// in it must go through PercentEncode first.
struct Request {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> query;
  // Empty means that neither a body nor a Content-Type header is set.
  std::optional<std::string> body;
  Auth auth = Auth::Bearer;
  std::string token;
};

// Works on single bytes, so a multi-byte UTF-8 character becomes several escapes. "a/b c" gives
// "a%2Fb%20c": '/' is 0x2F, split into 2 and F. The unsigned type keeps bytes from 0x80 up valid
// for isalnum and for the table index.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

// Pairs keep their order and names may repeat: the ids a and b give "?ids=a&ids=b".
std::string Target(const Request& request) {
  std::string target = request.path;
  for (std::size_t i = 0; i < request.query.size(); ++i) {
    target += i ? '&' : '?';
    target += PercentEncode(request.query[i].first) + "=" + PercentEncode(request.query[i].second);
  }
  return target;
}

// The server's error body, when it sent one: {"code": n, "message": "..."}.
ServerError ServerAnswerError(int status, const std::string& body) {
  // This fallback, such as "HTTP 502" with code 0, stands when the body is not a JSON object, for
  // instance an HTML page. Members of the wrong type are passed over too, so a malformed error
  // body still reports its status.
  std::string error, message = "HTTP " + std::to_string(status);
  int code = 0;
  if (auto json = engine::Json::ParseOutside(body, error); json && json->is_object()) {
    if (auto it = json->find("code"); it != json->end() && it->is_number_integer()) code = it->get<int>();
    if (auto it = json->find("message"); it != json->end() && it->is_string()) message = it->get<std::string>();
  }
  return ServerError(ErrorKind::Server, message, status, code);
}

// A timeout has its own kind and is not retried, nor is a 4xx status or a bad answer.
bool Retryable(const ServerError& error) {
  return error.Kind() == ErrorKind::Network || (error.Kind() == ErrorKind::Server && error.Status() >= 500);
}

nlohmann::json ParseBody(const std::string& body) {
  std::string error;
  // An empty body counts as {}, so a bare 2xx is enough for calls that ignore the answer, and the
  // parsers still get an object.
  auto json = engine::Json::ParseOutside(body.empty() ? std::string_view("{}") : std::string_view(body), error);
  if (!json) throw ServerError(ErrorKind::BadAnswer, error);
  return *json;
}

}  // namespace

struct Client::Worker {
  // Once accepted, a job must have finish called exactly once; without that call its task would
  // never complete.
  struct Job {
    Request request;
    // A copy, so a worker never reads the Client's settings while SetTimeout or SetRetryPolicy
    // changes them.
    ClientSettings settings;
    // Runs on a worker thread with the answer's parsed body or the failure; posts the completion.
    std::function<void(const nlohmann::json*, std::exception_ptr)> finish;
  };

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  bool stopping = false;
  std::vector<std::thread> threads;

  // The threads capture this, so Stop must have joined them before the Worker is destroyed.
  void Start() {
    for (int i = 0; i < kWorkerThreads; ++i) threads.emplace_back([this] { Run(); });
  }

  void Stop() {
    std::deque<Job> left;
    {
      std::lock_guard lock(mutex);
      stopping = true;
      // Taking the waiting jobs out under the lock leaves each one either with a worker or in
      // left, not both.
      left.swap(jobs);
    }
    wake.notify_all();
    // Joined without the lock, because a worker needs the mutex to see stopping. A request already
    // being sent is not cut off, so closing can block until it ends or times out.
    for (auto& t : threads) t.join();
    for (Job& job : left)
      job.finish(nullptr, std::make_exception_ptr(ServerError(ErrorKind::Network, "the client was closed")));
  }

  void Enqueue(Job job) {
    {
      std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
    }
    wake.notify_one();
  }

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        // The predicate is tested before sleeping, so a job queued while both workers were busy is
        // not missed, and a wake-up without work goes back to waiting.
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      // Runs without the lock, so the other worker and Enqueue are not held up by a slow request.
      Execute(job);
    }
  }

  // False when the client is closing, so a retry is not waited for.
  bool Pause(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    // wait_for returns the predicate's value: a full delay gives false and thus true here, while a
    // stop, even one set before the wait began, gives false at once.
    return !wake.wait_for(lock, delay, [this] { return stopping; });
  }

  // Ends in one finish call whatever happens. With 3 attempts and a base delay of 200 ms it waits
  // 200 ms after the first failure and 400 ms after the second, then reports the third. The same
  // request goes out again unchanged, writes included.
  void Execute(Job& job) {
    const ClientSettings& s = job.settings;
    // A limit of 0 or less still allows one attempt.
    const int attempts = std::max(1, s.retry.maxAttempts);
    std::chrono::milliseconds delay = s.retry.baseDelay;
    for (int attempt = 1;; ++attempt) {
      try {
        const std::string body = Send(job.request, s);
        const nlohmann::json json = ParseBody(body);
        job.finish(&json, nullptr);
        return;
      } catch (const ServerError& error) {
        // Pause blocks, so it comes last and runs only when a retry is really due. If the client
        // closes during it, the failure just caught is the one reported.
        if (attempt >= attempts || !Retryable(error) || !Pause(delay)) {
          job.finish(nullptr, std::current_exception());
          return;
        }
        delay *= 2;
      } catch (...) {
        // Other exceptions must end in finish as well; one that left the thread function would
        // terminate the program.
        job.finish(nullptr, std::current_exception());
        return;
      }
    }
  }

  // One attempt: the answer's body for a 2xx status; throws ServerError otherwise.
  static std::string Send(const Request& request, const ClientSettings& s) {
    // A new connection per attempt, so the workers share no HTTP state and a retry does not reuse
    // a broken connection.
    httplib::Client http(s.scheme + "://" + s.host + ":" + std::to_string(s.port));
    http.set_connection_timeout(s.timeout);
    http.set_read_timeout(s.timeout);
    http.set_write_timeout(s.timeout);
    http.set_keep_alive(false);
    httplib::Headers headers{{"Accept", "application/json"}};
    // Basic credentials are "user:password"; the key is the user and the password is empty, hence
    // the trailing colon.
    if (request.auth == Auth::Basic) headers.emplace("Authorization", "Basic " + base64::Encode(s.serverKey + ":"));
    else headers.emplace("Authorization", "Bearer " + request.token);

    const std::string target = Target(request);
    std::string answer;
    bool tooLarge = false;
    httplib::Request req;
    req.method = request.method;
    req.path = target;
    req.headers = headers;
    if (request.body) {
      req.body = *request.body;
      req.set_header("Content-Type", "application/json");
    }
    // The limit is applied as chunks arrive, so it holds whatever length the server declares.
    // Returning false cancels the transfer.
    req.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
      if (answer.size() + length > kMaxAnswerBytes) {
        tooLarge = true;
        return false;
      }
      answer.append(data, length);
      return true;
    };
    const auto started = std::chrono::steady_clock::now();
    httplib::Result result = http.send(req);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    // Must come before the result check: the cancelled transfer is an error there too and would be
    // taken for a network failure and retried.
    if (tooLarge) throw ServerError(ErrorKind::BadAnswer, "the answer is too large");
    if (!result) {
      const httplib::Error e = result.error();
      // A read or write that ran out of time is reported as a plain Read or Write error, so the
      // elapsed time decides. With a 10 s timeout, a Read error after 9 s or more is a timeout,
      // and one after 1 s is a lost connection.
      const bool timedOut =
          e == httplib::Error::ConnectionTimeout ||
          ((e == httplib::Error::Read || e == httplib::Error::Write) && elapsed >= s.timeout * 9 / 10);
      engine::Log::Warning("Game server: " + request.method + " " + request.path + " failed (" + httplib::to_string(e) +
                           ")");
      throw ServerError(timedOut ? ErrorKind::Timeout : ErrorKind::Network, httplib::to_string(e));
    }
    engine::Log::Info("Game server: " + request.method + " " + request.path + " " + std::to_string(result->status));
    // A redirect status falls outside the range and is an error like the rest.
    if (result->status < 200 || result->status > 299) throw ServerAnswerError(result->status, answer);
    return answer;
  }
};

namespace {

// Sends request through worker, parsing the answer with parse on the worker thread; the task completes
// on the main thread.
template <class T>
engine::Task<T> Call(const std::shared_ptr<Client::Worker>& worker, const ClientSettings& settings, Request request,
                     std::function<T(const nlohmann::json&)> parse) {
  // Without a server the caller still gets a task, already failed, so it needs no separate path
  // for offline play.
  if (settings.IsOffline() || !worker)
    return engine::Task<T>::FromException(
        std::make_exception_ptr(ServerError(ErrorKind::Offline, "no game server is configured")));
  engine::TaskCompletionSource<T> source;
  Client::Worker::Job job;
  job.request = std::move(request);
  job.settings = settings;
  // The request has already moved into the job, so where must read it from there and not from the
  // parameter.
  job.finish = [source, parse = std::move(parse), where = job.request.method + " " + job.request.path](
                   const nlohmann::json* json, std::exception_ptr error) {
    // Filled only when parse returns; a throw sets error instead, so the posted step finds exactly
    // one of the two.
    std::optional<T> value;
    if (json) {
      try {
        value.emplace(parse(*json));
      } catch (const ServerError& e) {
        engine::Log::Warning("Game server: bad answer to " + where + ": " + e.Message());
        error = std::current_exception();
      } catch (const std::exception& e) {
        engine::Log::Warning("Game server: bad answer to " + where + ": " + e.what());
        // Converted so that callers see a ServerError for an unreadable answer, whatever the
        // parser threw.
        error = std::make_exception_ptr(ServerError(ErrorKind::BadAnswer, e.what()));
      }
    }
    engine::MainThread::Post([source, value = std::move(value), error]() mutable {
      if (error) source.SetException(error);
      else source.SetResult(std::move(*value));
    });
  };
  worker->Enqueue(std::move(job));
  return source.task();
}

// Calls whose answer is not read complete with no value.
struct Nothing {};

// std::optional cannot hold void, so calls without a result run through Call as Nothing and become
// Task<void> here.
engine::Task<void> Discard(engine::Task<Nothing> task) { co_await task; }

std::string Json(const nlohmann::json& json) { return json.dump(); }

}  // namespace

Client::Client(ClientSettings settings) : settings_(std::move(settings)) {
  // Offline settings start no threads and leave worker_ null, which Call and the destructor both
  // check.
  if (settings_.IsOffline()) return;
  worker_ = std::make_shared<Worker>();
  worker_->Start();
}

Client::~Client() {
  if (worker_) worker_->Stop();
}

// Applies to calls made from now on; jobs already queued keep the copy taken when they were made.
// The same goes for the retry policy.
void Client::SetTimeout(std::chrono::milliseconds timeout) { settings_.timeout = timeout; }

void Client::SetRetryPolicy(RetryPolicy policy) { settings_.retry = policy; }

engine::Task<Session> Client::AuthenticateDevice(std::string deviceId, std::optional<std::string> username,
                                                 bool create) {
  Request r{"POST",
            "/v2/account/authenticate/device",
            {{"create", create ? "true" : "false"}},
            Json({{"id", std::move(deviceId)}}),
            Auth::Basic,
            {}};
  // An absent name is left out of the query, not sent as empty text.
  if (username) r.query.emplace_back("username", *username);
  return Call<Session>(worker_, settings_, std::move(r), answers::ParseSession);
}

engine::Task<Session> Client::SessionRefresh(const Session& session) {
  // The refresh token travels in the body under the name "token", and the session's auth token is
  // not used, so it may have expired.
  Request r{"POST", "/v2/account/session/refresh", {}, Json({{"token", session.RefreshToken()}}), Auth::Basic, {}};
  return Call<Session>(worker_, settings_, std::move(r), answers::ParseSession);
}

engine::Task<Account> Client::GetAccount(const Session& session) {
  return Call<Account>(worker_, settings_, {"GET", "/v2/account", {}, {}, Auth::Bearer, session.AuthToken()},
                       answers::ParseAccount);
}

engine::Task<void> Client::UpdateAccount(const Session& session, AccountUpdate update) {
  // Starts as an object, so an update with no fields sends {} and not null. A field holding "" is
  // still sent, unlike one that holds nothing.
  nlohmann::json body = nlohmann::json::object();
  const std::pair<const char*, const std::optional<std::string>*> fields[] = {
      {"username", &update.username}, {"display_name", &update.displayName}, {"avatar_url", &update.avatarUrl},
      {"lang_tag", &update.langTag},  {"location", &update.location},        {"timezone", &update.timezone}};
  for (const auto& [name, value] : fields)
    if (*value) body[name] = **value;
  return Discard(Call<Nothing>(worker_, settings_,
                               {"PUT", "/v2/account", {}, Json(body), Auth::Bearer, session.AuthToken()},
                               [](const nlohmann::json&) { return Nothing{}; }));
}

engine::Task<Users> Client::GetUsers(const Session& session, std::vector<std::string> ids) {
  // No ids means nothing to ask, so the answer is ready without a request. Offline, the call goes
  // on to Call and fails there like the others.
  if (ids.empty() && !settings_.IsOffline()) return engine::Task<Users>::FromResult(Users{});
  Request r{"GET", "/v2/user", {}, {}, Auth::Bearer, session.AuthToken()};
  for (std::string& id : ids) r.query.emplace_back("ids", std::move(id));
  return Call<Users>(worker_, settings_, std::move(r), answers::ParseUsers);
}

engine::Task<TournamentList> Client::ListTournaments(const Session& session, int categoryStart, int categoryEnd,
                                                     std::optional<int64_t> startTime, std::optional<int64_t> endTime,
                                                     int limit, std::optional<std::string> cursor) {
  Request r{"GET", "/v2/tournament", {}, {}, Auth::Bearer, session.AuthToken()};
  r.query = {{"category_start", std::to_string(categoryStart)}, {"category_end", std::to_string(categoryEnd)}};
  if (startTime) r.query.emplace_back("start_time", std::to_string(*startTime));
  if (endTime) r.query.emplace_back("end_time", std::to_string(*endTime));
  r.query.emplace_back("limit", std::to_string(limit));
  if (cursor) r.query.emplace_back("cursor", *cursor);
  return Call<TournamentList>(worker_, settings_, std::move(r), answers::ParseTournamentList);
}

engine::Task<void> Client::JoinTournament(const Session& session, std::string tournamentId) {
  // Escaping keeps a '/' in the id from starting another path segment: "a/b" becomes "a%2Fb".
  Request r{
      "POST", "/v2/tournament/" + PercentEncode(tournamentId) + "/join", {}, {}, Auth::Bearer, session.AuthToken()};
  return Discard(Call<Nothing>(worker_, settings_, std::move(r), [](const nlohmann::json&) { return Nothing{}; }));
}

engine::Task<Record> Client::WriteTournamentRecord(const Session& session, std::string tournamentId, int64_t score,
                                                   int64_t subscore, std::optional<std::string> metadata, Operator op) {
  // Sent as text because JSON readers that use doubles are exact only up to 2^53. ToInt64 accepts
  // the same form in answers.
  nlohmann::json body{{"score", std::to_string(score)}, {"subscore", std::to_string(subscore)}};
  if (metadata) body["metadata"] = *metadata;
  // NoOverride is expressed by leaving the member out. The others go as their enum numbers, so
  // renumbering Operator would change what the server receives.
  if (op != Operator::NoOverride) body["operator"] = static_cast<int>(op);
  Request r{"PUT", "/v2/tournament/" + PercentEncode(tournamentId), {}, Json(body), Auth::Bearer, session.AuthToken()};
  return Call<Record>(worker_, settings_, std::move(r), answers::ParseRecord);
}

engine::Task<RecordList> Client::ListTournamentRecords(const Session& session, std::string tournamentId,
                                                       std::vector<std::string> ownerIds, std::optional<int64_t> expiry,
                                                       int limit, std::optional<std::string> cursor) {
  Request r{"GET", "/v2/tournament/" + PercentEncode(tournamentId), {}, {}, Auth::Bearer, session.AuthToken()};
  // An empty list adds no owner_ids parameter at all.
  for (std::string& id : ownerIds) r.query.emplace_back("owner_ids", std::move(id));
  r.query.emplace_back("limit", std::to_string(limit));
  if (expiry) r.query.emplace_back("expiry", std::to_string(*expiry));
  if (cursor) r.query.emplace_back("cursor", *cursor);
  return Call<RecordList>(worker_, settings_, std::move(r), answers::ParseRecordList);
}

engine::Task<RecordList> Client::ListTournamentRecordsAroundOwner(const Session& session, std::string tournamentId,
                                                                  std::string ownerId, std::optional<int64_t> expiry,
                                                                  int limit) {
  Request r{"GET",        "/v2/tournament/" + PercentEncode(tournamentId) + "/owner/" + PercentEncode(ownerId),
            {},           {},
            Auth::Bearer, session.AuthToken()};
  r.query.emplace_back("limit", std::to_string(limit));
  if (expiry) r.query.emplace_back("expiry", std::to_string(*expiry));
  return Call<RecordList>(worker_, settings_, std::move(r), answers::ParseRecordList);
}

engine::Task<StorageObjects> Client::ReadStorageObjects(const Session& session, std::vector<StorageObjectId> ids) {
  nlohmann::json objectIds = nlohmann::json::array();
  for (const StorageObjectId& id : ids) {
    nlohmann::json o{{"collection", id.collection}, {"key", id.key}, {"user_id", id.userId}};
    // An empty version is left out, not sent as "". An empty id list, unlike in GetUsers, still
    // makes a request.
    if (!id.version.empty()) o["version"] = id.version;
    objectIds.push_back(std::move(o));
  }
  Request r{"POST", "/v2/storage", {}, Json({{"object_ids", objectIds}}), Auth::Bearer, session.AuthToken()};
  return Call<StorageObjects>(worker_, settings_, std::move(r), answers::ParseStorageObjects);
}

engine::Task<RpcResult> Client::Rpc(const Session& session, std::string id, std::string payload) {
  // The payload is wrapped as one JSON string, so {"a":1} goes out as "{\"a\":1}" and need not be
  // JSON itself.
  Request r{"POST",       "/v2/rpc/" + PercentEncode(id),
            {},           Json(nlohmann::json(std::move(payload))),
            Auth::Bearer, session.AuthToken()};
  return Call<RpcResult>(worker_, settings_, std::move(r), answers::ParseRpcResult);
}

}  // namespace platform::gameserver
