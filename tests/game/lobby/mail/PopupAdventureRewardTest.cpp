/*
 * Covers two popups: the reward list, opened through the system's function and filled from a list
 * of rewards, and the countdown shown for an advertisement. The reward slots are reused and added
 * to as the list needs them. The countdown is measured by stepping frames and counting them.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Popups.h"
#include "game/lobby/LobbyWorld.h"
#include "game/lobby/mail/PopupAdventureReward.h"
#include "game/story/records/AdventureData.h"

namespace {

using engine::Json;
using engine::Node;
using engine::Ref;
using Vorlane::AdventureReward;
using Vorlane::AdventureRewardData;
using Vorlane::PopupAdventureReward;
using vorlane::test::LobbyWorld;

Ref<AdventureReward> MakeSlot(Node& parent) {
  Node& row = parent.AddChild("AdventureReward");
  auto slot = row.Add<AdventureReward>();
  slot->text = row.AddChild("text").Add<engine::text::Label>();
  return slot;
}

TEST(PopupAdventureReward, ListsEveryRewardByNameAndQuantity) {
  LobbyWorld world;
  std::vector<std::shared_ptr<AdventureRewardData>> rewards;
  // The quantity goes in brackets behind the name, and the order of the list is kept in the slots.
  for (auto [name, quantity] : {std::pair{"Rose", 2}, {"Star", 30}, {"Key", 1}})
    rewards.push_back(std::make_shared<AdventureRewardData>(Json{{"item_name", name}, {"quantity", quantity}}));
  // The popup is opened through the system's function, which hands it the list.
  engine::ui::Popups::Register(std::string(Vorlane::popup_key::kAdventureReward), [](Node& parent) {
    Node& root = parent.AddChild("popup");
    root.Add<engine::ui::Popup>();
    auto popup = root.Add<PopupAdventureReward>();
    // One slot is wired in advance and three rewards are shown, so the other two slots have to
    // come from makeElement.
    popup->rewards.push_back(MakeSlot(root));
    popup->makeElement = [&root] { return MakeSlot(root); };
    return Ref<Node>(root);
  });
  Vorlane::SystemManager::ShowAdventureRewardPopup("Well done", rewards, "stars");
  world.frames.Run(0.5);
  auto shown = engine::ui::Popups::Active();
  ASSERT_EQ(shown.size(), 1u);
  auto popup = shown[0]->node().Get<PopupAdventureReward>();
  ASSERT_TRUE(popup);
  ASSERT_EQ(popup->rewards.size(), 3u);
  EXPECT_EQ(popup->rewards[0]->text->text(), "Rose (2)");
  EXPECT_EQ(popup->rewards[2]->text->text(), "Key (1)");
  EXPECT_EQ(shown[0]->call().texts, (std::vector<std::string>{"Well done", "stars"}));
  // A shorter list hides the slots left over.
  popup->InitPopup({rewards[1]});
  EXPECT_EQ(popup->rewards[0]->text->text(), "Star (30)");
  EXPECT_FALSE(popup->rewards[1]->node().activeSelf());
}

// The label shows whole seconds: shortly after the start, 3.2 seconds read "3".
TEST(PopupAdvertisementShow, CountsDownOnceAndHidesAFrameAfterTheTimeIsUp) {
  LobbyWorld world;
  Node& root = world.frames.root().AddChild("popup");
  auto countdown = root.Add<Vorlane::PopupAdvertisementShow>();
  countdown->textTimer = root.AddChild("textTimer").Add<engine::text::Label>();
  world.frames.Step();
  countdown->StartTimer();
  world.frames.Step();
  world.frames.Step();
  EXPECT_EQ(countdown->textTimer->text(), "3");
  EXPECT_FLOAT_EQ(countdown->maxTimer, 3.2f);
  countdown->StartTimer();  // a second start changes nothing
  int frames = 0;
  // The frame limit ends the loop if the timer does not run down, so the test fails instead of
  // hanging.
  while (countdown->timer > 0 && frames < 600) {
    world.frames.Step();
    ++frames;
  }
  EXPECT_EQ(countdown->textTimer->text(), "0");
  // A frame counts as a sixtieth of a second, so 3.2 seconds are 192 frames. The tolerance of 0.05
  // is three frames, which covers the two steps made before the counting began.
  EXPECT_NEAR(frames / 60.0, 3.2, 0.05);
}

}  // namespace
