#include "engine/core/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <variant>

// GCC 12 reports the JSON library's parent links (JSON_DIAGNOSTICS) as out-of-bounds access.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#include <nlohmann/json.hpp>
#pragma GCC diagnostic pop

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
using Value = std::variant<int, float, std::string>;
constexpr const char* kFileName = "prefs.json";
constexpr const char* kTypeNames[] = {"int", "float", "string"};

struct State {
  bool loaded = false;
  std::map<std::string, Value> values;
};
State& state() {
  static State s;
  return s;
}

std::string ErrnoText() { return std::strerror(errno); }

// Keeps a bad file for whoever wants to recover it, under the first free name.
void SetAside(const fs::path& path) {
  std::error_code ec;
  fs::path aside;
  for (int n = 1;; ++n) {
    aside = path;
    aside += n == 1 ? ".corrupt" : ".corrupt." + std::to_string(n);
    if (!fs::exists(fs::symlink_status(aside, ec))) break;
  }
  fs::rename(path, aside, ec);
  if (ec) {
    Log::Error("Cannot move the bad prefs file " + path.string() + " aside: " + ec.message());
  } else {
    Log::Warning("Moved the bad prefs file to " + aside.string());
  }
}

std::optional<Value> DecodeEntry(const json& entry) {
  if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) return std::nullopt;
  const json& type = entry["type"];
  const json& v = entry["value"];
  if (type == "int" && v.is_number_integer()) {
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return Value(static_cast<int>(i));
  }
  if (type == "float" && v.is_number()) return Value(v.get<float>());
  if (type == "string" && v.is_string()) return Value(v.get<std::string>());
  return std::nullopt;
}

void Load(State& s) {
  s.loaded = true;
  s.values.clear();
  fs::path path = PlayerPrefs::FilePath();
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return;

  std::string text;
  bool readable = false;
  if (fs::is_regular_file(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    readable = in.good() || in.eof();
    text = buf.str();
  }
  json doc = readable ? json::parse(text, nullptr, false) : json();
  if (!readable || !doc.is_object()) {
    Log::Error("The prefs file " + path.string() + (readable ? " is corrupt" : " cannot be read") +
               "; starting with empty prefs");
    SetAside(path);
    return;
  }
  for (const auto& [key, entry] : doc.items()) {
    if (auto value = DecodeEntry(entry)) {
      s.values.emplace(key, std::move(*value));
    } else {
      Log::Warning("Ignoring the malformed pref \"" + key + "\" in " + path.string());
    }
  }
}

json Encode(const Value& value) {
  json entry = json::object();
  entry["type"] = kTypeNames[value.index()];
  std::visit([&](const auto& x) { entry["value"] = x; }, value);
  return entry;
}

State& Loaded() {
  State& s = state();
  if (!s.loaded) Load(s);
  return s;
}

template <class T>
T Get(const std::string& key, T defaultValue) {
  State& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename is only durable once the directory entry itself reaches the disk.
void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0) Log::Warning("Cannot sync the data directory " + dir.string() + ": " + ErrnoText());
  ::close(fd);
}
}  // namespace

std::string PlayerPrefs::FilePath() { return (fs::path(Application::persistentDataPath()) / kFileName).string(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Loaded().values[key] = value; }

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("Refusing to store a non-finite value for the pref \"" + key + "\"");
    return;
  }
  Loaded().values[key] = value;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Loaded().values[key] = value; }

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().values.contains(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Loaded().values.erase(key); }
void PlayerPrefs::DeleteAll() { Loaded().values.clear(); }

bool PlayerPrefs::Save() {
  const State& s = Loaded();
  json doc = json::object();
  for (const auto& [key, value] : s.values) {
    doc[key] = Encode(value);
  }
  // Invalid UTF-8 in a key or string must not abort the save; it is replaced instead.
  std::string data = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

  fs::path path = FilePath();
  fs::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot save prefs: cannot create " + tmp.string() + ": " + ErrnoText());
    return false;
  }
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  std::string error = ok ? std::string() : ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText();
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = ErrnoText();
  }
  if (!ok) {
    Log::Error("Cannot save prefs to " + path.string() + ": " + error);
    ::unlink(tmp.c_str());
    return false;
  }
  SyncDirectory(path.parent_path());
  return true;
}

namespace detail {
void PlayerPrefsForget() {
  State& s = state();
  s.loaded = false;
  s.values.clear();
}
}  // namespace detail

}  // namespace engine
