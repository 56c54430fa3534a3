#pragma once

#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/core/SystemManager.h"

namespace Vorlane {

// The servers' boolean, shared by both sets of JSON readers: the key must be there and not null; "" and
// "0" are false; otherwise the given integer reader decides, so a JSON boolean or a word reads false.
template <class IntReader>
bool ReadServerBool(const engine::Json& node, std::string_view col, IntReader readInt) {
  if (!node.is_object() || !node.contains(col)) {
    engine::log::Error("Error : [{}] is not a node", col);
    return false;
  }
  if (node.find(col)->is_null()) {
    engine::log::Error("Error : [{}] is null", col);
    return false;
  }
  std::string text = SystemManager::GetJsonNodeString(node, col);
  if (text.empty() || text == "0") return false;
  return readInt(node, col) != 0;
}

}  // namespace Vorlane
