/*
 * Turns a text of timed touch and focus lines into a checked event list, then replays it through
 * the input feed. Load reads a file and hands its text to Parse, which checks line by line and
 * stops at the first bad one. Install moves the events into the single g_player, and
 * InputScriptPump advances its cursor as the unscaled clock passes each event's time. Parse
 * refuses times that go backwards, so the pump can stop at the first event that is not yet due.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>

#include "engine/core/OutsideFile.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {
// Headless frame times are multiples of 1/30 s that do not sum exactly; an event at T belongs to
// the frame whose clock reads T.
constexpr double kDueTolerance = 1e-6;

struct Player {
  std::vector<InputScript::Event> events;
  // Index of the first event not yet fed; equal to events.size() when the script is finished or
  // none is installed.
  size_t next = 0;
};
Player g_player;

// The views point into the line's own storage, so they are valid only while the text given to
// Parse lives. Runs of blanks count as one separator: "1.5  up " gives "1.5" and "up".
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of a line leave start at the line's end; without this check they would add
    // an empty field.
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// The whole field must be consumed, so "1.5s" is refused rather than read as 1.5. from_chars also
// accepts "inf" and "nan", which the isfinite test turns away.
std::optional<double> Number(std::string_view field) {
  double v = 0.0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}
}  // namespace

std::string InputScript::Error::message() const {
  if (line == 0) return reason;
  return "line " + std::to_string(line) + ": \"" + text + "\": " + reason;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, Error* error) {
  InputScript script;
  bool down = false;
  double lastTime = 0.0;
  int lineNo = 0;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::vector<std::string_view> f = Fields(line);
    // Skipped lines have already been counted, so error line numbers match the file.
    if (f.empty() || f[0].front() == '#') continue;

    auto fail = [&](std::string reason) -> std::optional<InputScript> {
      if (error) *error = Error{lineNo, std::string(line), std::move(reason)};
      return std::nullopt;
    };

    const std::optional<double> time = Number(f[0]);
    if (!time) return fail("the time is not a number");
    if (*time < 0.0) return fail("the time is negative");
    // Equal times are accepted; such events play in the order they are written.
    if (*time < lastTime) return fail("the time goes backwards");
    if (f.size() < 2) return fail("missing the action (down, move, up or focus)");

    Event e;
    e.time = *time;
    const std::string_view action = f[1];
    if (action == "down" || action == "move") {
      e.action = action == "down" ? Action::Down : Action::Move;
      if (f.size() != 4) return fail(std::string(action) + " takes two fractions X Y");
      const std::optional<double> x = Number(f[2]), y = Number(f[3]);
      if (!x || !y) return fail("a position is not a number");
      if (*x < 0.0 || *x > 1.0 || *y < 0.0 || *y > 1.0) return fail("a position is outside 0..1");
      if (e.action == Action::Down && down) return fail("down while the finger is already down");
      if (e.action == Action::Move && !down) return fail("move without a down");
      e.position = Vector2(static_cast<float>(*x), static_cast<float>(*y));
      down = true;
    } else if (action == "up") {
      e.action = Action::Up;
      if (f.size() != 2) return fail("up takes no position");
      if (!down) return fail("up without a down");
      down = false;
    } else if (action == "focus") {
      e.action = Action::Focus;
      if (f.size() != 3 || (f[2] != "0" && f[2] != "1")) return fail("focus takes 0 (lost) or 1 (gained)");
      e.focused = f[2] == "1";
    } else {
      return fail("unknown action \"" + std::string(action) + "\"");
    }
    lastTime = e.time;
    script.events_.push_back(e);
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, Error* error) {
  std::string text, reason;
  if (!OutsideFile::Read(path, MaxFileBytes, text, reason)) {
    if (error) *error = Error{0, {}, "cannot read the input script " + path + ": " + reason};
    return std::nullopt;
  }
  return Parse(text, error);
}

// Event times are compared with the absolute unscaled clock, not with the moment of installing, so
// events already past are all fed at the next pump.
void InputScript::Install(InputScript script) { g_player = Player{std::move(script.events_), 0}; }
void InputScript::Uninstall() { g_player = Player{}; }
bool InputScript::playing() { return g_player.next < g_player.events.size(); }

namespace detail {

void InputScriptPump() {
  const double now = Time::unscaledTimeAsDouble() + kDueTolerance;
  const Vector2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Several events can be due at once. The feed only queues them, so a down and an up at the same
  // time still show in two successive frames.
  while (g_player.next < g_player.events.size() && g_player.events[g_player.next].time <= now) {
    const InputScript::Event& e = g_player.events[g_player.next++];
    switch (e.action) {
      // Fractions become pixels here: X 0.5 on a screen 1080 wide is 540.
      case InputScript::Action::Down: InputFeed::TouchDown(0, e.position * size); break;
      case InputScript::Action::Move: InputFeed::TouchMove(0, e.position * size); break;
      case InputScript::Action::Up: InputFeed::TouchUp(0); break;
      case InputScript::Action::Focus: InputFeed::Focus(e.focused); break;
    }
  }
}

}  // namespace detail
}  // namespace engine
