// Atomic writes end in rename(temporary, file): the test binary's own rename sees each one first.

#include "core/game/RecordWriteLog.h"

#include <fcntl.h>
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace coretest {

RecordWriteLog::RecordWriteLog(std::string fileName) : fileName_(std::move(fileName)) { active_ = this; }

RecordWriteLog::~RecordWriteLog() {
  if (active_ == this) active_ = nullptr;
}

void RecordWriteLog::Replacing(const char* from, const char* to) {
  if (!active_ || std::filesystem::path(to).filename() != active_->fileName_) return;
  std::ifstream in(from, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  active_->versions_.push_back(bytes.str());
}

}  // namespace coretest

extern "C" int rename(const char* from, const char* to) noexcept {
  coretest::RecordWriteLog::Replacing(from, to);
  return renameat(AT_FDCWD, from, AT_FDCWD, to);
}
