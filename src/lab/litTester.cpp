/*
 * Builds a list of small JSON records and logs it as text when the component starts.
 */
#include "lab/litTester.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

engine::Json litTester::MakeList() {
  engine::Json list = engine::Json::array();
  // The random factor is multiplied by i, so entry 0 always has height 0.
  for (int i = 0; i < kEntries; ++i)
    list.push_back({{"id", i}, {"name", std::to_string(i) + "_name"}, {"height", i * engine::Chance().Range(1, 100)}});
  engine::Json root = engine::Json::object();
  root["list"] = std::move(list);
  return root;
}

void litTester::Start() { engine::log::Info("{}", engine::DumpJson(MakeList())); }
