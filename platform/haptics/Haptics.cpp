/*
 * Turns haptic calls into a record kept twice: in memory and as lines of a file. Both play calls
 * check the switch, stamp the game time and hand a Feedback to Record, which logs it if asked,
 * appends it to the file and then stores it in the vector that Recorded exposes. One static state,
 * held without a lock, serves all calls. StartRun belongs before a run's first feedback, since it
 * discards what both places hold.
 */
#include "platform/haptics/Haptics.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/core/Time.h"

namespace platform::haptics {
namespace {

struct State {
  std::vector<Feedback> recorded;
  bool active = true;
  bool log = false;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialization.
State& Package() {
  static State state;
  return state;
}

std::filesystem::path FilePath() {
  return std::filesystem::path(engine::Application::persistentDataPath()) / HapticsFileName;
}

void Record(Feedback feedback) {
  State& s = Package();
  const nlohmann::ordered_json line = Haptics::ToJson(feedback);
  // Indent -1 keeps the JSON on one line, so a newline always ends a record. The replace handler
  // swaps invalid UTF-8 in a hook for U+FFFD, where the default handler would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (s.log) engine::Log::Info("Haptic " + text);
  const std::string file = FilePath().string();
  std::string error;
  // A failed append is only logged. The feedback still enters the vector, which can then hold more
  // than the file.
  if (!engine::OutsideFile::Append(file, text + '\n', error))
    engine::Log::Error("Could not append to " + file + ": " + error);
  s.recorded.push_back(std::move(feedback));
}

}  // namespace

const char* ToString(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection: return "Selection";
    case HapticTypes::Success: return "Success";
    case HapticTypes::Warning: return "Warning";
    case HapticTypes::Failure: return "Failure";
    case HapticTypes::LightImpact: return "LightImpact";
    case HapticTypes::MediumImpact: return "MediumImpact";
    case HapticTypes::HeavyImpact: return "HeavyImpact";
    case HapticTypes::RigidImpact: return "RigidImpact";
    case HapticTypes::SoftImpact: return "SoftImpact";
    case HapticTypes::None: return "None";
  }
  // Reached only by a value outside the enum.
  return "None";
}

void Haptics::PlayHaptic(HapticTypes type, std::string_view hook) {
  if (!Package().active || type == HapticTypes::None) return;
  Record(Feedback{engine::Time::time(), ToString(type), std::string(hook), false, 0.0f, 0.0f});
}

void Haptics::PlayTransientHaptic(float intensity, float sharpness, std::string_view hook) {
  if (!Package().active) return;
  Record(Feedback{engine::Time::time(), "Transient", std::string(hook), true, intensity, sharpness});
}

void Haptics::SetHapticsActive(bool active) { Package().active = active; }

bool Haptics::HapticsActive() { return Package().active; }

void Haptics::SetLogging(bool log) { Package().log = log; }

// This is the live vector: later feedbacks appear in it and may move its elements, and Reset
// empties it.
const std::vector<Feedback>& Haptics::Recorded() { return Package().recorded; }

// The logging choice survives a reset.
void Haptics::Reset() {
  Package().recorded.clear();
  Package().active = true;
}

void Haptics::StartRun() {
  Reset();
  // Only the name goes: a link is removed, never what it points to, and a folder or pipe stays.
  const std::filesystem::path file = FilePath();
  std::error_code ec;
  // A file that does not exist yet has neither of the two types tested below, so a first run
  // returns here without a warning.
  const std::filesystem::file_status st = std::filesystem::symlink_status(file, ec);
  if (!std::filesystem::is_symlink(st) && !std::filesystem::is_regular_file(st)) return;
  if (!std::filesystem::remove(file, ec))
    engine::Log::Warning("Could not remove the last run's " + file.string() + ": " + ec.message());
}

nlohmann::ordered_json Haptics::ToJson(const Feedback& f) {
  nlohmann::ordered_json line;
  line["time"] = f.time;
  line["type"] = f.type;
  line["hook"] = f.hook;
  // Only transients get these two keys; for other types they are absent, not zero.
  if (f.transient) {
    line["intensity"] = f.intensity;
    line["sharpness"] = f.sharpness;
  }
  return line;
}

}  // namespace platform::haptics
