#include "game/content/save/BinarySerializer.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "platform/nrbf/Codec.h"

namespace Main::CoreModule::detail {

namespace fs = std::filesystem;

namespace {

// Far beyond any record; a larger file is damage, and reading it whole would only cost memory.
constexpr std::uintmax_t kMaxRecordBytes = 1 << 20;

}  // namespace

void SetAside(const std::string& path, const std::string& reason) {
  std::string error;
  std::string aside = engine::SafeFile::SetAside(path, error);
  if (aside.empty()) {
    engine::Log::Error("Save record " + path + " is unreadable (" + reason + ") and cannot be moved aside (" + error +
                       "); reading the defaults");
  } else {
    engine::Log::Error("Save record " + path + " is unreadable (" + reason + "); moved it to " + aside +
                       " and reading the defaults");
  }
}

std::optional<platform::nrbf::Graph> ReadRecordGraph(const std::string& path, std::string_view className) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return std::nullopt;
  if (!fs::is_regular_file(status)) {
    SetAside(path, "not a regular file");
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxRecordBytes) {
    SetAside(path, ec ? ec.message() : "larger than any record");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  {
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
      SetAside(path, "cannot be read");
      return std::nullopt;
    }
  }
  platform::nrbf::DecodeResult decoded = platform::nrbf::Decode(bytes);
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
