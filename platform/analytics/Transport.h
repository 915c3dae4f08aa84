#pragma once
// Analytics-event transport: takes each event record, keeps it for inspection and appends it as one
// JSON line to analytics.jsonl in the data directory. Accepts every call at once on the main thread.

#include "engine/core/Json.h"

#include <string>
#include <vector>

namespace platform::analytics {

/// One event as the publisher facade builds it; parameters keep the order they were added in.
struct GameEventRecord {
  std::string eventName;
  int eventType = 0;
  int gameEventType = 0;
  int levelEventType = 0;
  int adType = 0;
  int adEventType = 0;
  int inGameEventType = 0;
  nlohmann::ordered_json eventParams;  // null until the first parameter
  nlohmann::ordered_json additionalData;
  bool isUAEvent = false;
};

/// Name of the file in the data directory that receives the events.
inline constexpr const char* AnalyticsFileName = "analytics.jsonl";

class Transport {
 public:
  /// Records the event and appends its line to the file (a failed write is logged, never thrown).
  static void LogEvent(const GameEventRecord& record);
  /// Every event record handed over since the last Clear, in order.
  static const std::vector<GameEventRecord>& Recorded();
  static void Clear();
  /// The JSON form of a record, as written to the file.
  static nlohmann::ordered_json ToJson(const GameEventRecord& record);
};

}  // namespace platform::analytics
