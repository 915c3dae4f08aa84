#include "platform/device/DeviceId.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

namespace platform::device {
namespace {

bool WellFormed(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string NewId() {
  std::random_device device;
  std::ostringstream out;
  out << std::hex;
  for (int i = 0; i < 8; ++i) {
    uint32_t word = device();
    for (int nibble = 0; nibble < 4; ++nibble) {
      out << ((word >> (nibble * 4)) & 0xF);
    }
  }
  return out.str();
}

}  // namespace

const std::string& DeviceUniqueIdentifier() {
  // Cached per data directory: tests switch directories and each must get its own installation.
  static std::string cachedDir;
  static std::string cachedId;
  const std::string& dir = engine::Application::persistentDataPath();
  if (!cachedId.empty() && cachedDir == dir) return cachedId;

  std::filesystem::path file = std::filesystem::path(dir) / DeviceIdFileName;
  std::string id;
  if (std::ifstream in(file); in) std::getline(in, id);
  if (!WellFormed(id)) {
    if (std::filesystem::exists(file))
      engine::Log::Warning("Device id file is damaged; making a new id: " + file.string());
    id = NewId();
    std::string error;
    if (!engine::SafeFile::WriteAtomically(file.string(), id + "\n", error))
      engine::Log::Error("Could not store the device id: " + error);
  }
  cachedDir = dir;
  cachedId = id;
  return cachedId;
}

}  // namespace platform::device
