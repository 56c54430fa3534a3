/*
 * Drives the costume wardrobe, the purchase popup and the speaker toggle with hand-built nodes
 * inside a LobbyWorld, which each test creates anew. A chosen speaker or a tap changes the story
 * records and the slots, and what has to reach the server is read back as recorded requests. Slot
 * and popup meet in the static PopupBuyDress::selectedDress, which must name the slot before the
 * popup is initialised. Requests travel while frames run, so a test waits with Until or Settle
 * before it counts them.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/lobby/LobbyWorld.h"
#include "game/lobby/wardrobe/ViewCostume.h"
#include "game/story/records/DressData.h"
#include "game/story/records/ItemData.h"
#include "support/LogGuard.h"

namespace {

using engine::Node;
using engine::Ref;
using Vorlane::CustomDressItem;
using Vorlane::PopupBuyDress;
using vorlane::test::LobbyWorld;
using vorlane::test::LogCapture;

// The two child boxes are wired by hand because SetDress shows its result by switching them. The
// slot is handed out inactive, so one that is later found active was switched on by the view.
Ref<CustomDressItem> DressSlot(Node& parent) {
  Node& slot = parent.AddChild("CustomDressItem");
  auto item = slot.Add<CustomDressItem>();
  item->activeBox = Ref<Node>(slot.AddChild("activeBox"));
  item->lockBox = Ref<Node>(slot.AddChild("lockBox"));
  slot.SetActive(false);
  return item;
}

struct Wardrobe {
  explicit Wardrobe(LobbyWorld& world) {
    auto& root = world.frames.root().AddChild("ViewCostume");
    view = root.Add<Vorlane::ViewCostume>();
    // The capture refers to the node itself, not to the local name root, so it stays valid after
    // the constructor but not after the world is gone: declare the world first, as the tests do.
    view->listCostume.make = [&root] { return DressSlot(root); };
  }
  Ref<Vorlane::ViewCostume> view;
};

TEST(Wardrobe, SlotsArePackedWithTheValidCostumesAndMarkTheWornAndTheLocked) {
  LobbyWorld world;
  Wardrobe wardrobe(world);
  auto dresses = world.story->GetSpeakerAllDress("Ari");
  ASSERT_TRUE(dresses && dresses->size() == 2);
  // A costume without a valid item takes no slot: the next one moves up.
  auto missing = std::make_shared<Vorlane::DressData>(*dresses->front());
  missing->itemData.reset();
  dresses->insert(dresses->begin(), missing);
  Vorlane::ViewCostume::ActionChangeSpeaker("Ari");
  auto worn = world.story->GetLobbyCostume("Ari")->dressData;
  ASSERT_EQ(wardrobe.view->listCostume.size(), 2u);
  // The list now holds three entries and the view two slots, so slot k shows entry k + 1: slot 0
  // shows entry 1 and slot 1 entry 2.
  for (size_t k = 0; k < 2; ++k) {
    auto* slot = wardrobe.view->listCostume[k];
    auto& dress = (*dresses)[k + 1];
    EXPECT_TRUE(slot->node().activeSelf());
    EXPECT_EQ(slot->dressData, dress) << k;
    EXPECT_EQ(slot->activeBox->activeSelf(), dress == worn) << k;
    EXPECT_EQ(slot->lockBox->activeSelf(), !dress->itemData->hasItem) << k;
  }
  EXPECT_EQ(wardrobe.view->currentMainSpeaker, world.story->GetMainLobbyCostumeSpeaker());

  LogCapture log;
  Vorlane::ViewCostume::ActionChangeSpeaker("Nobody");
  EXPECT_TRUE(log.Contains("Nobody의 코스튬 정보 없음"));
  for (size_t k = 0; k < 2; ++k) EXPECT_FALSE(wardrobe.view->listCostume[k]->node().activeSelf());
}

// Opened while the standing character is still on its way, the wardrobe stays as it was and fills
// once the character stands: a player who opens it early is not left with an empty grid.
TEST(Wardrobe, OpenedBeforeTheStandingCharacterIsReadyItFillsOnceItIs) {
  LobbyWorld world;
  Wardrobe wardrobe(world);
  world.lobby->currentSpeaker = "Ari";
  world.lobby->isLobbyStandingInited = false;
  // Called only once, while the flag is false. What follows comes from running frames, so the view
  // itself has to keep watching the flag until the character stands.
  wardrobe.view->OnStartView();
  world.frames.Run(0.5);
  EXPECT_EQ(wardrobe.view->listCostume.size(), 0u);
  world.lobby->isLobbyStandingInited = true;
  world.frames.Run(0.1);
  ASSERT_EQ(wardrobe.view->listCostume.size(), 2u);
  EXPECT_TRUE(wardrobe.view->listCostume[0]->node().activeSelf());
  EXPECT_EQ(wardrobe.view->currentSpeaker, "Ari");
}

TEST(Wardrobe, TheMainButtonSendsOnlyForAnotherCharacterAndSetsTheRecordsAtOnce) {
  LobbyWorld world;
  world.AddText("6529", "Set as the lobby character.");
  Wardrobe wardrobe(world);
  std::string main = world.story->GetMainLobbyCostumeSpeaker();
  ASSERT_EQ(main, "Ari");
  Vorlane::ViewCostume::ActionChangeSpeaker("Ari");
  wardrobe.view->OnClickSetMain();
  Vorlane::ViewCostume::ActionChangeSpeaker("Bren");
  wardrobe.view->OnClickSetMain();
  wardrobe.view->OnClickSetMain();
  EXPECT_EQ(world.story->GetMainLobbyCostumeSpeaker(), "Bren") << "before the server answers";
  int alerts = 0;
  for (auto& [key, text] : world.Popups()) alerts += key == Vorlane::popup_key::kAutoDestroy;
  EXPECT_EQ(alerts, 2);
  // Three clicks give two requests and two alerts. The click for Ari, main already, gives neither;
  // both clicks for Bren give one each, even the second, made when the records already name Bren.
  world.Until([&] { return world.Received("setLobbyMainCharacter").size() == 2; });
  auto sent = world.Received("setLobbyMainCharacter");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["speaker"], "Bren");
}

TEST(Wardrobe, AnOwnedCostumeIsPutOnAndToldAndALockedOneOffersItselfForSale) {
  LobbyWorld world;
  LogCapture log;  // the fixture's models cannot be had here
  engine::ui::Popups::Register(std::string(Vorlane::popup_key::kBuyDress),
                               [](Node& parent) { return Ref<Node>(parent.AddChild("popup")); });
  auto slot = DressSlot(world.frames.root());
  auto dresses = world.story->GetSpeakerAllDress("Ari");
  std::shared_ptr<Vorlane::DressData> owned, locked;
  // The conditional picks the variable to assign to, so each costume lands in owned or locked by
  // its hasItem. The assertion after it fails if the fixture gives Ari no costume of one kind.
  for (auto& dress : *dresses) (dress->itemData->hasItem ? owned : locked) = dress;
  ASSERT_TRUE(owned && locked);
  world.lobby->currentSpeaker = "Ari";

  world.lobby->isMainBackgroundLoading = true;
  slot->SetDress(owned, false);
  slot->OnClickDressItem();
  world.lobby->isMainBackgroundLoading = false;
  slot->SetDress(locked, false);
  slot->OnClickDressItem();
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kBuyDress));
  EXPECT_EQ(PopupBuyDress::selectedDress.Get(), slot.Get());

  slot->SetDress(owned, false);
  slot->OnClickDressItem();
  EXPECT_EQ(world.story->GetLobbyCostume("Ari")->dressData, owned);
  world.Until([&] { return !world.Received("setLobbyCharacterDress").empty(); });
  auto sent = world.Received("setLobbyCharacterDress");
  ASSERT_EQ(sent.size(), 1u) << "the tap while loading was ignored";
  EXPECT_EQ(sent[0]["dress_id"], owned->dress_id);
  EXPECT_EQ(sent[0]["speaker"], "Ari");
}

// A slot holding the costume Ari does not own, and a popup with the nodes it switches. The item is
// shared with the slot, so a test can change what is for sale and read back what a purchase did.
// The price of 30 is the base of the numbers below: 29 is one short, and 100 leaves 70.
struct Purchase {
  explicit Purchase(LobbyWorld& world) {
    slot = DressSlot(world.frames.root());
    for (auto& dress : *world.story->GetSpeakerAllDress("Ari"))
      if (!dress->itemData->hasItem) slot->SetDress(dress, false);
    item = slot->itemData;
    item->price = 30;
    auto& root = world.frames.root().AddChild("QuillPopupBuyDress");
    popup = root.Add<PopupBuyDress>();
    popup->textPrice = root.AddChild("textPrice").Add<engine::text::Label>();
    popup->priceIcon = Ref<Node>(root.AddChild("priceIcon"));
    popup->textCantPurchase = Ref<Node>(root.AddChild("textCantPurchase"));
  }
  // selectedDress comes first, since it tells the popup what is for sale. Call this again after
  // changing the item: the coupon test does so to bring back the price.
  void Open() {
    PopupBuyDress::selectedDress = slot;
    popup->InitPopup();
  }
  Ref<CustomDressItem> slot;
  std::shared_ptr<Vorlane::ItemData> item;
  Ref<PopupBuyDress> popup;
};

TEST(BuyDress, ACouponCostumeCannotBeBoughtAndTooLittleEnergyLeadsToTheShop) {
  LobbyWorld world;
  world.AddText("101273", "Visit the shop?");
  Purchase buy(world);
  buy.item->product_type = "coupon";
  buy.Open();
  EXPECT_TRUE(buy.popup->textCantPurchase->activeSelf());
  EXPECT_FALSE(buy.popup->textPrice->node().activeSelf());
  EXPECT_FALSE(buy.popup->isPurchasable);
  buy.popup->OnClickBuy();

  buy.item->product_type = "";
  buy.Open();
  EXPECT_TRUE(buy.popup->textPrice->node().activeSelf());
  EXPECT_EQ(buy.popup->textPrice->text(), "30");
  world.user->primeCurrency = 29;
  buy.popup->OnClickBuy();
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kConfirm));
  // A request could still be under way right after the click, so its absence means something only
  // after the world has settled.
  world.Settle();
  EXPECT_TRUE(world.Received("buyCostume").empty());
}

TEST(BuyDress, APurchaseUnlocksTheSlotOnceAndARefusalLeavesItLocked) {
  LobbyWorld world;
  world.AddText("80142", "Not enough.");
  world.AddText("6542", "Costume bought.");
  Purchase buy(world);
  world.user->primeCurrency = 100;
  buy.Open();
  world.On("buyCostume", [](const engine::Json&, httplib::Response& out) {
    LobbyWorld::Reply(out, {{"result", 0}, {"messageID", "80142"}, {"message", "no"}});
  });
  buy.popup->OnClickBuy();
  buy.popup->OnClickBuy();  // on its way already
  world.Settle();
  EXPECT_EQ(world.Received("buyCostume").size(), 1u);
  EXPECT_FALSE(buy.item->hasItem);
  EXPECT_TRUE(buy.slot->lockBox->activeSelf());
  EXPECT_EQ(world.user->primeCurrency, 100);

  world.On("buyCostume", [](const engine::Json& body, httplib::Response& out) {
    LobbyWorld::Reply(out, {{"result", 1}, {"prime_currency", 70}, {"item_id", body["item_id"]}});
  });
  // Clicked without a new Open: the refusal must have lifted whatever held back the second click,
  // or no second request would arrive.
  buy.popup->OnClickBuy();
  world.Settle();
  ASSERT_EQ(world.Received("buyCostume").size(), 2u);
  EXPECT_EQ(world.Received("buyCostume")[1]["item_id"], buy.item->item_id);
  EXPECT_TRUE(buy.item->hasItem);
  EXPECT_FALSE(buy.slot->lockBox->activeSelf());
  EXPECT_FALSE(buy.slot->activeBox->activeSelf()) << "buying does not put it on";
  EXPECT_EQ(world.user->primeCurrency, 70);
  EXPECT_TRUE(world.Until([&] {
    for (auto& [key, text] : world.Popups())
      if (text == "Costume bought.") return true;
    return false;
  }));
}

TEST(SpeakerToggle, ACharacterWithoutProfileAnswersWithItsAlert) {
  LobbyWorld world;
  auto& node = world.frames.root().AddChild("SpeakerToggle");
  // Held inactive until the speaker is set, so that the toggle wakes with its name in place.
  node.SetActive(false);
  auto toggle = node.Add<Vorlane::SpeakerToggle>();
  toggle->speaker = "Nobody";
  node.SetActive(true);
  world.frames.Step();
  toggle->OnToggle();
  EXPECT_FALSE(toggle->isToggleOn);
  ASSERT_FALSE(world.Popups().empty());
  EXPECT_EQ(world.Popups().back().second, "연결된 프로필 없음");
}

}  // namespace
