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

/// Why Parse refused a text.
enum class Refusal { None, TooDeep, NotJson };

namespace detail {

// The library's own tree builder, stopped at the first array or object that opens past the limit, so
// hostile nesting is refused before it is built, in the same single pass as the parse.
template <class JsonType>
class NestingLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<JsonType> {
  using Builder = nlohmann::detail::json_sax_dom_parser<JsonType>;

 public:
  NestingLimitedBuilder(JsonType& out, int maxNesting) : Builder(out, false), maxNesting_(maxNesting) {}

  bool start_object(std::size_t n) { return Open() && Builder::start_object(n); }
  bool start_array(std::size_t n) { return Open() && Builder::start_array(n); }
  bool end_object() {
    --depth_;
    return Builder::end_object();
  }
  bool end_array() {
    --depth_;
    return Builder::end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    message = e.what();
    return Builder::parse_error(position, token, e);
  }

  bool tooDeep = false;
  std::string message;

 private:
  bool Open() {
    tooDeep = ++depth_ > maxNesting_;
    return !tooDeep;
  }
  int maxNesting_;
  int depth_ = 0;
};

}  // namespace detail

/// Parses text into out, refusing text in which an array or object lies more than maxNesting levels
/// deep: the reason goes to error, the parser's own message (line and column) for text that is not
/// JSON. out is left null when refused. Never throws.
template <class JsonType>
Refusal Parse(std::string_view text, JsonType& out, std::string& error, int maxNesting = MaxNesting) {
  detail::NestingLimitedBuilder<JsonType> builder(out, maxNesting);
  if (JsonType::sax_parse(text, &builder)) return Refusal::None;
  out = nullptr;
  if (builder.tooDeep) {
    error = "nested deeper than " + std::to_string(maxNesting) + " levels";
    return Refusal::TooDeep;
  }
  error = builder.message;
  return Refusal::NotJson;
}

/// Parses JSON from outside the program: none (the reason in error) for text that nests deeper than
/// maxNesting or is not JSON. Never throws.
template <class JsonType = nlohmann::json>
std::optional<JsonType> ParseOutside(std::string_view text, std::string& error, int maxNesting = MaxNesting) {
  JsonType json;
  if (const Refusal refusal = Parse(text, json, error, maxNesting); refusal != Refusal::None) {
    if (refusal == Refusal::NotJson) error = "not valid JSON";
    return std::nullopt;
  }
  return json;
}

}  // namespace engine::Json
