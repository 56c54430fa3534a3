// Balances, purchases and rewards: prices come from the story, nothing is paid twice, nothing goes below 0.
#include "ServerFixture.h"

namespace vorlane::test {
namespace {

class Economy : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    LoginNew();
    start_ = Energy();
  }
  int64_t start_ = 0;
};

TEST_F(Economy, APurchaseThatArrivesTwiceIsPaidOnce) {
  // Chapter 2's first paid choice costs 5 stars in the script; the request's own price is ignored.
  Json choice = {{"func", "purchaseSelection"},        {"episode_id", 102}, {"selection_group", 1}, {"selection_no", 1},
                 {"script_text", "Pay him in stars."}, {"price", 0}};
  Json first = Call(choice);
  ASSERT_EQ(first["result"], 1);
  EXPECT_EQ(first["prime_currency"], start_ - 5);
  EXPECT_EQ(Call(choice)["prime_currency"], start_ - 5);
  Json detail = Call({{"func", "getPackageStoryInfo"}});
  EXPECT_EQ(detail["selectionPurchase"]["102"].size(), 1u);

  Json costume = {{"func", "buyCostume"}, {"item_id", 41}};
  EXPECT_EQ(Call(costume)["prime_currency"], start_ - 35);
  EXPECT_EQ(Call(costume)["prime_currency"], start_ - 35);
  Json pack = {{"func", "purchaseDLC"}, {"dlc_id", 1}};
  EXPECT_EQ(Call(pack)["prime_currency"], start_ - 60);
  EXPECT_EQ(Call(pack)["prime_currency"], start_ - 60);
}

TEST_F(Economy, NoBalanceGoesBelowZero) {
  ASSERT_EQ(start_, 60);
  ASSERT_EQ(Call({{"func", "buyCostume"}, {"item_id", 41}})["result"], 1);  // 30
  ASSERT_EQ(Call({{"func", "purchaseDLC"}, {"dlc_id", 1}})["result"], 1);   // 25
  EXPECT_EQ(Energy(), 5);
  EXPECT_EQ(
      Call({{"func", "purchaseSelection"}, {"episode_id", 102}, {"selection_group", 2}, {"selection_no", 2}})["result"],
      1);
  EXPECT_EQ(Energy(), 2);
  Json refused =
      Call({{"func", "purchaseSelection"}, {"episode_id", 102}, {"selection_group", 1}, {"selection_no", 1}});
  EXPECT_EQ(refused["result"], 0);
  EXPECT_EQ(refused["messageID"], "80142");
  EXPECT_EQ(Call({{"func", "resetGameProgress"}, {"episode_id", 102}, {"is_free", true}})["messageID"], "80142");
  EXPECT_EQ(Energy(), 2);
  EXPECT_EQ(Call({{"func", "getPackageStoryInfo"}})["selectionPurchase"]["102"].size(), 1u)
      << "the refused one is not bought";
}

TEST_F(Economy, CouponsMailAndTimerRewardsTakeEffectOnce) {
  Json coupon = {{"func", "requestSingleGameCoupon"}, {"coupon_code", "lantern"}};
  Json used = Call(coupon);
  ASSERT_EQ(used["result"], 1);
  EXPECT_EQ(used["dlcName"], "Letters from the Lighthouse");
  EXPECT_EQ(Call(coupon)["messageID"], "80206");
  EXPECT_EQ(Call({{"func", "requestSingleGameCoupon"}, {"coupon_code", "NOPE"}})["messageID"], "80205");
  EXPECT_EQ(Call({{"func", "getGameScript"}, {"episode_id", 501}})["result"], 1) << "the coupon opened its pack";

  Json mail = Call({{"func", "getUserMailList"}});
  ASSERT_FALSE(mail["mailList"].empty());
  int64_t id = 0, quantity = 0;
  for (auto& m : mail["mailList"])
    if (m["item_id"] == 1 && m["mail_type"] == "general") id = m["id"], quantity = m["quantity"];
  ASSERT_GT(id, 0);
  Json receive = {{"func", "receiveSingleMail"}, {"id", id}};
  EXPECT_EQ(Call(receive)["prime_currency"], start_ + quantity);
  EXPECT_EQ(Call(receive)["prime_currency"], start_ + quantity);
  int64_t before = Energy();
  Json all = Call({{"func", "receiveAllMail"}});
  EXPECT_TRUE(all["mailList"].empty());
  EXPECT_GT(Energy(), before);
  EXPECT_EQ(Call({{"func", "receiveAllMail"}})["prime_currency"], Energy());

  // At 13:30 three of the day's rewards have fallen due, whatever the count asked for.
  before = Energy();
  Json timer = {{"func", "requestTimerReward"}, {"request_count", 6}, {"localTime", "2026-03-05 13:30:00"}};
  EXPECT_EQ(Call(timer)["getPrime"], 15);
  EXPECT_EQ(Call(timer)["getPrime"], 0);
  EXPECT_EQ(Energy(), before + 15);
  Json later = {{"func", "requestTimerReward"}, {"request_count", 1}, {"localTime", "2026-03-05 14:05:00"}};
  EXPECT_EQ(Call(later)["getPrime"], 5);
  // The reward day runs from eight to eight: before eight the next morning the rest of the day's six are
  // still there, and from eight a new day's first falls due.
  Json early = {{"func", "requestTimerReward"}, {"request_count", 6}, {"localTime", "2026-03-06 07:30:00"}};
  EXPECT_EQ(Call(early)["getPrime"], 10);
  EXPECT_EQ(Call(early)["timer_reward_count"], 6);
  Json morning = {{"func", "requestTimerReward"}, {"request_count", 6}, {"localTime", "2026-03-06 08:00:00"}};
  EXPECT_EQ(Call(morning)["getPrime"], 5);
}

// A gift raises an ability of the character it is given to: the sea glass is Pelo's, so given to Pelo
// it raises Pelo's affinity, and given to Noreth her courage.
TEST_F(Economy, AGiftRaisesTheAbilityOfTheCharacterItIsGivenTo) {
  Call({{"func", "receiveAllMail"}});  // the welcome gifts: two pieces of sea glass among them
  Json toPelo = {{"func", "useGiftItem"}, {"item_id", 20}, {"profile_id", 2}, {"quantity", 1}};
  Json reply = Call(toPelo);
  ASSERT_EQ(reply["result"], 1);
  EXPECT_EQ(reply["ability_id"], 2);
  EXPECT_GT(reply["ability_value"], 0);
  Json toNoreth = {{"func", "useGiftItem"}, {"item_id", 20}, {"profile_id", 1}, {"quantity", 1}};
  reply = Call(toNoreth);
  ASSERT_EQ(reply["result"], 1);
  EXPECT_EQ(reply["ability_id"], 1);
  EXPECT_EQ(Call(toNoreth)["result"], 0) << "none left";
}

TEST_F(Economy, AbilityGrantsComeFromTheScriptAndCountOnce) {
  Json grant = {{"func", "addAbilityPoint"}, {"speaker", "Pelo"}, {"ability", "friendship"},
                {"add_value", 99},           {"episode_id", 101}, {"scene_id", 10103}};
  Json reply = Call(grant);
  ASSERT_EQ(reply["result"], 1);
  EXPECT_EQ(reply["ability"]["Pelo"][0]["current_value"], 10);
  EXPECT_EQ(Call(grant)["ability"]["Pelo"][0]["current_value"], 10);
  EXPECT_EQ(reply["rawStoryAbility"].size(), 1u);
  EXPECT_EQ(
      Call({{"func", "addAbilityPoint"}, {"speaker", "Pelo"}, {"ability", "trust"}, {"episode_id", 101}})["result"], 0);

  // A script item is given once per episode; the key-item use takes one away and stops at none.
  Json item = {{"func", "getItem"}, {"item_id", 10}, {"quantity", 1}, {"path_code", "script"}, {"episode_id", 101}};
  EXPECT_EQ(Call(item)["current_quantity"], 1);
  EXPECT_EQ(Call(item)["current_quantity"], 1);
  Json use = {{"item_id", 10}};
  EXPECT_EQ(Call(use)["current_quantity"], 0);
  EXPECT_EQ(Call(use)["current_quantity"], 0);
}

}  // namespace
}  // namespace vorlane::test
