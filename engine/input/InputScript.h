#pragma once
// Scripted touches for headless runs: lines "T down X Y", "T move X Y", "T up" (T in game seconds,
// X and Y screen fractions from the bottom left; blank lines and lines starting with # are skipped),
// and "T focus 0|1" for the program losing or gaining focus.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A checked script of finger-0 and focus events in time order: every move and up follows a down.
class InputScript {
 public:
  enum class Action { Down, Move, Up, Focus };
  struct Event {
    double time = 0.0;
    Action action = Action::Down;
    /// Screen fractions; zero for an up or a focus change.
    Vector2 position;
    /// For a focus change: whether the program now has focus.
    bool focused = false;
  };
  /// Why a script was refused; line 0 when the file itself could not be read.
  struct Error {
    int line = 0;
    std::string text;
    std::string reason;
    /// "line N: <text>: <reason>".
    std::string message() const;
  };

  /// A larger script file is refused unread: hours of touches stay far below it.
  static constexpr std::size_t MaxFileBytes = 16 << 20;

  /// The script, or nullopt with the first bad line in error.
  static std::optional<InputScript> Parse(std::string_view text, Error* error = nullptr);
  static std::optional<InputScript> Load(const std::string& path, Error* error = nullptr);

  const std::vector<Event>& events() const { return events_; }

  /// Plays the script on finger 0, replacing any other: each frame applies the events due by its
  /// unscaled time, at the screen's size then. Engine::Init uninstalls it.
  static void Install(InputScript script);
  static void Uninstall();
  /// An installed script still has events to apply.
  static bool playing();

 private:
  std::vector<Event> events_;
};

namespace detail {
/// Feeds the installed script's events due this frame; the input system calls it at the frame start.
void InputScriptPump();
}  // namespace detail

}  // namespace engine
