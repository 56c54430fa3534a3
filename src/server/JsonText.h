#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace server {

using Json = nlohmann::ordered_json;

// Outside text is parsed here only: nesting deeper than this is refused before it can exhaust the stack.
constexpr int kMaxJsonDepth = 64;

// The parsed value, or nothing when the text is not JSON or nests too deeply.
std::optional<Json> ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// Readers that forgive what clients send: a number may come as text and a text as a number.
int64_t ReadInt(const Json& object, const char* key, int64_t fallback = 0);
std::string ReadText(const Json& object, const char* key);
bool ReadFlag(const Json& object, const char* key);

}  // namespace server
