#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/BoxTrigger.h"
#include "support/Frames.h"

namespace {

using engine::Node;
using engine::gfx::BoxTrigger;

std::vector<std::string> heard;

class Listener : public engine::Component, public engine::gfx::TriggerListener {
 public:
  void OnTriggerEnter(BoxTrigger& other) override { heard.push_back(node().name() + "+" + other.node().name()); }
  void OnTriggerExit(BoxTrigger& other) override { heard.push_back(node().name() + "-" + other.node().name()); }
};

TEST(BoxTrigger, BothSidesHearContactsBeginAndEnd) {
  heard.clear();
  vorlane::test::Frames frames;
  Node& hit = frames.root().AddChild("hitbox");
  hit.Add<BoxTrigger>()->size = {2, 2};
  hit.Add<Listener>();
  Node& model = frames.root().AddChild("model");
  model.SetLocalPosition({5, 0, 0});
  auto box = model.Add<BoxTrigger>();
  model.Add<Listener>();
  frames.Step();
  EXPECT_TRUE(heard.empty());
  // Moving into the box: one enter on each side, and only once.
  model.SetLocalPosition({1.2f, 0, 0});
  frames.Step();
  frames.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"hitbox+model", "model+hitbox"}));
  heard.clear();
  // Scaled boxes grow with their node.
  model.SetLocalPosition({2.5f, 0, 0});
  frames.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"hitbox-model", "model-hitbox"}));
  heard.clear();
  model.SetLocalScale({4, 4, 1});
  frames.Step();
  EXPECT_EQ(heard.size(), 2u);
  heard.clear();
  // Switching a box off ends its contacts.
  box->SetEnabled(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"model-hitbox", "hitbox-model"}));
  heard.clear();
  // Destroying a node while touching is clean.
  box->SetEnabled(true);
  frames.Step();
  EXPECT_EQ(heard.size(), 2u);
  model.Destroy();
  frames.Step();
  frames.Step();
}

}  // namespace
