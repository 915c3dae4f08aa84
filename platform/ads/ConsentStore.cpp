#include "platform/ads/ConsentStore.h"

#include "engine/core/Json.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

namespace platform::ads {

std::string ConsentStore::FilePath() {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / "consent.json").string();
}

ConsentRecord ConsentStore::Load() {
  ConsentRecord record;
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) return record;
  try {
    nlohmann::json json = nlohmann::json::parse(in);
    record.completed = json.value("completed", false);
    record.analytics = json.value("analytics", false);
    record.ads = json.value("ads", false);
  } catch (const std::exception& e) {
    engine::Log::Error(FilePath() + ": " + e.what() + "; consent will be asked again");
    record = {};
  }
  return record;
}

void ConsentStore::Store(const ConsentRecord& record) {
  nlohmann::json json{{"completed", record.completed}, {"analytics", record.analytics}, {"ads", record.ads}};
  std::string error;
  if (!engine::SafeFile::WriteAtomically(FilePath(), json.dump(), error))
    engine::Log::Error("Could not store consent: " + error);
}

}  // namespace platform::ads
