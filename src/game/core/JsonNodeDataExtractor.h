#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace Vorlane {

// The typed JSON readers once more, with the same defaults as SystemManager's, for callers that must
// not reach the game server: a failed parse is never reported.
struct JsonNodeDataExtractor {
  static const engine::Json* GetJsonNode(const engine::Json& node, std::string_view col);
  static std::string GetJsonNodeString(const engine::Json& node, std::string_view col);
  // A failed parse writes an error line and reads 0.
  static int32_t GetJsonNodeInt(const engine::Json& node, std::string_view col);
  // A failed parse reads 0 silently.
  static int64_t GetJsonNodeLong(const engine::Json& node, std::string_view col);
  static float GetJsonNodeFloat(const engine::Json& node, std::string_view col);
  static bool GetJsonNodeBool(const engine::Json& node, std::string_view col);
};

}  // namespace Vorlane
