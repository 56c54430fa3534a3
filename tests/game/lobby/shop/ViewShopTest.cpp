/*
 * Fills a shop from a made-up catalogue, purchase history and store price list, then checks which
 * packages get a control and what each shows. ShopWorld starts with one package control and a
 * function that makes more. A test calls Catalogue first and OnStartView after it, because the
 * shop sorts what billing holds at that moment. Smaller tests cover price formatting, the star
 * count of an energy pack, and a mission banner that asks the server for its reward once.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/services/Platform.h"
#include "engine/text/Label.h"
#include "game/core/BillingManager.h"
#include "game/lobby/LobbyWorld.h"
#include "game/lobby/shop/ProductPackCtrl.h"
#include "game/lobby/shop/ViewShop.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/ProductData.h"

namespace {

using engine::Json;
using engine::Node;
using engine::Ref;
using Vorlane::HorizontalPackCtrl;
using Vorlane::ProductData;
using Vorlane::ViewShop;
using vorlane::test::LobbyWorld;

Json Product(int master, const std::string& id, const std::string& type, int max, const std::string& os = "android") {
  return {{"master_id", master},    {"product_id", id}, {"product_type", type},   {"max_count", max},
          {"title", id + " title"}, {"os_type", os},    {"detail", Json::array()}};
}

Ref<Vorlane::ProductPackCtrl> MakePackage(Node& parent) {
  Node& row = parent.AddChild("HorizontalPackCtrl");
  auto control = row.Add<HorizontalPackCtrl>();
  control->textPrice = row.AddChild("textPrice").Add<engine::text::Label>();
  control->soldOut = Ref<Node>(row.AddChild("soldOut"));
  return control;
}

// The shop over a catalogue and a history, with store prices for every product whose id has no
// "unpriced" in it.
struct ShopWorld : LobbyWorld {
  ShopWorld() {
    billing = frames.root().AddChild("Billing").Add<Vorlane::BillingManager>();
    Node& root = frames.root().AddChild("ViewShop");
    shop = root.Add<ViewShop>();
    shop->listPackageProducts.push_back(MakePackage(root));
    // Stands in for cloning a control, and ignores the one it is given. `root` is captured by
    // reference, but that binds to the node itself, which the scene keeps after this constructor
    // ends.
    shop->copyControl = [&root](Vorlane::ProductPackCtrl&) { return MakePackage(root); };
    frames.Step();
    user->completeReadUserData = true;
    for (auto [id, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"6740", "Up to {0}"}, {"6750", "No ads"}, {"6629", "Share"}, {"5159", "Review"}, {"5210", "Done"}})
      AddText(id, text);
  }
  // Products and history are appended while the store is replaced, so a second call would leave
  // the earlier products without prices. Each priced product costs 4.99 USD. History rows carry
  // the product id "x", so a purchase can be matched by its master id alone.
  void Catalogue(std::vector<Json> products, std::vector<int> bought) {
    Json prices = Json::object();
    for (auto& product : products) {
      std::string id = product["product_id"];
      if (id.find("unpriced") == std::string::npos) prices[id] = {{"price", 4.99}, {"currency", "USD"}};
      billing->availableProducts.push_back(std::make_shared<ProductData>(product));
    }
    engine::services::Current().store = std::make_unique<engine::services::SettingsStore>(Json{{"products", prices}});
    for (int master : bought)
      billing->userHistory.push_back(
          std::make_shared<Vorlane::PurchaseHistoryData>(Json{{"product_master_id", master}, {"product_id", "x"}}));
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> ids;
    for (auto& control : shop->listPackageProducts)
      if (control->node().activeSelf()) ids.push_back(control->productID);
    return ids;
  }
  Ref<Vorlane::BillingManager> billing;
  Ref<ViewShop> shop;
};

// Thousands are grouped by commas. Amounts with a fraction get two digits, so 0.5 reads 0.50, and
// the whole amounts here get none.
TEST(ProductPackCtrl, PricesReadAsTheStoreGivesThem) {
  struct Case {
    double price;
    const char* currency;
    const char* shown;
  };
  for (auto [price, currency, shown] : {Case{1200, "KRW", "1,200 KRW"},
                                        {4.99, "USD", "4.99 USD"},
                                        {1234567, "KRW", "1,234,567 KRW"},
                                        {0.5, "USD", "0.50 USD"},
                                        {99, "JPY", "99 JPY"}})
    EXPECT_EQ(Vorlane::FormatStorePrice(price, currency), shown);
}

TEST(ViewShop, SortsTheCatalogueIntoAvailableSoldOutAndGeneral) {
  ShopWorld world;
  // Of these six, the iOS package lands in no list. Packages 2 and 5 have reached their limit of
  // one and count as sold out, package 3 was bought once of three and stays purchasable beside
  // package 4, and the base product goes to the general list.
  world.Catalogue({Product(1, "pack_ios", "package", 1, "iOS"), Product(2, "pack_bought", "package", 1),
                   Product(3, "pack_thrice", "package", 3), Product(4, "pack_new", "package", 1),
                   Product(5, "pack_x_offer", "package", 1), Product(6, "stars", "base", 0)},
                  {2, 3, 5});
  world.shop->OnStartView();
  EXPECT_TRUE(ViewShop::isShopActive);
  // Available first, then what is sold out and not an offer, in controls made as they are needed.
  EXPECT_EQ(world.Shown(), (std::vector<std::string>{"pack_thrice", "pack_new"}));
  ASSERT_EQ(world.shop->listPurchasable.size(), 2u);
  ASSERT_EQ(world.shop->listSoldOut.size(), 2u);
  ASSERT_EQ(world.shop->_listGeneralProductsData.size(), 1u);
  // Bought once of three: still for sale, with the sold-out mark on its row.
  auto& thrice = *world.shop->listPackageProducts[0];
  EXPECT_TRUE(thrice.soldOut->activeSelf());
  EXPECT_EQ(thrice.textPrice->text(), "4.99 USD");
  EXPECT_FALSE(world.shop->listPackageProducts[1]->soldOut->activeSelf());
  // The panel tells of the package in front.
  world.shop->OnBannerChanged(1, 0);
  EXPECT_EQ(world.shop->currentPanelProduct->product_id, "pack_new");
  world.shop->OnHideView();
  EXPECT_FALSE(ViewShop::isShopActive);
}

TEST(ViewShop, SoldOutPackagesFillTheControlsLeftOver) {
  ShopWorld world;
  for (int i = 0; i < 3; ++i) world.shop->listPackageProducts.push_back(MakePackage(world.frames.root()));
  // Two packages can be bought and three are sold out, with four controls at hand. "a" and "b"
  // come first, "c" and "d" take the two controls left, and "e" gets none: controls are not added
  // for sold-out packages.
  world.Catalogue({Product(1, "a", "package", 1), Product(2, "b", "package", 1), Product(3, "c", "package", 1),
                   Product(4, "d", "package", 1), Product(5, "e", "package", 1)},
                  {3, 4, 5});
  world.shop->OnStartView();
  EXPECT_EQ(world.Shown(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(world.shop->listPackageProducts.size(), 4u);
}

TEST(ViewShop, AProductTheStoreDoesNotKnowKeepsItsPriceLabel) {
  ShopWorld world;
  world.Catalogue({Product(1, "pack_unpriced", "package", 1)}, {});
  // The marker text has to be set before opening. The store has no price for this id, so the label
  // must still hold it afterwards, though the row itself is shown.
  world.shop->listPackageProducts[0]->textPrice->SetText("before");
  world.shop->OnStartView();
  EXPECT_FALSE(world.shop->listPackageProducts[0]->isInit);
  EXPECT_EQ(world.shop->listPackageProducts[0]->textPrice->text(), "before");
  EXPECT_EQ(world.Shown().size(), 1u);
}

TEST(ViewShop, OpenedBeforeTheUserDataItShowsNothing) {
  ShopWorld world;
  world.user->completeReadUserData = false;
  world.Catalogue({Product(1, "a", "package", 1)}, {});
  world.shop->OnStartView();
  EXPECT_FALSE(ViewShop::isShopActive);
  // An empty product id shows that the control was never given a product, even though the
  // catalogue holds one.
  EXPECT_EQ(world.shop->listPackageProducts[0]->productID, "");
}

TEST(EnergyPackCtrl, CountsMainAndBonusStarsButNotTheFirstPurchaseBonus) {
  ShopWorld world;
  auto star = std::make_shared<Vorlane::ItemData>(
      Json{{"id", 1}, {"is_prime", 1}, {"is_ability", 0}, {"is_unlock", 1}, {"has_item", 0}});
  world.story->allItemDataList.insert(world.story->allItemDataList.begin(), star);
  Json energy = Product(1, "stars", "base", 0);
  // Main quantities go before the plus and bonus ones after it, giving 100+20. The third row is
  // marked as main too, but belongs to a first purchase; counting it would give 150+20.
  energy["detail"] = Json::array({Json{{"is_main", 1}, {"quantity", 100}, {"first_purchase", 0}, {"item_id", 1}},
                                  Json{{"is_main", 0}, {"quantity", 20}, {"first_purchase", 0}, {"item_id", 1}},
                                  Json{{"is_main", 1}, {"quantity", 50}, {"first_purchase", 1}, {"item_id", 1}}});
  world.Catalogue({energy}, {});
  Node& row = world.frames.root().AddChild("EnergyPackCtrl");
  auto pack = row.Add<Vorlane::EnergyPackCtrl>();
  pack->textQuantity = row.AddChild("textQuantity").Add<engine::text::Label>();
  // The pack is given an id and not a record, so the catalogue must be filled before this call.
  pack->InitProduct("stars");
  EXPECT_EQ(pack->textQuantity->text(), "100+20");
}

TEST(MissionBanner, ADoneMissionOpensItsPageAndSendsNothing) {
  ShopWorld world;
  world.AddText("6123", "Mission reward");
  world.system->currentInstallURL = "https://store.example/app";
  world.On("rewardPackageMission", [](const Json& body, httplib::Response& out) {
    LobbyWorld::Reply(
        out, {{"result", 1}, {"mission", body.value("mission", "")}, {"add_energy", 10}, {"prime_currency", 70}});
  });
  Node& row = world.frames.root().AddChild("MissionBanner");
  auto banner = row.Add<Vorlane::MissionBanner>();
  banner->missionType = "review";
  banner->textState = row.AddChild("textState").Add<engine::text::Label>();
  banner->InitMissionBanner();
  banner->OnClickMissionBanner();
  // The progress is set on the user once the reply has come in, so the balance and the popup are
  // checked after this wait.
  ASSERT_TRUE(world.Until([&] { return world.user->reviewMissionProgress == 1; }));
  EXPECT_EQ(world.user->primeCurrency, 70);
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kResourceGet));
  EXPECT_EQ(banner->progress, 1);
  // The progress is now 1, so this click must not ask for the reward again; the count after Settle
  // is still the first request.
  banner->OnClickMissionBanner();
  world.Settle();
  EXPECT_EQ(world.Received("rewardPackageMission").size(), 1u);
}

}  // namespace
