/*
 * Reads typed values from a JSON node. Lookup, text and float reading pass straight to
 * SystemManager, while the two integer readers fetch the node and parse its text here, so a bad
 * number yields 0 and at most a log line.
 */
#include "game/core/JsonNodeDataExtractor.h"

#include "engine/core/Log.h"
#include "game/core/ServerBool.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"

namespace Vorlane {

const engine::Json* JsonNodeDataExtractor::GetJsonNode(const engine::Json& node, std::string_view col) {
  return SystemManager::GetJsonNode(node, col);
}

std::string JsonNodeDataExtractor::GetJsonNodeString(const engine::Json& node, std::string_view col) {
  return SystemManager::GetJsonNodeString(node, col);
}

int32_t JsonNodeDataExtractor::GetJsonNodeInt(const engine::Json& node, std::string_view col) {
  const engine::Json* value = GetJsonNode(node, col);
  // A missing value stays silent; only text that does not parse is logged.
  if (!value) return 0;
  std::string text = SystemManager::ValueText(*value);
  int32_t parsed = 0;
  if (text::ParseInt32(text, parsed)) return parsed;
  engine::log::Error("JsonNodeDataExtractor.GetJsonNodeInt: \"{}\" of [{}] is not an integer", text, col);
  return 0;
}

int64_t JsonNodeDataExtractor::GetJsonNodeLong(const engine::Json& node, std::string_view col) {
  const engine::Json* value = GetJsonNode(node, col);
  int64_t parsed = 0;
  // The null test comes first, so a missing node is not dereferenced.
  return value && text::ParseInt64(SystemManager::ValueText(*value), parsed) ? parsed : 0;
}

float JsonNodeDataExtractor::GetJsonNodeFloat(const engine::Json& node, std::string_view col) {
  return SystemManager::GetJsonNodeFloat(node, col);
}

bool JsonNodeDataExtractor::GetJsonNodeBool(const engine::Json& node, std::string_view col) {
  // Hands over this class's integer reader, so an integer read through it follows the rules above.
  return ReadServerBool(node, col, &JsonNodeDataExtractor::GetJsonNodeInt);
}

}  // namespace Vorlane
