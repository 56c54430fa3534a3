/*
 * Reads server values by turning each one into text and parsing that text, so a number and its
 * digits in quotes take the same path. Value filters out missing keys and nulls, ValueText makes
 * the text, and the typed readers parse it, falling back to 0 when it does not parse.
 */
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/NetworkLoader.h"
#include "game/core/ServerBool.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"

namespace Vorlane {
namespace {

// Present and not null, else nothing.
const engine::Json* Value(const engine::Json& node, std::string_view col) {
  if (!node.is_object()) return nullptr;
  auto it = node.find(col);
  if (it == node.end() || it->is_null()) return nullptr;
  // The pointer leads into the caller's tree, so it must not outlive that node or a change to it.
  return &*it;
}

}  // namespace

std::string SystemManager::ValueText(const engine::Json& value) {
  switch (value.type()) {
    case engine::Json::value_t::string:
      return value.get<std::string>();
    case engine::Json::value_t::number_integer:
      return fmt::format("{}", value.get<int64_t>());
    case engine::Json::value_t::number_unsigned:
      // Kept apart from the signed case because a value above the int64 maximum would come out
      // negative there.
      return fmt::format("{}", value.get<uint64_t>());
    case engine::Json::value_t::number_float:
      return fmt::format("{}", value.get<double>());
    case engine::Json::value_t::boolean:
      // These words do not read as integers, which is why a JSON boolean ends up false in
      // GetJsonNodeBool.
      return value.get<bool>() ? "True" : "False";
    case engine::Json::value_t::object:
      // Containers give only a fixed word, not their content; use GetJsonNode to reach inside
      // them.
      return "Object";
    case engine::Json::value_t::array:
      return "Array";
    default:
      return "";
  }
}

const engine::Json* SystemManager::GetJsonNode(const engine::Json* node, std::string_view col) {
  return node ? Value(*node, col) : nullptr;
}

std::string SystemManager::GetJsonNodeString(const engine::Json& node, std::string_view col) {
  const engine::Json* value = Value(node, col);
  return value ? ValueText(*value) : std::string();
}

int32_t SystemManager::GetJsonNodeInt(const engine::Json& node, std::string_view col) {
  const engine::Json* value = Value(node, col);
  if (!value) return 0;
  std::string text = ValueText(*value);
  int32_t parsed = 0;
  // The number 7 and the string "7" both arrive here as "7" and return 7.
  if (text::ParseInt32(text, parsed)) return parsed;
  std::string trace = fmt::format("GetJsonNodeInt: \"{}\" of [{}] is not an integer", text, col);
  NetworkLoader::ReportRequestError(trace, fmt::format("GetJsonNodeInt : {}", col));
  engine::log::Error("{}", trace);
  return 0;
}

int64_t SystemManager::GetJsonNodeLong(const engine::Json& node, std::string_view col) {
  const engine::Json* value = Value(node, col);
  if (!value) return 0;
  std::string text = ValueText(*value);
  int64_t parsed = 0;
  if (text::ParseInt64(text, parsed)) return parsed;
  NetworkLoader::ReportRequestError(fmt::format("GetJsonNodeLong: \"{}\" of [{}] is not an integer", text, col),
                                    fmt::format("GetJsonNodeLong : {}", col));
  return 0;
}

float SystemManager::GetJsonNodeFloat(const engine::Json& node, std::string_view col) {
  const engine::Json* value = Value(node, col);
  if (!value) return 0;
  float parsed = 0;
  // Unlike the integer readers, a text that does not parse gives 0 without any report.
  return text::ParseFloat(ValueText(*value), parsed) ? parsed : 0;
}

bool SystemManager::GetJsonNodeBool(const engine::Json& node, std::string_view col) {
  // With the integer reader passed in, "2" gives true and "00" gives false, since it gets past the
  // test for "0" but parses to 0. A missing key or a null is logged as an error here, while the
  // other readers pass over it quietly.
  return ReadServerBool(node, col, &SystemManager::GetJsonNodeInt);
}

}  // namespace Vorlane
