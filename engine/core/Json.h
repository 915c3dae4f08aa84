#pragma once
// The JSON library, included once for the whole program, and the one way to parse JSON from outside
// the program. GCC 12 mistakes the parent links that JSON_DIAGNOSTICS keeps for out-of-bounds access;
// that false alarm is silenced here only.

#include <optional>
#include <string>
#include <string_view>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#include <nlohmann/json.hpp>
#pragma GCC diagnostic pop

namespace engine::Json {

/// Deeper than this no file of ours goes; a deeper one is hostile or broken.
inline constexpr int MaxNesting = 64;

/// True when no array or object in text lies more than maxNesting levels deep (brackets inside
/// strings do not count); false, with the reason in error, otherwise. A flat scan, so hostile nesting
/// is refused before any recursive step.
bool NestingWithin(std::string_view text, int maxNesting, std::string& error);

/// Parses JSON from outside the program: none (the reason in error) for text that nests deeper than
/// maxNesting or is not JSON. Never throws.
template <class JsonType = nlohmann::json>
std::optional<JsonType> ParseOutside(std::string_view text, std::string& error, int maxNesting = MaxNesting) {
  if (!NestingWithin(text, maxNesting, error)) return std::nullopt;
  JsonType json = JsonType::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  return json;
}

}  // namespace engine::Json
