/*
 * Holds typed settings in one process-wide map, backed by a JSON file. The accessors reach the map
 * through Loaded(), which runs Load on first use, so no explicit start-up call is needed. Load
 * reads with a size limit, parses, and decodes entry by entry, while Save encodes the whole map
 * and hands the text to SafeFile. A setter changes only memory, so its value is lost unless Save
 * follows.
 */
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SafeFile.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/core/Json.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
using Value = std::variant<int, float, std::string>;
constexpr const char* kFileName = "prefs.json";
// Indexed by Value::index(), so the order must match the variant's alternatives. DecodeEntry
// compares against the same words, and changing one makes existing files unreadable.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

struct State {
  bool loaded = false;
  std::map<std::string, Value> values;
};
State& state() {
  static State s;
  return s;
}

// Keeps a bad file for whoever wants to recover it, under the first free name.
void SetAside(const fs::path& path) {
  std::string error;
  std::string aside = SafeFile::SetAside(path.string(), error);
  if (aside.empty()) {
    Log::Error("Cannot move the bad prefs file " + path.string() + " aside: " + error);
  } else {
    Log::Warning("Moved the bad prefs file to " + aside);
  }
}

// Turns one {"type": ..., "value": ...} object into a Value, or nullopt when a field is missing or
// the value does not fit its declared type.
std::optional<Value> DecodeEntry(const json& entry) {
  if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) return std::nullopt;
  const json& type = entry["type"];
  const json& v = entry["value"];
  if (type == "int" && v.is_number_integer()) {
    auto i = v.get<int64_t>();
    // Checked in 64 bits before narrowing: 3000000000 is dropped instead of wrapping to a negative
    // int.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return Value(static_cast<int>(i));
  }
  // Accepts whole numbers too, so a float edited by hand from 2.0 to 2 still loads.
  if (type == "float" && v.is_number()) return Value(v.get<float>());
  if (type == "string" && v.is_string()) return Value(v.get<std::string>());
  return std::nullopt;
}

void Load(State& s) {
  // Set before anything can fail, so a missing or refused file is handled once and not retried on
  // each access.
  s.loaded = true;
  s.values.clear();
  fs::path path = PlayerPrefs::FilePath();
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link counts as present and is reported
  // below, while a plain missing file just means empty prefs.
  if (!fs::exists(fs::symlink_status(path, ec))) return;

  std::string text, error;
  json doc;
  if (OutsideFile::Read(path.string(), PlayerPrefs::MaxFileBytes, text, error))
    doc = Json::ParseOutside(text, error).value_or(json());
  // Catches text that parses to something else, such as [1, 2], which has no named entries.
  if (error.empty() && !doc.is_object()) error = "not an object of prefs";
  if (!error.empty()) {
    Log::Error("The prefs file " + path.string() + " is refused (" + error + "); starting with empty prefs");
    // Moving the file away keeps its contents from being replaced by the next Save.
    SetAside(path);
    return;
  }
  for (const auto& [key, entry] : doc.items()) {
    if (auto value = DecodeEntry(entry)) {
      s.values.emplace(key, std::move(*value));
    } else {
      // One bad entry does not cost the others, but it is not kept in memory, so the next Save
      // writes the file without it.
      Log::Warning("Ignoring the malformed pref \"" + key + "\" in " + path.string());
    }
  }
}

// Writes the type beside the value because JSON alone does not keep it: 2.5f has index 1 and
// becomes {"type": "float", "value": 2.5}.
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
  // get_if yields null when another type is stored; nothing is converted. After SetInt("x", 3),
  // GetFloat("x", 1.5f) returns 1.5.
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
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
  // Loading first matters even here: a Save before any other call would otherwise replace the
  // existing file with an empty object.
  const State& s = Loaded();
  json doc = json::object();
  for (const auto& [key, value] : s.values) {
    doc[key] = Encode(value);
  }
  // Invalid UTF-8 in a key or string must not abort the save; it is replaced instead.
  std::string data = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

  std::string path = FilePath();
  std::string error;
  if (!SafeFile::WriteAtomically(path, data, error)) {
    Log::Error("Cannot save prefs to " + path + ": " + error);
    return false;
  }
  return true;
}

namespace detail {
void PlayerPrefsForget() {
  // Uses state(), not Loaded(), so forgetting does not itself trigger a read.
  State& s = state();
  s.loaded = false;
  s.values.clear();
}
}  // namespace detail

}  // namespace engine
