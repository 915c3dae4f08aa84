#pragma once
// The publisher kit's stored consent answer: one small JSON file in the data directory, loaded on
// first use and rewritten on every Store. A missing or damaged file reads as no answer yet.

#include <string>

namespace platform::ads {

struct ConsentRecord {
  bool completed = false;
  bool analytics = false;
  bool ads = false;
};

class ConsentStore {
 public:
  static ConsentRecord Load();
  /// Writes the record atomically; a failed write is logged and the answer kept for this run only.
  static void Store(const ConsentRecord& record);
  static std::string FilePath();
};

}  // namespace platform::ads
