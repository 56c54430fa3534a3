// The project detail and the episode's script page with nodes missing, null or of the wrong type, as
// a server with a fault of its own might send them once: the game does not fall over, tells the
// reader what it cannot do, and the road goes on once the server answers properly again.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/support/Road.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using vorlane::test::FaultProxy;
using vorlane::test::Road;

enum class Damage { Missing, Null, WrongType };

const char* ToString(Damage damage) {
  switch (damage) {
    case Damage::Missing:
      return "missing";
    case Damage::Null:
      return "null";
    case Damage::WrongType:
      return "wrong type";
  }
  return "?";
}

// A value of another kind than the one it replaces.
Json OtherKind(const Json& value) {
  if (value.is_object() || value.is_array()) return "lantern";
  if (value.is_string()) return Json::object({{"x", 1}});
  return Json::array({1, 2});
}

void Apply(Json& parent, const std::string& key, Damage damage) {
  if (!parent.is_object() || !parent.contains(key)) return;
  switch (damage) {
    case Damage::Missing:
      parent.erase(key);
      break;
    case Damage::Null:
      parent[key] = nullptr;
      break;
    case Damage::WrongType:
      parent[key] = OtherKind(parent[key]);
      break;
  }
}

// One reply damaged: a node of the whole reply, or ("row." + column) a column of every script row.
struct Case {
  const char* func;
  const char* node;
  Damage damage;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.func << " " << c.node << " " << ToString(c.damage); }

class RoadData : public testing::TestWithParam<Case> {};

TEST_P(RoadData, ADamagedReplyIsToldAndTheRoadGoesOn) {
  const Case c = GetParam();
  vorlane::test::LogCapture log;
  Road road;
  int damaged = 0;
  road.proxy->SetRewrite([&](const FaultProxy::Seen& seen, Json& reply) {
    if (seen.func != c.func || damaged > 0) return;
    ++damaged;
    std::string key = c.node;
    if (key.starts_with("row.")) {
      if (auto it = reply.find("script"); it != reply.end() && it->is_array())
        for (auto& row : *it) Apply(row, key.substr(4), c.damage);
    } else {
      Apply(reply, key, c.damage);
    }
  });
  EXPECT_TRUE(road.PlayRoad()) << "stuck on " << road.screen.dump() << "\n"
                               << testing::PrintToString(road.popupsAnswered);
  EXPECT_EQ(damaged, 1);
  EXPECT_TRUE(road.ServerProgress().cleared);
}

std::vector<Case> Cases() {
  const char* const detail[] = {"project",        "episodes",          "bubbleSet",       "models",        "profile",
                                "projectCurrent", "selectionProgress", "episodeProgress", "sceneProgress", "nametag"};
  const char* const page[] = {"script", "background", "bgm", "row.template", "row.script_no", "row.target_scene_id"};
  std::vector<Case> cases;
  for (Damage damage : {Damage::Missing, Damage::Null, Damage::WrongType}) {
    for (const char* node : detail) cases.push_back({"getPackageStoryInfo", node, damage});
    for (const char* node : page) cases.push_back({"getGameScript", node, damage});
  }
  return cases;
}

std::string Name(const testing::TestParamInfo<Case>& info) {
  std::string name = std::string(info.param.func) + "_" + info.param.node + "_" + ToString(info.param.damage);
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Road, RoadData, testing::ValuesIn(Cases()), Name);

}  // namespace
