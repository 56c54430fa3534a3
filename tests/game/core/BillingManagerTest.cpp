/*
 * Checks the shop's catalogue and purchase history, and the order of steps in deleting an account,
 * against server replies that the tests script by function name. A shop test registers its
 * replies, asks for both lists and waits until the traffic has settled before reading the billing
 * manager. Registering a name again changes the reply for later requests, which is how a good
 * answer is followed by a refusal. The deletion test needs no billing manager and watches the
 * sign-in service and the logged popups.
 */
#include <gtest/gtest.h>

#include "game/core/BillingManager.h"
#include "game/core/CoreWorld.h"
#include "game/story/records/ProductData.h"
#include "support/LogGuard.h"

namespace vorlane::test {
namespace {

using engine::Json;
using Vorlane::BillingManager;
using Vorlane::NetworkLoader;

struct ShopWorld : CoreWorld {
  ShopWorld() {
    engine::BuildScope scope;
    billing = frames.root().AddChild("Billing").Add<BillingManager>();
  }
  // The function returns nothing because ASSERT_TRUE requires that. A failed wait leaves this
  // function alone, and the test that called it goes on.
  void Ask() {
    NetworkLoader::RequestGameProductList();
    NetworkLoader::RequestUserPurchaseHistory();
    ASSERT_TRUE(Settle());
  }
  engine::Ref<BillingManager> billing;
};

Json Product(int master, const std::string& id) {
  return {{"master_id", master}, {"product_id", id}, {"detail", Json::array()}};
}
// The purchase number is the same in all rows, so two rows with one master id must still count as
// two purchases.
Json Row(int master, const std::string& id) {
  return {{"purchase_no", 1}, {"product_master_id", master}, {"product_id", id}};
}

TEST(BillingManager, TheCatalogueAndTheHistoryAreReadAndCounted) {
  ShopWorld world;
  world.On("getStoreProductList", [](const Json&, httplib::Response& out) {
    CoreWorld::Reply(out,
                     {{"result", 1}, {"product", {Product(7, "pack_a"), Product(8, "pack_b"), Product(9, "pack_a")}}});
  });
  world.On("getUserPurchaseHistory", [](const Json&, httplib::Response& out) {
    CoreWorld::Reply(out, {{"result", 1}, {"history", {Row(7, "pack_a"), Row(7, "pack_a"), Row(9, "vorlane_noads")}}});
  });
  LogCapture log;
  world.Ask();
  auto& shop = *world.billing;
  ASSERT_EQ(shop.availableProducts.size(), 3u);
  EXPECT_EQ(shop.GetGameProductItemMasterInfo("pack_a")->master_id, 7) << "the first of two with that id";
  EXPECT_EQ(shop.GetGameProductItemMasterInfo("pack_c"), nullptr);
  // Purchases are counted by master id: two history rows carry 7 and none carries 8.
  EXPECT_EQ(shop.CheckProductPurchaseCount(7), 2);
  EXPECT_EQ(shop.CheckProductPurchaseCount(8), 0);
  // That row has master id 9, which the catalogue gives to pack_a, so the flag has to come from
  // the product id.
  EXPECT_TRUE(world.user->hasNoAds) << "a history row of ad removal sets the flag";
  EXPECT_EQ(world.Received("getStoreProductList").at(0)["lang"], "EN");
}

TEST(BillingManager, ARefusedReplyKeepsTheListsThatAreHeld) {
  ShopWorld world;
  world.On("getStoreProductList", [](const Json&, httplib::Response& out) {
    CoreWorld::Reply(out, {{"result", 1}, {"product", {Product(7, "pack_a")}}});
  });
  world.On("getUserPurchaseHistory", [](const Json&, httplib::Response& out) {
    CoreWorld::Reply(out, {{"result", 1}, {"history", {Row(7, "pack_a")}}});
  });
  world.Ask();
  // One refusal is valid JSON with result 0 and empty lists, the other is not JSON at all. Neither
  // may empty what is held, so both sizes stay at 1.
  for (std::string refusal : {R"({"result":0,"product":[],"history":[]})", "Service Unavailable"}) {
    world.On("getStoreProductList",
             [refusal](const Json&, httplib::Response& out) { out.set_content(refusal, "text/plain"); });
    world.On("getUserPurchaseHistory",
             [refusal](const Json&, httplib::Response& out) { out.set_content(refusal, "text/plain"); });
    LogCapture log;
    world.Ask();
    EXPECT_EQ(world.billing->availableProducts.size(), 1u) << refusal;
    EXPECT_EQ(world.billing->CheckProductPurchaseCount(7), 1) << refusal;
  }
  // An empty catalogue is a catalogue.
  world.On("getStoreProductList", [](const Json&, httplib::Response& out) {
    // With result 1 the empty list replaces the held one. The history request still gets the last
    // refusal from the loop.
    CoreWorld::Reply(out, {{"result", 1}, {"product", Json::array()}});
  });
  LogCapture log;
  world.Ask();
  EXPECT_TRUE(world.billing->availableProducts.empty());
  EXPECT_TRUE(log.Contains("### 판매가능 상품 수  : 0"));
}

TEST(AccountDeletion, TheSignInPlayerGoesOnlyAfterTheServerHasConfirmed) {
  for (bool confirmed : {false, true}) {
    CoreWorld world;
    world.AddText("6008", "Your account is gone.");
    auto& service = *engine::services::Current().signIn;
    bool signedIn = false;
    // The player is signed in directly on the service, and the wait is needed because the answer
    // comes through a callback. Without a signed-in player the check after the deletion would
    // prove nothing.
    service.SignInAnonymously().Then([&](auto&) { signedIn = true; });
    ASSERT_TRUE(world.Until([&] { return signedIn; }));
    world.On("deleteAccount", [confirmed](const Json&, httplib::Response& out) {
      CoreWorld::Reply(
          out, confirmed ? Json{{"result", 1}} : Json{{"result", 0}, {"messageID", "7001"}, {"message", "later"}});
    });
    LogCapture log;
    world.system->DeleteOrvanAccount();
    ASSERT_TRUE(world.Until([&] { return log.Contains("popup"); }));
    // The extra time after the popup would expose a sign-out that came late in the refused case.
    world.frames.Run(0.2);
    EXPECT_EQ(service.IsSignedIn(), !confirmed);
    EXPECT_EQ(log.Contains("popup QuillPopupOneButtonCallback: Your account is gone."), confirmed);
    // The popup for a refusal carries the server's own message, later, in brackets after the text.
    EXPECT_EQ(log.Contains("popup QuillPopupOneButton: Not enough energy. [later]"), !confirmed);
  }
}

}  // namespace
}  // namespace vorlane::test
