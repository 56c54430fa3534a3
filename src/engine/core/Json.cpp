/*
 * Measures the nesting of a text before nlohmann's parser sees it, and turns the parser's
 * exceptions into an empty result with a reason.
 */
#include "engine/core/Json.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Depth of the deepest nesting, counted outside strings; stops counting past the limit.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string and brackets
      // after it stay uncounted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // One level past the limit settles it, so the result is at most kMaxJsonDepth + 1.
      if (deepest > kMaxJsonDepth) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  if (NestingDepth(text) > kMaxJsonDepth) {
    if (error) *error = fmt::format("JSON nests deeper than {}", kMaxJsonDepth);
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string DumpJson(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
