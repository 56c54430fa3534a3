/*
 * Exercises sign-in from the start-up routine to linked identities, against a local service that
 * keeps its data in a folder. The world passes in three handlers that record errors, count
 * refreshes and hold back the switch offer, and the tests wait on these or on the done flag.
 * Reinstalling the service on a folder stands for a restart of the app on the same device. A
 * further sign-in in the same world needs the done flag cleared first.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "game/core/AuthManager.h"
#include "game/core/CoreWorld.h"
#include "support/LogGuard.h"

namespace vorlane::test {
namespace {

using Vorlane::AuthManager;

// The sign-in manager with handlers that the test can read.
struct AuthWorld : CoreWorld {
  explicit AuthWorld(engine::Json settings = engine::Json::object()) : CoreWorld(std::move(settings)) {
    auth = AuthManager::Instance();
  }
  void SignInAtStart() {
    // The confirm handler stores the callback instead of running it, so a test decides when the
    // player agrees to the switch.
    auth->StartRoutine(
        auth->Init(AuthManager::ErrorPopup::Free([this](const std::string& m) { errors.push_back(m); }),
                   engine::Callback::Free([this] { ++refreshes; }),
                   AuthManager::ConfirmPopup::Free([this](engine::Callback change) { confirm = change; })));
    // The flag stays set after a sign-in, so a caller signing in again must clear it; otherwise
    // this wait is met at once by the earlier result.
    ASSERT_TRUE(Until([&] { return auth->doneOrvanAuthentication; }));
  }
  AuthManager* auth = nullptr;
  std::vector<std::string> errors;
  int refreshes = 0;
  engine::Callback confirm;
};

TEST(AuthManager, TheStartUpSignInResumesTheCachedSession) {
  std::string first;
  // Declared outside the loop so that the session of the first run is still on disk for the
  // second.
  TempFolder shared;
  for (int run = 0; run < 2; ++run) {
    AuthWorld world;
    // The same device: a new service on the data folder of the first run.
    engine::services::Install(engine::services::Platform::Local(engine::Json::object(), shared.path().string()));
    world.SignInAtStart();
    EXPECT_TRUE(world.auth->hasOrvanIdentifier);
    EXPECT_TRUE(world.errors.empty());
    EXPECT_EQ(world.auth->playerExternalIds, "") << "no links yet";
    EXPECT_EQ(engine::store::Store::Current().preferences().GetInt("userLoginExists"), 1);
    if (run == 0)
      first = AuthManager::PlayerId();
    else
      EXPECT_EQ(AuthManager::PlayerId(), first);
  }
}

TEST(AuthManager, ARejectedSessionIsClearedAndANewPlayerSignsIn) {
  AuthWorld world;
  world.SignInAtStart();
  std::string old = AuthManager::PlayerId();
  // The service forgets its players; the device still holds the old session.
  std::filesystem::remove(world.folder.path() / "signin" / "players.json");
  engine::services::Install(engine::services::Platform::Local(engine::Json::object(), world.folder.path().string()));
  world.auth->doneOrvanAuthentication = false;
  LogCapture log;
  world.SignInAtStart();
  EXPECT_TRUE(world.auth->hasOrvanIdentifier);
  EXPECT_NE(AuthManager::PlayerId(), old);
  EXPECT_TRUE(world.errors.empty()) << "the player is not told";
}

TEST(AuthManager, WithoutTheServiceTheLaunchGoesOnWithTheDeviceId) {
  AuthWorld world({{"signIn", {{"offline", true}}}});
  LogCapture log;
  world.SignInAtStart();
  EXPECT_FALSE(world.auth->hasOrvanIdentifier);
  // The done flag was reached although the service is offline: the failure is reported once and
  // does not hold up the launch.
  ASSERT_EQ(world.errors.size(), 1u);
  EXPECT_EQ(world.errors[0], "the sign-in service cannot be reached");
}

TEST(AuthManager, LinkingAnIdentityOfAnotherPlayerOffersTheSwitch) {
  AuthWorld world;
  world.SignInAtStart();
  std::string owner = AuthManager::PlayerId();
  world.auth->LoginGoogle();
  ASSERT_TRUE(world.Until([&] { return world.refreshes == 1; }));
  // The provider id is followed by a space, which is part of the expected text here and in the
  // checks below.
  EXPECT_EQ(world.auth->playerExternalIds, "google-play-games ");
  EXPECT_FALSE(world.auth->googlePlayGamesToken.empty());

  // Another anonymous player on this device links the same Play Games identity.
  auto& service = *engine::services::Current().signIn;
  service.SignOut();
  // Signing out is not enough: with the token still held, the next sign-in could resume the same
  // player, and the test needs a second one.
  service.ClearSessionToken();
  world.auth->doneOrvanAuthentication = false;
  world.SignInAtStart();
  ASSERT_NE(AuthManager::PlayerId(), owner);
  EXPECT_EQ(world.auth->playerExternalIds, "");
  LogCapture log;
  world.auth->LoginGoogle();
  ASSERT_TRUE(world.Until([&] { return bool(world.confirm); }));
  EXPECT_EQ(world.refreshes, 1) << "no refresh for a conflict";
  EXPECT_TRUE(world.errors.empty());

  // Runs the held callback as if the player had agreed. The switch ends with a refresh, the second
  // in all, as the conflict itself caused none.
  world.confirm();
  ASSERT_TRUE(world.Until([&] { return world.refreshes == 2; }));
  EXPECT_EQ(AuthManager::PlayerId(), owner) << "switched to the player who owns the identity";
  EXPECT_TRUE(world.auth->hasOrvanIdentifier);
  EXPECT_EQ(world.auth->playerExternalIds, "google-play-games ");
}

TEST(AuthManager, AppleLinksToo) {
  AuthWorld world;
  world.SignInAtStart();
  world.auth->LoginApple();
  ASSERT_TRUE(world.Until([&] { return world.refreshes == 1; }));
  EXPECT_EQ(world.auth->playerExternalIds, "apple-id ");
  EXPECT_FALSE(world.auth->iOSToken.empty());
}

}  // namespace
}  // namespace vorlane::test
