#pragma once

#include <string_view>

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/core/NetworkLoader.h"

namespace Vorlane {

// Walks the rows of a node that should be a list of objects. A node of another type, and a row that is
// not an object, are reported and passed over, so one bad row never stops a build.
template <class F>
void ForEachRow(const engine::Json& node, std::string_view label, F&& each) {
  if (node.is_null()) return;
  if (!node.is_array()) {
    NetworkLoader::ReportRequestError(fmt::format("\"{}\" is a {}, not a list", label, node.type_name()),
                                      fmt::format("wrong node [{}]", label));
    return;
  }
  for (size_t i = 0; i < node.size(); ++i) {
    if (!node[i].is_object()) {
      NetworkLoader::ReportRequestError(fmt::format("row {} of \"{}\" is a {}", i, label, node[i].type_name()),
                                        fmt::format("wrong row [{}]", label));
      continue;
    }
    each(node[i]);
  }
}

// The same for a node of speaker (or name) to list of rows.
template <class F>
void ForEachGroup(const engine::Json& node, std::string_view label, F&& each) {
  if (node.is_null()) return;
  if (!node.is_object()) {
    NetworkLoader::ReportRequestError(fmt::format("\"{}\" is a {}, not an object", label, node.type_name()),
                                      fmt::format("wrong node [{}]", label));
    return;
  }
  for (auto& [key, rows] : node.items()) each(key, rows);
}

}  // namespace Vorlane
