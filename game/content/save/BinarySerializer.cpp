#include "game/content/save/BinarySerializer.h"

#include <filesystem>
#include <set>
#include <span>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/core/SafeFile.h"
#include "platform/nrbf/Codec.h"

namespace Main::CoreModule::detail {

namespace fs = std::filesystem;

namespace {

// Far beyond any record; a larger file is damage, and reading it whole would only cost memory.
constexpr std::uintmax_t kMaxRecordBytes = 1 << 20;

// Record files this run could not read. Main thread only, as the records are.
std::set<std::string>& HeldBack() {
  static std::set<std::string> paths;
  return paths;
}

constexpr const char* kLeftAlone = "; this run plays on its defaults and leaves the file as it is";

}  // namespace

void HoldBack(const std::string& path, const std::string& reason) {
  if (!HeldBack().insert(path).second) return;
  engine::Log::Error("Save record " + path + " cannot be read (" + reason + ")" + kLeftAlone);
}

void SetAside(const std::string& path, const std::string& reason) {
  std::string error;
  std::string aside = engine::SafeFile::SetAside(path, error);
  if (aside.empty()) {
    // Damaged bytes that cannot be moved are still kept: a write would rename over them.
    HeldBack().insert(path);
    engine::Log::Error("Save record " + path + " is damaged (" + reason + ") and cannot be moved aside (" + error +
                       ")" + kLeftAlone);
  } else {
    engine::Log::Error("Save record " + path + " is damaged (" + reason + "); moved it to " + aside +
                       " and reading the defaults");
  }
}

std::optional<platform::nrbf::Graph> ReadRecordGraph(const std::string& path, std::string_view className) {
  if (HeldBack().contains(path)) return std::nullopt;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (fs::is_regular_file(status)) {
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > kMaxRecordBytes) {
      SetAside(path, "larger than any record");
      return std::nullopt;
    }
  }
  // Whatever stops the read (permissions, an I/O error, a folder or a pipe in the file's place) may
  // pass, and the file may then hold the player's progress.
  std::string text, error;
  if (!engine::OutsideFile::Read(path, kMaxRecordBytes, text, error)) {
    HoldBack(path, error);
    return std::nullopt;
  }
  platform::nrbf::DecodeResult decoded =
      platform::nrbf::Decode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  if (!decoded.ok()) {
    SetAside(path, decoded.error);
    return std::nullopt;
  }
  const platform::nrbf::ClassObject* root = decoded.graph.RootClass();
  if (!root || root->info->name != className) {
    SetAside(path, "holds " + (root ? root->info->name : std::string("no class")) + ", not " + std::string(className));
    return std::nullopt;
  }
  return std::move(decoded.graph);
}

bool WriteRecordGraph(const std::string& path, const platform::nrbf::Graph& graph) {
  if (HeldBack().contains(path)) return false;
  const platform::nrbf::EncodeResult encoded = platform::nrbf::Encode(graph);
  if (!encoded.ok()) {
    engine::Log::Error("Cannot encode save record " + path + ": " + encoded.error);
    return false;
  }
  std::string error;
  std::string_view data(reinterpret_cast<const char*>(encoded.bytes.data()), encoded.bytes.size());
  if (!engine::SafeFile::WriteAtomically(path, data, error)) {
    engine::Log::Error("Cannot write save record " + path + ": " + error);
    return false;
  }
  return true;
}

}  // namespace Main::CoreModule::detail
