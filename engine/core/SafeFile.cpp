/*
 * Replaces files by writing a temporary neighbour and renaming it over the target, and moves
 * damaged files out of the way. WriteAtomically depends on its order: write, fsync, close, rename,
 * then sync the directory. Syncing the data before the rename keeps the final name from pointing
 * at contents that are not on disk yet.
 */
#include "engine/core/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::SafeFile {

namespace fs = std::filesystem;

namespace {
std::string ErrnoText() { return std::strerror(errno); }

// Continues after partial writes and interrupted calls. On false, errno still describes the failed
// write, and the caller must read it before making another system call.
bool WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename only survives a power cut once the directory entry is on disk too.
void SyncDirectory(const fs::path& dir) {
  // A bare file name has an empty parent path, which means the current directory. Failures here
  // are ignored, since the rename has already happened.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

bool WriteAtomically(const std::string& path, std::string_view data, std::string& error, unsigned mode) {
  const std::string tmp = path + ".tmp";
  // A fresh file, so a pipe left in its place cannot block the write nor a link carry it elsewhere.
  ::unlink(tmp.c_str());
  // O_EXCL makes the open fail if something still stands at this name, such as a folder that
  // unlink could not remove.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) {
    error = "cannot create " + tmp + ": " + ErrnoText();
    return false;
  }
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  // Captured before close, which may overwrite errno.
  error = ok ? std::string() : ErrnoText();
  // close can report a late write error; it counts only if nothing failed earlier, so the first
  // reason is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText();
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = ErrnoText();
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  SyncDirectory(fs::path(path).parent_path());
  return true;
}

void RemoveLeftoverTemporary(const std::string& path) {
  const std::string tmp = path + ".tmp";
  std::error_code ec;
  // Does not follow links, so a link at this name is judged and removed itself, not its target.
  const fs::file_status status = fs::symlink_status(tmp, ec);
  if (!fs::exists(status) || fs::is_directory(status)) return;
  if (::unlink(tmp.c_str()) == 0) {
    Log::Info("Removed " + tmp + ", left by a write that was cut short");
  } else {
    Log::Warning("Cannot remove " + tmp + ", left by a write that was cut short: " + ErrnoText());
  }
}

std::string SetAside(const std::string& path, std::string& error) {
  std::error_code ec;
  std::string aside = path + ".corrupt";
  // Dangling links count as taken too, because rename would silently replace them.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = path + ".corrupt." + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  return aside;
}

}  // namespace engine::SafeFile
