#include "platform/device/DeviceId.h"

#include <cctype>
#include <filesystem>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/core/SafeFile.h"

namespace platform::device {
namespace {

// The id and its line end, with room to spare; anything longer is not an id file.
constexpr std::size_t kMaxIdFileBytes = 256;

bool WellFormed(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
  return true;
}

// Only a file that is surely absent goes unmentioned; one that cannot even be looked at is logged.
bool Missing(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found;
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

  const std::filesystem::path file = std::filesystem::path(dir) / DeviceIdFileName;
  std::string id, problem;
  if (engine::OutsideFile::Read(file.string(), kMaxIdFileBytes, id, problem)) {
    id = id.substr(0, id.find('\n'));
    if (!WellFormed(id)) problem = "not an id";
  } else if (Missing(file)) {
    problem.clear();  // the installation's first start
  }
  if (!WellFormed(id)) {
    if (!problem.empty())
      engine::Log::Warning("Device id file " + file.string() + " cannot be used (" + problem + "); making a new id");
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
