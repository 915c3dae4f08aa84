/*
 * Keeps the player's consent answer in a JSON file between runs. Store writes the whole record and
 * Load reads it back, turning anything unreadable into a record with all three flags false.
 */
#include "platform/ads/ConsentStore.h"

#include "engine/core/Json.h"

#include <filesystem>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "platform/ads/StoredJson.h"

namespace platform::ads {

std::string ConsentStore::FilePath() {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / "consent.json").string();
}

ConsentRecord ConsentStore::Load() {
  ConsentRecord record;
  std::string error;
  std::optional<nlohmann::json> json = ReadStoredJson(FilePath(), error);
  try {
    if (json) {
      // An absent key reads as false, but a value of the wrong type throws. With completed true
      // and analytics "yes", completed is already set when the exception comes.
      record.completed = json->value("completed", false);
      record.analytics = json->value("analytics", false);
      record.ads = json->value("ads", false);
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (error.empty()) return record;
  engine::Log::Error(FilePath() + ": " + error + "; consent will be asked again");
  // Returns a fresh record, so a half-filled one is never taken for an answer.
  return {};
}

void ConsentStore::Store(const ConsentRecord& record) {
  nlohmann::json json{{"completed", record.completed}, {"analytics", record.analytics}, {"ads", record.ads}};
  std::string error;
  if (!engine::SafeFile::WriteAtomically(FilePath(), json.dump(), error))
    engine::Log::Error("Could not store consent: " + error);
}

}  // namespace platform::ads
