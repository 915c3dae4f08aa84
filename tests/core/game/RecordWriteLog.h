#pragma once
// Each version of a record file that atomic writes put in place while a log is open, in order: what a
// kill after any one of those writes would leave on disk.

#include <string>
#include <vector>

namespace coretest {

class RecordWriteLog {
 public:
  /// Logs the versions of every file named fileName ("player.dat") from now until destroyed.
  explicit RecordWriteLog(std::string fileName);
  ~RecordWriteLog();
  RecordWriteLog(const RecordWriteLog&) = delete;
  RecordWriteLog& operator=(const RecordWriteLog&) = delete;

  const std::vector<std::string>& versions() const { return versions_; }

  /// Seen by this test binary's rename before the file at to is replaced by the one at from.
  static void Replacing(const char* from, const char* to);

 private:
  static inline RecordWriteLog* active_ = nullptr;
  std::string fileName_;
  std::vector<std::string> versions_;
};

}  // namespace coretest
