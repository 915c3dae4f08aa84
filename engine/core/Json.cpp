#include "engine/core/Json.h"

namespace engine::Json {

bool NestingWithin(std::string_view text, int maxNesting, std::string& error) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;  // the escaped character cannot end the string
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxNesting) {
        error = "nested deeper than " + std::to_string(maxNesting) + " levels";
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;  // unbalanced text is the parser's to refuse
    }
  }
  return true;
}

}  // namespace engine::Json
