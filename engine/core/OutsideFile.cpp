/*
 * Reads and appends files through raw POSIX descriptors, vetting each before use. Read and Append
 * open the path without blocking, then check the open descriptor with fstat, so the file that was
 * checked is the file that gets used. Neither touches error on success, so callers should go by
 * the return value or pass in an empty string.
 */
#include "engine/core/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::OutsideFile {

bool Read(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error) {
  out.clear();
  // Non-blocking, so opening a FIFO with no writer returns at once; a regular file ignores the flag.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    error = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    ok = false;
    error = "not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ok = false;
    error = "larger than " + std::to_string(maxBytes) + " bytes";
  }
  // One byte past the limit tells a file that grew since the check from one that fits.
  char buffer[64 * 1024];
  // The limit is checked against bytes actually read. With maxBytes 100000, a file of that size
  // arrives as 65536, then 34464, then 0 to end the loop; one byte more makes the sum 100001 and
  // is refused.
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      error = std::strerror(errno);
    } else if (n == 0) {
      break;
    } else if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      ok = false;
      error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
      out.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  // Drops what was collected before a failed read, so callers don't see half a file.
  if (!ok) out.clear();
  return ok;
}

bool Append(const std::string& path, std::string_view data, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) error = std::strerror(errno);
  if (ok && !S_ISREG(st.st_mode)) {
    ok = false;
    error = "not a regular file";
  }
  // write may take only part of the data, so done tracks where to resume. A failure midway leaves
  // the bytes already written in the file.
  for (std::size_t done = 0; ok && done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      error = std::strerror(errno);
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return ok;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace engine::OutsideFile
