/*
 * Follows account data from server replies into the user manager through the login, the mail list
 * and the gem indicators. An accepted login fills the account fields, sets a flag that other code
 * can wait on and sends a signal, and later requests then carry the account's key. A refused or
 * unreadable reply has to leave the held values as they were.
 */
#include <gtest/gtest.h>

#include "engine/ui/Signals.h"
#include "game/core/AuthManager.h"
#include "game/core/CoreWorld.h"
#include "game/core/CurrencyIndicator.h"
#include "support/LogGuard.h"

namespace vorlane::test {
namespace {

using engine::Json;
using Vorlane::NetworkLoader;

// The key comes as a string but is held as the number 901. `prime_currency` sits beside the
// account node and not inside it, so the login has to read both levels.
const Json kLoginReply = {{"result", 1},
                          {"prime_currency", 120},
                          {"account",
                           {{"userkey", "901"},
                            {"uid", "AB12-CD"},
                            {"nickname", "Noreth"},
                            {"twitter_mission", 1},
                            {"review_mission", 0},
                            {"current_culture", "en-GB"}}}};

TEST(UserManager, TheLoginReadsTheAccountNodeAndLaterRequestsCarryItsKey) {
  CoreWorld world;
  world.On("loginClient", [](const Json&, httplib::Response& out) { CoreWorld::Reply(out, kLoginReply); });
  std::vector<std::string> signals;
  int listener = engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free(
      [&](const engine::ui::Signal& s) { signals.push_back(s.category + "/" + s.name); }));
  LogCapture log;
  world.user->LoginGameServer();
  EXPECT_FALSE(NetworkLoader::CheckServerWork()) << "the login is listed";
  ASSERT_TRUE(world.Until([&] { return world.user->completeReadUserData; }));
  auto login = world.Received("loginClient").at(0);
  EXPECT_EQ(login["device_id"], "device-1234");
  EXPECT_EQ(login["bundle_id"], "com.vorlane.sample");
  EXPECT_EQ(login["thirdparty_id"], "device-1234") << "without a game-service player, the device id";
  // No key is known at the first login, so it sends 0; the second login below sends the 901 taken
  // from the first reply.
  EXPECT_EQ(login["userkey"], 0);
  EXPECT_FALSE(log.Contains("device-1234")) << "identifiers stay out of the log";

  auto& user = *world.user;
  EXPECT_EQ(user.userKey, 901);
  EXPECT_EQ(user.uid, "AB12-CD");
  EXPECT_EQ(user.gameName, "Noreth");
  EXPECT_EQ(user.culture, "en-GB");
  EXPECT_EQ(user.twitterMissionProgress, 1);
  EXPECT_EQ(user.primeCurrency, 120);
  EXPECT_EQ(user.GetUserPinCode(), "AB12-CD");
  EXPECT_EQ(user.userJson["nickname"], "Noreth") << "the account node is kept";
  EXPECT_EQ(signals, std::vector<std::string>{"OSTRA/connectingDone"});
  // The receiver holds `signals` by reference and is registered outside this test's objects, so it
  // has to be removed before the vector goes out of scope.
  engine::ui::Signals::RemoveListener(listener);

  // A second login clears the flag first, so a wait on it starts again; the new request has the key.
  world.On("loginClient", [](const Json&, httplib::Response& out) {
    CoreWorld::Reply(out, {{"result", 0}, {"messageID", "7001"}, {"message", "x"}});
  });
  user.LoginGameServer();
  // Read before any further frame runs, so the call itself must have cleared the flag; otherwise a
  // wait on it would end at once with the data of the first login.
  EXPECT_FALSE(user.completeReadUserData);
  ASSERT_TRUE(world.Settle());
  EXPECT_FALSE(user.completeReadUserData) << "a refused login is not read";
  EXPECT_EQ(world.Received("loginClient").at(1)["userkey"], 901);
  EXPECT_EQ(world.Received("loginClient").at(1)["culture"], "en-GB");
}

TEST(UserManager, TheLoginSendsTheGameServicePlayerOnceSignedIn) {
  CoreWorld world;
  world.On("loginClient", [](const Json&, httplib::Response& out) { CoreWorld::Reply(out, kLoginReply); });
  auto* auth = Vorlane::AuthManager::Instance();
  // Init runs as a routine over several frames, hence the wait before the login; the test above
  // shows that a login without a player sends the device id.
  auth->StartRoutine(auth->Init({}, {}, {}));
  ASSERT_TRUE(world.Until([&] { return auth->doneOrvanAuthentication; }));
  // The first flag says that the sign-in attempt has ended, this one that it produced a player,
  // and the comparison at the end needs both.
  ASSERT_TRUE(auth->hasOrvanIdentifier);
  LogCapture log;
  world.user->LoginGameServer();
  ASSERT_TRUE(world.Until([&] { return world.user->completeReadUserData; }));
  EXPECT_EQ(world.Received("loginClient").at(0)["thirdparty_id"], Vorlane::AuthManager::PlayerId());
}

TEST(UserManager, TheMailListUpdatesTheBadgeAndARefusalKeepsWhatIsHeld) {
  CoreWorld world;
  // No mail count is -1, so the value shows when the badge was never told.
  int badge = -1;
  Vorlane::UserManager::OnRefreshUnreadMailCount = engine::Action<int>::Free([&](int count) { badge = count; });
  world.On("getUserMailList", [](const Json&, httplib::Response& out) {
    CoreWorld::Reply(
        out, {{"result", 1}, {"unreadMailCount", 3}, {"prime_currency", 40}, {"mailList", Json::array({1, 2, 3})}});
  });
  int callerHeard = 0;
  NetworkLoader::RequestUnreadMailList(
      NetworkLoader::ReplyHandler::Free([&](const auto&, const auto&) { ++callerHeard; }), true);
  ASSERT_TRUE(world.Until([&] { return callerHeard == 1; }));
  EXPECT_EQ(badge, 3) << "the badge hears it with no mail view open";
  EXPECT_EQ(world.user->unreadMailCount, 3);
  EXPECT_EQ(world.user->primeCurrency, 40);
  EXPECT_EQ(world.user->notReceivedMailJson["mailList"].size(), 3u);

  // The first body is valid JSON whose zero count and empty list would wipe the held mail if they
  // were read in spite of result 0. The second is not JSON at all.
  for (std::string refusal : {R"({"result":0,"unreadMailCount":0,"mailList":[]})", "<html>busy</html>"}) {
    world.On("getUserMailList",
             [refusal](const Json&, httplib::Response& out) { out.set_content(refusal, "text/plain"); });
    LogCapture log;
    NetworkLoader::RequestUnreadMailList(
        NetworkLoader::ReplyHandler::Free([&](const auto&, const auto&) { ++callerHeard; }), true);
    // Waits for the request to finish and not for the caller's callback, as the test makes no
    // claim about whether a refusal reaches the caller.
    ASSERT_TRUE(world.Settle());
    world.frames.Step();
    EXPECT_EQ(world.user->unreadMailCount, 3) << refusal;
    EXPECT_EQ(world.user->notReceivedMailJson["mailList"].size(), 3u) << refusal;
    EXPECT_EQ(badge, 3) << refusal;
  }
}

// Records the counts it is given, so a test can see which indicators were refreshed and with what
// number.
struct Counter : Vorlane::GemIndicator {
  std::vector<int> shown;
  void RefreshGem(int newCount) override { shown.push_back(newCount); }
};

TEST(UserManager, IndicatorsRegisterOnceAndDestroyedOnesDrop) {
  CoreWorld world;
  auto first = world.frames.root().AddChild("Gem1").Add<Counter>();
  auto second = world.frames.root().AddChild("Gem2").Add<Counter>();
  auto& user = *world.user;
  user.AddGemIndicator(first);
  user.AddGemIndicator(first);
  user.AddGemIndicator(second);
  // Three calls leave two entries, because adding the same indicator again changes nothing.
  EXPECT_EQ(user.ListGemIndicators.size(), 2u);
  second->node().Destroy();
  world.frames.Step();
  // By the time this returns, the entry of the destroyed indicator is gone and the remaining one
  // has been given the new total, 0 + 5.
  user.AddEnergy(5);
  EXPECT_EQ(user.ListGemIndicators.size(), 1u);
  EXPECT_EQ(first->shown.back(), 5);
  EXPECT_FALSE(user.CheckCoinProperty(1)) << "no reply fills the coins";
  EXPECT_TRUE(Vorlane::UserManager::CheckAccountLink()) << "a fresh account is not \"-\"";
}

}  // namespace
}  // namespace vorlane::test
