/*
 * Keeps named text values in one JSON object on disk. Save and Load both go back to the file
 * through ReadEntries on every call and hold nothing in memory between calls. Trouble while
 * reading is not passed on: it becomes an empty object, which Load answers with none and Save
 * fills and writes back.
 */
#include "platform/gameserver/CredentialStore.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/core/SafeFile.h"

namespace platform::gameserver {
namespace {

// Two tokens and their keys, with room to spare.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr unsigned kOwnerOnly = 0600;

std::string FilePath() {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / CredentialStore::FileName).string();
}

// The stored entries; a missing or damaged file reads as none, so the next save replaces it.
nlohmann::json ReadEntries(const std::string& path) {
  std::string text, error;
  if (!engine::OutsideFile::Read(path, kMaxFileBytes, text, error)) return nlohmann::json::object();
  auto json = engine::Json::ParseOutside(text, error);
  if (!json || !json->is_object()) {
    engine::Log::Warning("Credential store " + path + " does not decode; it is started again");
    return nlohmann::json::object();
  }
  return *json;
}

}  // namespace

bool CredentialStore::Save(const std::string& key, const std::string& value) {
  const std::string path = FilePath();
  nlohmann::json entries = ReadEntries(path);
  // Added to the full set just read, because the write below replaces the whole file and would
  // otherwise drop the other keys.
  entries[key] = value;
  std::string error;
  if (engine::SafeFile::WriteAtomically(path, entries.dump(), error, kOwnerOnly)) return true;
  engine::Log::Warning("Cannot save the credential " + key + ": " + error);
  return false;
}

std::optional<std::string> CredentialStore::Load(const std::string& key) {
  const nlohmann::json entries = ReadEntries(FilePath());
  const auto it = entries.find(key);
  // A value of another JSON type counts as missing, since get would throw on it.
  if (it == entries.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace platform::gameserver
