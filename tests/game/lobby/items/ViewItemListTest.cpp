/*
 * Follows an item from its record to its slot in the list and on to the gift request. A slot shows
 * count, button and colour from the item it was filled with; a tap opens a confirm popup, and the
 * popup's first action sends the request. The tests run that action by hand, answer with a
 * prepared reply and then look at the item and the popups. The collection tests use the story's
 * inventory, where being found and being held are separate states.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/core/views/PopupGameAbility.h"
#include "game/lobby/LobbyWorld.h"
#include "game/lobby/items/ViewItemList.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/ProfileData.h"
#include "game/story/records/SideUnlockData.h"

namespace {

using engine::Json;
using engine::Node;
using engine::Ref;
using Vorlane::ItemElement;
using Vorlane::ViewItemList;
using vorlane::test::LobbyWorld;

// Builds a slot whose downloader and picture share the icon node, while the button sits on the
// cell itself. The tests read the grey flag through targetImage, so that link has to be set.
Ref<ItemElement> MakeSlot(Node& parent) {
  Node& cell = parent.AddChild("ItemElement");
  auto slot = cell.Add<ItemElement>();
  slot->textQuntity = cell.AddChild("textQuntity").Add<engine::text::Label>();
  Node& icon = cell.AddChild("thumbnailImage");
  slot->thumbnailImage = icon.Add<Vorlane::ImageRequireDownload>();
  slot->thumbnailImage->targetImage = icon.Add<engine::gfx::Image>();
  slot->button = cell.Add<engine::ui::Button>();
  return slot;
}

// A lobby with the item texts, the popups a gift can open, a receiver and a wired list view. The
// texts differ in wording and the placeholders are in a chosen order, so a swapped argument shows:
// "6730" takes the item first, then the count, then the receiver.
struct ItemWorld : LobbyWorld {
  ItemWorld() {
    for (auto [id, text] : std::initializer_list<std::pair<const char*, const char*>>{{"6727", "{0} held"},
                                                                                      {"6728", "Not found"},
                                                                                      {"6729", "{0}/{1}"},
                                                                                      {"6730", "Give {1} {0} to {2}?"},
                                                                                      {"6732", "A key."},
                                                                                      {"6741", "Raises affinity."},
                                                                                      {"4000", "{0} {1} {2}"}})
      AddText(id, text);
    // The popups are bare nodes, because the tests read a popup's key, texts and actions and not
    // its looks.
    for (auto key :
         {Vorlane::popup_key::kPresentConfirm, Vorlane::popup_key::kKeyItemConfirm, Vorlane::popup_key::kGameAbility})
      engine::ui::Popups::Register(std::string(key), [](Node& parent) { return Ref<Node>(parent.AddChild("popup")); });
    // Gifts go to the lobby's current profile, so it is set before a slot is tapped.
    lobby->currentProfile = story->GetSpeakerProfile("Ari");
    Node& root = frames.root().AddChild("ViewItemList");
    view = root.Add<ViewItemList>();
    view->textCollectionStatus = root.AddChild("status").Add<engine::text::Label>();
    view->btnSpecialEpisode = Ref<Node>(root.AddChild("btnSpecialEpisode"));
    view->makeElement = [&root] { return MakeSlot(root); };
    frames.Step();
  }
  // Looks an item up by id and returns null when the inventory has none, which is why some tests
  // assert the result before changing it.
  std::shared_ptr<Vorlane::ItemData> Item(int id) {
    for (auto& item : story->inventoryItemList)
      if (item->item_id == id) return item;
    return nullptr;
  }
  Ref<ViewItemList> view;
};

// Two flags decide three looks. An item that is held can be tapped; one that was found but is used
// up is disabled in full colour with "0 held"; one that was never found is disabled, grey and
// reads "Not found".
TEST(ItemElement, ShowsItsCountAndGreysWhatWasNeverFound) {
  ItemWorld world;
  auto slot = MakeSlot(world.frames.root());
  auto item = world.Item(5);
  ASSERT_TRUE(item);
  struct Case {
    int count;
    bool unlocked, enabled, grey;
    const char* text;
  };
  // The same slot takes the cases in turn, and the last one follows the grey case to prove that
  // colour and button come back.
  for (auto c : {Case{2, true, true, false, "2 held"},
                 {0, true, false, false, "0 held"},
                 {0, false, false, true, "Not found"},
                 {1, true, true, false, "1 held"}}) {
    item->hasItemCount = c.count;
    item->is_unlock = c.unlocked;
    slot->Init(item);
    EXPECT_EQ(slot->button->interactable(), c.enabled) << c.count << c.unlocked;
    EXPECT_EQ(slot->thumbnailImage->targetImage->grey(), c.grey) << c.count << c.unlocked;
    EXPECT_EQ(slot->textQuntity->text(), c.text);
  }
}

// The change shown in the popup is the server's value, sign included, so -3 must arrive as -3. The
// request names the item, the receiver's profile and a quantity of one.
TEST(ItemElement, AGiftRaisesTheAbilityAndIsSpent) {
  ItemWorld world;
  world.On("useGiftItem", [](const Json& body, httplib::Response& out) {
    LobbyWorld::Reply(
        out,
        {{"result", 1}, {"ability_value", -3}, {"ability_id", 1}, {"gift_limit_value", 30}, {"current_gift_value", 6}});
  });
  auto item = world.Item(5);
  item->hasItemCount = 2;
  item->hasItem = true;
  auto slot = MakeSlot(world.frames.root());
  slot->Init(item);
  slot->OnClickItem();
  auto popups = engine::ui::Popups::Active();
  ASSERT_FALSE(popups.empty());
  EXPECT_EQ(popups.back()->key, Vorlane::popup_key::kPresentConfirm);
  EXPECT_EQ(popups.back()->call().texts[0], "Give 1 Rose to Ari?");
  // Action 0 is the confirm action. The request is sent from here, not from the tap that opened
  // the popup.
  popups.back()->call().actions[0]();
  ASSERT_TRUE(world.Until([&] { return world.HasPopup(Vorlane::popup_key::kGameAbility); }));
  auto sent = world.Received("useGiftItem").back();
  EXPECT_EQ(sent.value("item_id", 0), 5);
  EXPECT_EQ(sent.value("profile_id", 0), world.lobby->currentProfile->profile_id);
  EXPECT_EQ(sent.value("quantity", 0), 1);
  // The reply gives no item count, so the drop from 2 to 1 is made on the client once the gift is
  // accepted.
  EXPECT_EQ(item->hasItemCount, 1);
  EXPECT_EQ(Vorlane::PopupGameAbility::abilityValue, -3);
  EXPECT_EQ(Vorlane::PopupGameAbility::targetCharacter, "Ari");
}

// The reply still has result 1. What marks the refusal is an ability value of 0 with the current
// gift value at its limit, 30 of 30, against 6 of 30 in the accepted gift. The item must then not
// be spent, and a message popup takes the place of the ability popup.
TEST(ItemElement, AGiftPastTheLimitChangesNothing) {
  ItemWorld world;
  world.On("useGiftItem", [](const Json&, httplib::Response& out) {
    LobbyWorld::Reply(
        out,
        {{"result", 1}, {"ability_value", 0}, {"ability_id", 1}, {"gift_limit_value", 30}, {"current_gift_value", 30}});
  });
  auto item = world.Item(5);
  item->hasItemCount = 2;
  auto slot = MakeSlot(world.frames.root());
  slot->Init(item);
  slot->OnClickItem();
  engine::ui::Popups::Active().back()->call().actions[0]();
  // Nothing on the item changes that could be waited for, so the wait is for the request to arrive
  // and the world to settle.
  ASSERT_TRUE(world.Until([&] { return !world.Received("useGiftItem").empty() && world.Settle(); }));
  EXPECT_EQ(item->hasItemCount, 2);
  EXPECT_FALSE(world.HasPopup(Vorlane::popup_key::kGameAbility));
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kAutoDestroy));
}

// The special button follows the unlock flag of the collection rule and not the counter. With the
// counter full the button still stays hidden until the rule's own flag is set and the view starts
// again.
TEST(ViewItemList, CountsTheCollectionAndKeepsTheSpecialButtonForItsRule) {
  ItemWorld world;
  for (auto& item : world.story->inventoryItemList) item->is_unlock = true;
  world.view->OnStartView();
  size_t total = world.story->inventoryItemList.size();
  ASSERT_GT(total, 0u);
  EXPECT_EQ(world.view->itemList.size(), total);
  EXPECT_EQ(world.view->textCollectionStatus->text(), std::to_string(total) + "/" + std::to_string(total));
  // Every item found, but the "allItem" rule is not unlocked yet.
  EXPECT_FALSE(world.view->btnSpecialEpisode->activeSelf());
  world.story->GetItemCollectSideUnlock()->is_unlock = true;
  world.view->OnStartView();
  EXPECT_TRUE(world.view->btnSpecialEpisode->activeSelf());
}

}  // namespace

namespace {

// Items that come by mail or a reward arrive as owned quantities; one held is one found, and it stays
// found once given away.
TEST(ViewItemList, AnItemReceivedCountsForTheCollection) {
  ItemWorld world;
  auto item = world.Item(5);
  ASSERT_TRUE(item);
  item->is_unlock = false;
  item->hasItemCount = 0;
  // A quantity of 2 has to set the count and also mark the item as found, though the update says
  // nothing about finding.
  world.story->UpdateItemOwnership(Json::array({{{"item_id", 5}, {"current_quantity", 2}}}));
  EXPECT_TRUE(item->is_unlock);
  EXPECT_EQ(item->hasItemCount, 2);
  // At quantity 0 the item is no longer held, but the found mark must not be cleared with it.
  world.story->UpdateItemOwnership(Json::array({{{"item_id", 5}, {"current_quantity", 0}}}));
  EXPECT_TRUE(item->is_unlock) << "found once, found for good";
  EXPECT_FALSE(item->hasItem);
}

}  // namespace
