#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Member order matters to the game (server replies are read and written back in order).
using Json = nlohmann::ordered_json;

// Deeper text is refused before parsing: a deeply nested value parses, but copying or destroying it
// overflows the stack.
inline constexpr int kMaxJsonDepth = 256;

// The one way outside text becomes JSON. Returns nothing for text that is not JSON or nests too deep,
// with the reason in `error` when given.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Compact UTF-8 text; invalid UTF-8 inside strings is replaced rather than thrown on.
std::string DumpJson(const Json& value, int indent = -1);

}  // namespace engine
