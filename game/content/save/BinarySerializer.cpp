#include "game/content/save/BinarySerializer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "platform/nrbf/Codec.h"

namespace Main::CoreModule::detail {

namespace fs = std::filesystem;

namespace {

// Far beyond any record; a larger file is damage, and reading it whole would only cost memory.
constexpr std::uintmax_t kMaxRecordBytes = 1 << 20;

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, const std::vector<uint8_t>& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename only survives a power cut once the directory entry is on disk too.
void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void SetAside(const std::string& path, const std::string& reason) {
  std::error_code ec;
  std::string aside = path + ".corrupt";
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = path + ".corrupt." + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    engine::Log::Error("Save record " + path + " is unreadable (" + reason + ") and cannot be moved aside (" +
                       ec.message() + "); reading the defaults");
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
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    engine::Log::Error("Cannot write save record " + path + ": cannot create " + tmp + ": " + ErrnoText());
    return false;
  }
  bool ok = WriteAll(fd, encoded.bytes) && ::fsync(fd) == 0;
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
    engine::Log::Error("Cannot write save record " + path + ": " + error);
    ::unlink(tmp.c_str());
    return false;
  }
  SyncDirectory(fs::path(path).parent_path());
  return true;
}

}  // namespace Main::CoreModule::detail
