/*
 * Holds the program's name, version and data directory in one shared state, and settles the
 * directory on first use. persistentDataPath tries the override or the per-user default, then a
 * temporary folder, then the working directory, and caches the winner. Changing the name or the
 * override drops both that cache and the loaded preferences, so later reads come from the new
 * folder. Both are therefore best set before the path is first asked for.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct State {
  std::string productName = "app";
  std::string overrideDir;
  std::string resolved;  // empty until first use
  std::string version = "1.0";
};
State& state() {
  static State s;
  return s;
}

std::string EnvOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// An empty result means no place could be named; MakeDirectory rejects it and Resolve goes on to
// the temporary folder.
std::string DefaultDirectory(const std::string& product) {
  // Relative XDG paths are invalid by the base-directory rules and are ignored.
  std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty() && fs::path(xdg).is_absolute()) return (fs::path(xdg) / product).string();
  std::string home = EnvOrEmpty("HOME");
  if (!home.empty()) return (fs::path(home) / ".local" / "share" / product).string();
  return {};
}

// Makes dir and its parents; false with the reason when it is no folder afterwards.
bool MakeDirectory(const std::string& dir, std::string& error) {
  if (dir.empty()) {
    error = "no folder named";
    return false;
  }
  std::error_code made, checked;
  fs::create_directories(dir, made);
  // Judged by the outcome, because create_directories also returns false for a folder that already
  // exists. A plain file of that name fails here even when neither call reports an error.
  if (fs::is_directory(dir, checked)) return true;
  error = made ? made.message() : checked ? checked.message() : "not a folder";
  return false;
}

std::string Resolve() {
  const State& s = state();
  std::string wanted = s.overrideDir.empty() ? DefaultDirectory(s.productName) : s.overrideDir;
  std::string problem, unused;
  if (MakeDirectory(wanted, problem)) return wanted;
  // Losing saves for one run beats not running; the log says where they went.
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  std::string fallback = ((ec ? fs::path("/tmp") : tmp) / s.productName).string();
  const std::string cannot = wanted.empty()
                                 ? std::string("Neither XDG_DATA_HOME nor HOME gives the data directory a place")
                                 : "Cannot create the data directory " + wanted + " (" + problem + ")";
  if (MakeDirectory(fallback, unused)) {
    Log::Error(cannot + "; keeping this run's saves, preferences and log in the temporary folder " + fallback +
               " instead, where they may not last");
    return fallback;
  }
  Log::Error(cannot + ", and " + fallback +
             " cannot be created either; keeping this run's data in the working directory instead");
  return ".";
}
}  // namespace

// The reference points into the shared state and the setters empty that string, so copy the path
// to keep it across them.
const std::string& Application::persistentDataPath() {
  State& s = state();
  if (s.resolved.empty()) s.resolved = Resolve();
  return s.resolved;
}

void Application::SetDataDirectory(const std::string& dir) {
  State& s = state();
  // Copied before the cache is cleared, because dir may be the very string persistentDataPath
  // returned.
  s.overrideDir = dir;
  s.resolved.clear();
  detail::PlayerPrefsForget();
}

bool Application::TrySetDataDirectory(const std::string& dir, std::string& error) {
  // An empty dir fails here, where SetDataDirectory would take it as a return to the default.
  if (!MakeDirectory(dir, error)) return false;
  SetDataDirectory(dir);
  return true;
}

const std::string& Application::productName() { return state().productName; }

void Application::SetProductName(std::string name) {
  State& s = state();
  s.productName = std::move(name);
  s.resolved.clear();
  detail::PlayerPrefsForget();
}

void Application::Quit() { Engine::RequestQuit(); }

RuntimePlatform Application::platform() {
#if defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

const std::string& Application::version() { return state().version; }
void Application::SetVersion(std::string version) { state().version = std::move(version); }

}  // namespace engine
