/*
 * Answers a typed read of a remote variable in two stages. The service's text is first parsed into
 * the narrowest fitting kind by ParseAnswer, and Convert then turns that value into the type asked
 * for, throwing when it cannot. Without an answer, the settings table is searched for a row
 * matching both name and type, and its default text is parsed directly as that type, where a
 * failure gives zero instead of an exception. The settings are static, so all instances share one
 * table.
 */
#include "game/services/RemoteConfig.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"
#include "game/services/PelmarDebug.h"
#include "platform/ads/MediationSdk.h"

namespace PelmarStudios::Suite::RemoteConfig {
namespace {

using Value = std::variant<bool, int32_t, float, double, int64_t, std::string>;
using Kind = RemoteConfig::ConversionError::Kind;

// Returns a view into the same characters, so the result is valid only as long as the caller's
// text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Accepts only the two words, in any case and with outer spaces. "1" and "0" are refused, which
// lets ParseAnswer read them as integers. The words compared against must be lower case, since
// only the input is lowered.
std::optional<bool> ParseBool(std::string_view s) {
  s = Trim(s);
  auto equalsNoCase = [&](std::string_view word) {
    if (s.size() != word.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
    return true;
  };
  if (equalsNoCase("true")) return true;
  if (equalsNoCase("false")) return false;
  return std::nullopt;
}

template <class I>
std::optional<I> ParseInteger(std::string_view s) {
  s = Trim(s);
  // from_chars does not accept a leading plus sign, so it is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  I value{};
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up: "12abc" and "2.5" are refused, as is a number outside the
  // range of I.
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

template <class F>
std::optional<F> ParseFloating(std::string_view s) {
  // A copy is needed because strtof and strtod read up to a terminating null, which a string_view
  // does not promise.
  std::string text(Trim(s));
  if (text.empty()) return std::nullopt;
  // Plain decimal numbers only: the platform's parse takes no hex floats or nan/inf words.
  for (char c : text)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  char* end = nullptr;
  errno = 0;
  F value;
  if constexpr (std::is_same_v<F, float>) value = std::strtof(text.c_str(), &end);
  else value = std::strtod(text.c_str(), &end);
  // An overflow comes back as infinity and is refused here. "1e39" therefore fails as float, and
  // ParseAnswer goes on to double.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The order decides the kind: "true" becomes bool, "7" int32_t, "2.5" float, and text that no
// parser takes stays a string. "3000000000" does not fit int32_t and becomes a float, so reading
// it as int32_t ends in an Overflow error from RoundToInteger.
Value ParseAnswer(const std::string& text) {
  if (auto b = ParseBool(text)) return *b;
  if (auto i = ParseInteger<int32_t>(text)) return *i;
  if (auto f = ParseFloating<float>(text)) return *f;
  if (auto d = ParseFloating<double>(text)) return *d;
  if (auto l = ParseInteger<int64_t>(text)) return *l;
  return text;
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The upper bound is the negated
// minimum, compared strictly, because a power of two is exact in floating point while the maximum
// may round up to it. For int32_t the first refused value is 2147483648. The negated test also
// refuses NaN.
template <class I, class F>
I RoundToInteger(F value) {
  F rounded = std::nearbyint(value);  // the default rounding mode sends halves to the even neighbour
  if (!(rounded >= static_cast<F>(std::numeric_limits<I>::min()) &&
        rounded < -static_cast<F>(std::numeric_limits<I>::min())))
    throw RemoteConfig::ConversionError(Kind::Overflow, "Value was either too large or too small");
  return static_cast<I>(rounded);
}

template <class I, class W>
I NarrowInteger(W value) {
  if (value < std::numeric_limits<I>::min() || value > std::numeric_limits<I>::max())
    throw RemoteConfig::ConversionError(Kind::Overflow, "Value was either too large or too small");
  return static_cast<I>(value);
}

std::string FloatText(double value, bool single) {
  char buffer[64];
  // to_chars writes the shortest text that reads back as the same value. Narrowing to float first
  // keeps 0.1f as "0.1" rather than the long digits of its double value.
  auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                       : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Reports failure as an empty optional so that each caller can choose: Convert throws, the table
// read falls back to zero. Strings are taken as they are, without trimming.
template <class T>
std::optional<T> ParseAs(std::string_view text) {
  if constexpr (std::is_same_v<T, bool>) return ParseBool(text);
  else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) return ParseFloating<T>(text);
  else if constexpr (std::is_same_v<T, std::string>) return std::string(text);
  else return ParseInteger<T>(text);
}

// The order of the branches matters: equal types and the string cases come first, so the numeric
// branches below see only bools and numbers. A string read also passes through the parsed value,
// so an answer of "true" returns "True" and "1.50" returns "1.5".
template <class T>
T Convert(const Value& value) {
  return std::visit(
      [](const auto& v) -> T {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, T>) {
          return v;
        } else if constexpr (std::is_same_v<T, std::string>) {
          if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
          else if constexpr (std::is_floating_point_v<V>) return FloatText(v, std::is_same_v<V, float>);
          else return std::to_string(v);
        } else if constexpr (std::is_same_v<V, std::string>) {
          // ParseAnswer leaves a string only when its parsers refused the text, so for its results
          // this ends in a Format error.
          auto parsed = ParseAs<T>(v);
          if (!parsed)
            throw RemoteConfig::ConversionError(Kind::Format, "Input string was not in a correct format: " + v);
          return *parsed;
        } else if constexpr (std::is_same_v<T, bool>) {
          return v != 0;
        } else if constexpr (std::is_same_v<V, bool>) {
          return static_cast<T>(v ? 1 : 0);
        } else if constexpr (std::is_floating_point_v<T>) {
          return static_cast<T>(v);
        } else if constexpr (std::is_floating_point_v<V>) {
          return RoundToInteger<T>(v);
        } else {
          return NarrowInteger<T>(v);
        }
      },
      value);
}

template <class T>
constexpr RemoteConfig::RemoteConfigValuesClass::myEnum TagOf() {
  using E = RemoteConfig::RemoteConfigValuesClass::myEnum;
  if constexpr (std::is_same_v<T, bool>) return E::Bool_;
  else if constexpr (std::is_same_v<T, int32_t>) return E::Int_;
  else if constexpr (std::is_same_v<T, int64_t>) return E::Long_;
  else if constexpr (std::is_same_v<T, float>) return E::Float_;
  else if constexpr (std::is_same_v<T, double>) return E::Double_;
  else return E::String_;
}

}  // namespace

// Creates an empty table after ApplySettings has cleared it, so the result is never null.
std::shared_ptr<IPelmarSettingsInfo> RemoteConfig::GetSettings() {
  if (!_settings) _settings = std::make_shared<RemoteConfigSettings>();
  return _settings;
}

bool RemoteConfig::ApplySettings(std::shared_ptr<IPelmarSettingsInfo> newSettings) {
  // Null is accepted and clears the table; reads without a service answer then return zero until
  // settings exist again.
  if (!newSettings) {
    _settings.reset();
    return true;
  }
  auto typed = std::dynamic_pointer_cast<RemoteConfigSettings>(newSettings);
  if (!typed) {
    engine::Log::Error("RemoteConfig: settings record of the wrong type refused");
    return false;
  }
  _settings = std::move(typed);
  return true;
}

template <class T>
T RemoteConfig::LoadremoteData(std::optional<std::string_view> variableName) {
  if (!variableName) {
    PelmarDebug::Log("Aborting - Attempting to load remote data for a null object.");
    return T{};
  }
  // Before the SDK is up even the table's default is not used: the read returns T's zero value.
  if (!platform::ads::MediationSdk::IsInitialized()) {
    PelmarDebug::Log(
        "Aborting - Attempting to retrieve remote parameters for an instance before the Max Sdk has initialized. Try "
        "using 'AppLovin.WhenInitialized'");
    return T{};
  }
  const std::string name(*variableName);
  std::string answer = platform::ads::MediationSdk::GetVariable(name, "");
  if (!answer.empty()) {
    PelmarDebug::Log("Remote Variable found from server! : remoteValStr = " + answer);
    return Convert<T>(ParseAnswer(answer));
  }
  if (!_settings) return T{};
  for (const auto& row : _settings->remoteValArray) {
    if (!row || row->AppVariableName != name) continue;
    // A row with the right name but another type is skipped and the search goes on, so one name
    // may have a row per type. The first row matching both decides, even when its default does not
    // parse.
    if (row->varType != TagOf<T>()) continue;
    if (auto parsed = ParseAs<T>(row->defaultValue)) return *parsed;
    PelmarDebug::Log("VARIABLE NOT FOUND IN SETTINGS WINDOW");
    return T{};
  }
  return T{};
}

// The template's body is visible only in this source file, so a new value type needs its own line
// here or its callers will not link.
template bool RemoteConfig::LoadremoteData<bool>(std::optional<std::string_view>);
template int32_t RemoteConfig::LoadremoteData<int32_t>(std::optional<std::string_view>);
template int64_t RemoteConfig::LoadremoteData<int64_t>(std::optional<std::string_view>);
template float RemoteConfig::LoadremoteData<float>(std::optional<std::string_view>);
template double RemoteConfig::LoadremoteData<double>(std::optional<std::string_view>);
template std::string RemoteConfig::LoadremoteData<std::string>(std::optional<std::string_view>);

}  // namespace PelmarStudios::Suite::RemoteConfig
