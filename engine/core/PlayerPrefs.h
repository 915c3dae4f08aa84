#pragma once
// Small typed settings kept across runs in one file of the data directory (prefs.json).
// Loaded on first use; only Save writes, atomically, so a crash leaves the previous file whole.
// Main thread only, like the rest of the engine.

#include <cstddef>
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  /// The stored value, or defaultValue when the key is missing or holds another type.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  /// Stores the value under key, replacing whatever type the key held.
  static void SetInt(const std::string& key, int value);
  /// A value that is not finite is refused (logged): the file could not hold it.
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Writes every key to the file; false (and logged) when it could not, the old file left intact.
  static bool Save();

  /// The file the prefs are kept in.
  static std::string FilePath();
  /// A larger file is refused unread; the game's own prefs stay far below it.
  static constexpr std::size_t MaxFileBytes = 1 << 20;
};

namespace detail {
/// Drops the loaded keys, unsaved changes included; the next use reads the file again.
void PlayerPrefsForget();
}  // namespace detail

}  // namespace engine
