#pragma once
// A fresh data directory per test, with the reference files at hand.

#include <string>
#include <vector>

#include "engine/services/ServicesFixture.h"
#include "platform/nrbf/ReferenceFiles.h"

namespace savetest {

class SaveTest : public servicestest::DataDirTest {
 protected:
  /// The record file a reference file stands for: "player-played" → "player.dat".
  static std::string RecordFileOf(const std::string& reference) {
    return reference.substr(0, reference.find('-')) + ".dat";
  }
  static std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

  /// Puts the reference file in place as its record's file; returns its bytes.
  std::string Install(const std::string& reference) {
    std::string bytes = AsText(nrbftest::ReadReference(reference));
    Write(file(RecordFileOf(reference)), bytes);
    return bytes;
  }
  /// Removes everything the test put in the data directory.
  void Clear() const {
    for (const auto& entry : std::filesystem::directory_iterator(dir())) std::filesystem::remove_all(entry.path());
  }
};

}  // namespace savetest
