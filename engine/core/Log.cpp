/*
 * Sends a line to stderr, an append-mode file and an observer, whichever are active. The settings
 * and the open stream sit in one State, whose mutex both Write and the setters take.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine::Log {
namespace {
struct State {
  std::mutex mutex;
  std::ofstream file;
  bool echo = true;
  std::function<void(Level, std::string_view)> observer;
};
// Built on first call, so logging also works from another file's static initialisers.
State& state() {
  static State s;
  return s;
}
const char* Prefix(Level level) {
  switch (level) {
    case Level::Warning: return "Warning: ";
    case Level::Error: return "Error: ";
    default: return "";
  }
}
}  // namespace

void Write(Level level, std::string_view message) {
  State& s = state();
  std::function<void(Level, std::string_view)> observer;
  {
    std::lock_guard lock(s.mutex);
    if (s.echo) {
      // The explicit precision is needed because a string_view need not end in a null character.
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    if (s.file.is_open()) {
      s.file << Prefix(level) << message << '\n';
      s.file.flush();
    }
    // Copied under the lock but called after it is released, so an observer may log or call
    // SetObserver without deadlocking.
    observer = s.observer;
  }
  if (observer) observer(level, message);
}

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }

void SetFile(const std::string& path) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void SetEcho(bool echo) {
  std::lock_guard lock(state().mutex);
  state().echo = echo;
}

void SetObserver(std::function<void(Level, std::string_view)> observer) {
  std::lock_guard lock(state().mutex);
  state().observer = std::move(observer);
}

}  // namespace engine::Log
