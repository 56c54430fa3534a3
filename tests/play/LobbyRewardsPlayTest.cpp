#include <string>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "play/support/Player.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using vorlane::test::Player;

// The lobby's rewards played through the driver against the local server, as a newcomer takes them:
// mail one by one, after an ad and all at once, the timer reward, a costume bought and worn. After each
// the top bar shows what the server holds, which is what the next start reads.
TEST(LobbyRewardsPlay, MailTimerRewardsAndACostumeKeepTheBalanceTheServerHolds) {
  vorlane::test::LogCapture log;
  Player player;
  player.Arrive();
  auto home = [&] {
    for (int i = 0; i < 4 && !player.Showing("views", "ViewLobby"); ++i) player.Back();
  };
  auto agreed = [&](const char* step) {
    player.driver->Step(0.5);
    EXPECT_EQ(player.ShownEnergy(), player.ServerEnergy()) << step;
    return player.ShownEnergy();
  };
  int64_t start = agreed("start");

  // One mail: the first is the welcome stars.
  ASSERT_TRUE(player.Tap("OnClickMail"));
  player.driver->Step(1);
  ASSERT_TRUE(player.Tap("OnClickReceiveMail"));
  player.driver->Step(1);
  EXPECT_EQ(agreed("one mail"), start + 20);

  // The ad mail shows the stand-in's full-screen card, and pays once its countdown has run.
  for (int i = 0; i < 2; ++i) {
    player.driver->Drag(270, 700, 270, 200);
    player.driver->Step(1);
  }
  ASSERT_TRUE(player.Tap("OnClickReceiveAdMail")) << player.Look().dump();
  ASSERT_TRUE(player.StepUntil([&] { return player.Showing("popups", "QuillPopupAdPlaceholder"); }, 3));
  EXPECT_FALSE(player.TextOf("countdown").empty());
  ASSERT_TRUE(player.StepUntil([&] { return player.Showing("popups", "QuillPopupResourceGet"); }, 10));
  EXPECT_EQ(agreed("ad mail"), start + 25);
  ASSERT_TRUE(player.Tap("positive"));

  // The rest at once; then the box is empty and says so.
  ASSERT_TRUE(player.Tap("OnClickRecievedAllMail"));
  player.driver->Step(1.5);
  EXPECT_EQ(agreed("all mail"), start + 25);
  player.driver->Step(3);  // the alert goes by itself
  EXPECT_TRUE(player.TextOf("OnClickReceiveMail").empty());
  ASSERT_TRUE(player.Tap("OnClickRecievedAllMail"));
  EXPECT_TRUE(player.Showing("popups", "QuillPopupAutoDestroy"));
  player.driver->Step(3);

  // At nine the first timer reward is due: five stars, and a second claim finds nothing.
  home();
  ASSERT_TRUE(player.Tap("OnClickTimerReward"));
  player.driver->Step(1);
  ASSERT_TRUE(player.Tap("OnClickClaimTimerReward"));
  player.driver->Step(1);
  EXPECT_EQ(agreed("timer"), start + 30);
  player.driver->Step(3);
  ASSERT_TRUE(player.Tap("OnClickClaimTimerReward"));
  EXPECT_EQ(agreed("timer again"), start + 30);
  player.driver->Step(3);

  // The festival dress costs thirty; bought, it is worn with a tap.
  home();
  ASSERT_TRUE(player.Tap("tabViewCommonSetting"));
  ASSERT_TRUE(player.Tap("OnClickCostume"));
  player.driver->Step(1);
  ASSERT_TRUE(player.Tap("CustomDressItem", 1));
  ASSERT_TRUE(player.Showing("popups", "QuillPopupBuyDress"));
  ASSERT_TRUE(player.Tap("OnClickBuy"));
  player.driver->Step(1.5);
  EXPECT_EQ(agreed("costume"), start);
  player.driver->Step(3);
  ASSERT_TRUE(player.Tap("CustomDressItem", 1));
  auto worn = [&] {
    server::Database db(player.serverData.path() / "server.sqlite");
    return db.QueryInt("SELECT dress_id FROM dresses WHERE speaker = 'Noreth'").value_or(0);
  };
  EXPECT_TRUE(player.StepUntil([&] { return worn() == 2; }, 10)) << "the dress is worn: " << worn();
  for (auto& node : player.Look()["nodes"]) EXPECT_FALSE(node["truncated"]) << node.dump();
  EXPECT_TRUE(log.errors().empty()) << testing::PrintToString(log.errors());
}

}  // namespace
