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

std::string DefaultDirectory(const std::string& product) {
  // Relative XDG paths are invalid by the base-directory rules and are ignored.
  std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty() && fs::path(xdg).is_absolute()) return (fs::path(xdg) / product).string();
  std::string home = EnvOrEmpty("HOME");
  if (!home.empty()) return (fs::path(home) / ".local" / "share" / product).string();
  return {};
}

bool MakeDirectory(const std::string& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (fs::is_directory(dir, ec)) return true;
  Log::Error("Cannot create data directory " + dir + (ec ? ": " + ec.message() : std::string()));
  return false;
}

std::string Resolve() {
  const State& s = state();
  std::string wanted = s.overrideDir.empty() ? DefaultDirectory(s.productName) : s.overrideDir;
  if (MakeDirectory(wanted)) return wanted;
  // Losing saves for one run beats not running; the log says where they went.
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  std::string fallback = ((ec ? fs::path("/tmp") : tmp) / s.productName).string();
  if (MakeDirectory(fallback)) {
    Log::Warning("Using " + fallback + " as the data directory");
    return fallback;
  }
  Log::Warning("Using the working directory as the data directory");
  return ".";
}
}  // namespace

const std::string& Application::persistentDataPath() {
  State& s = state();
  if (s.resolved.empty()) s.resolved = Resolve();
  return s.resolved;
}

void Application::SetDataDirectory(const std::string& dir) {
  State& s = state();
  s.overrideDir = dir;
  s.resolved.clear();
  detail::PlayerPrefsForget();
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
