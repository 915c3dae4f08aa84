#pragma once
// Files and folders the program may not read, for tests of what it does then. Root (or a process
// that may override file permissions) reads them all the same, so such tests ask first whether
// permissions bite here and skip when they do not.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

/// Why a test that needs unreadable files is skipped where PermissionsBite() is false.
inline constexpr const char* kPermissionsDoNotBite =
    "running as root (or allowed to override permissions): files without permissions are read all the same";

/// Whether a file with no permissions really cannot be opened by this process.
inline bool PermissionsBite() {
  static const bool bite = [] {
    std::string probe = (std::filesystem::temp_directory_path() / "glacette-perm-XXXXXX").string();
    const int made = ::mkstemp(probe.data());
    if (made < 0) return false;
    ::close(made);
    ::chmod(probe.c_str(), 0);
    const int fd = ::open(probe.c_str(), O_RDONLY);
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    return fd < 0;
  }();
  return bite;
}

/// Gives path the permissions (none unless told) for its lifetime and then the old ones back, so the
/// test's folder can still be removed afterwards.
class ScopedPermissions {
 public:
  explicit ScopedPermissions(std::filesystem::path path, std::filesystem::perms perms = std::filesystem::perms::none)
      : path_(std::move(path)), old_(std::filesystem::status(path_).permissions()) {
    std::filesystem::permissions(path_, perms);
  }
  ~ScopedPermissions() { Restore(); }
  ScopedPermissions(const ScopedPermissions&) = delete;
  ScopedPermissions& operator=(const ScopedPermissions&) = delete;

  /// Gives the permissions back early (to read the file the test made unreadable).
  void Restore() {
    std::error_code ec;
    std::filesystem::permissions(path_, old_, ec);
  }

 private:
  std::filesystem::path path_;
  std::filesystem::perms old_;
};

}  // namespace testsupport
