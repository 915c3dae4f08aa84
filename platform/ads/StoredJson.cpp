#include "platform/ads/StoredJson.h"

#include <filesystem>
#include <system_error>

#include "engine/core/OutsideFile.h"

namespace platform::ads {

std::optional<nlohmann::json> ReadStoredJson(const std::string& path, std::string& error) {
  error.clear();
  std::error_code ec;
  // A missing file is the usual first run, not a fault; a dangling link is refused below.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  std::string text;
  if (!engine::OutsideFile::Read(path, MaxStoredFileBytes, text, error)) return std::nullopt;
  return engine::Json::ParseOutside(text, error);
}

}  // namespace platform::ads
