/*
 * Keeps analytics events in memory and writes them out as JSON lines. LogEvent stores the record
 * first and then appends its ToJson form, so a failed write still leaves the event in Recorded().
 * The list is shared static state without a lock, so calls belong on one thread.
 */
#include "platform/analytics/Transport.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"

namespace platform::analytics {
namespace {

std::vector<GameEventRecord>& Records() {
  static std::vector<GameEventRecord> records;
  return records;
}

void Append(const nlohmann::ordered_json& line) {
  std::filesystem::path file = std::filesystem::path(engine::Application::persistentDataPath()) / AnalyticsFileName;
  std::string error;
  // Indent -1 keeps the record on one line, and line breaks inside strings are escaped. The
  // replace handler substitutes invalid UTF-8, where the default would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
  if (!engine::OutsideFile::Append(file.string(), text, error))
    engine::Log::Error("Could not append to " + file.string() + ": " + error);
}

}  // namespace

nlohmann::ordered_json Transport::ToJson(const GameEventRecord& r) {
  nlohmann::ordered_json line;
  line["channel"] = "publisher";
  line["eventName"] = r.eventName;
  line["eventType"] = r.eventType;
  line["gameEventType"] = r.gameEventType;
  line["levelEventType"] = r.levelEventType;
  line["adType"] = r.adType;
  line["adEventType"] = r.adEventType;
  line["inGameEventType"] = r.inGameEventType;
  line["eventParams"] = r.eventParams;
  line["additionalData"] = r.additionalData;
  line["isUAEvent"] = r.isUAEvent;
  return line;
}

void Transport::LogEvent(const GameEventRecord& record) {
  Records().push_back(record);
  Append(ToJson(record));
}

// This is the live list: a later LogEvent may move its elements, and Clear empties it but leaves
// the file alone.
const std::vector<GameEventRecord>& Transport::Recorded() { return Records(); }

void Transport::Clear() { Records().clear(); }

}  // namespace platform::analytics
