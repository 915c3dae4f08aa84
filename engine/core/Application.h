#pragma once
// The running program as the game sees it: where it keeps its data, its frame rate, focus and quitting.

#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
 public:
  /// The data directory, created on first use: the one set by SetDataDirectory, else
  /// $XDG_DATA_HOME/<productName>, else ~/.local/share/<productName>. Never empty.
  static const std::string& persistentDataPath();
  /// Overrides the data directory (--data-dir); empty returns to the default. Forgets loaded prefs.
  static void SetDataDirectory(const std::string& dir);
  /// SetDataDirectory for a folder that exists or can be made now; otherwise false with the reason in
  /// error and nothing changed, for callers that must not fall back to another folder.
  static bool TrySetDataDirectory(const std::string& dir, std::string& error);
  /// The folder name of the default data directory (and of its temporary fallback); "app" until the
  /// program sets its own, which it does before anything asks for the path.
  static const std::string& productName();
  /// Takes effect as SetDataDirectory does: the path is resolved again and loaded prefs are forgotten.
  static void SetProductName(std::string name);

  /// Frames per second the window loop aims at; -1 (the default) lets it run at the display's rate.
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  /// Asks the frame loop to stop after this frame.
  static void Quit();

  static bool isMobilePlatform() { return false; }
  static RuntimePlatform platform();
  static const std::string& version();
  static void SetVersion(std::string version);
  /// Whether the window has focus (always true headless).
  static bool isFocused() { return focused_; }
  /// Set by the input system as the backend reports focus changes.
  static void SetFocused(bool focused) { focused_ = focused; }

 private:
  static inline int targetFrameRate_ = -1;
  static inline bool focused_ = true;
};

}  // namespace engine
