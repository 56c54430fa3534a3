/*
 * Exercises LocalSignIn against real files in a folder made for each test. Creating a second
 * service over the same folder plays the part of a restart, since the files are what the two have
 * in common. Calls return an Async that is filled in a later frame, and Await steps the frames
 * until that happens. Identity is checked by comparing player ids, which must therefore be saved
 * before a call that changes the player.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/services/SignIn.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

namespace fs = std::filesystem;
using engine::Async;
using engine::services::AuthFailure;
using engine::services::AuthResult;
using engine::services::LocalSignIn;
using engine::services::Provider;
using vorlane::test::Frames;

// The process id and test name keep parallel tests apart. The folder is removed before use as well
// as after, so leftovers of a broken run do not count. Declare it before the service, so that the
// service is destroyed first.
struct Folder {
  fs::path path = fs::temp_directory_path() / ("vorlane_signin_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Folder() { fs::remove_all(path); }
  ~Folder() { fs::remove_all(path); }
  fs::path File(const char* name) const { return path / "signin" / name; }
};

// Pass the call's result directly: it must not be ready yet on entry. After ten steps without a
// result the test is marked failed and a default T is returned, so the caller goes on.
template <class T>
T Await(Frames& frames, Async<T> pending) {
  EXPECT_FALSE(pending.Ready()) << "results arrive in a later frame";
  for (int i = 0; i < 10 && !pending.Ready(); ++i) frames.Step();
  EXPECT_TRUE(pending.Ready());
  return pending.Ready() ? pending.Get() : T{};
}

// Keeps the permission bits and drops the file type: 0100600 becomes 0600. A failed stat leaves
// the zeroed struct and gives 0.
unsigned Mode(const fs::path& path) {
  struct stat info{};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

TEST(LocalSignIn, AnonymousPlayerIsKeptOnTheDeviceForItsOwnerAlone) {
  Frames frames;
  Folder folder;
  std::string first;
  {
    // Ends with its block, so the next service can learn of the player just from the files.
    LocalSignIn service({}, folder.path.string());
    EXPECT_TRUE(Await(frames, service.SignInAnonymously()).ok());
    first = service.PlayerId();
    EXPECT_FALSE(first.empty());
  }
  EXPECT_EQ(Mode(folder.path / "signin"), 0700u);
  EXPECT_EQ(Mode(folder.File("players.json")), 0600u);
  EXPECT_EQ(Mode(folder.File("session.json")), 0600u);

  LocalSignIn again({}, folder.path.string());
  std::string signedInAs;
  // Set before signing in, or the event would be missed.
  again.onSignedIn = engine::Action<const std::string&>::Free([&](const std::string& id) { signedInAs = id; });
  EXPECT_TRUE(Await(frames, again.SignInAnonymously()).ok());
  EXPECT_EQ(again.PlayerId(), first) << "the cached session resumes";
  EXPECT_EQ(signedInAs, first);
}

TEST(LocalSignIn, ARejectedSessionTokenIsClearedAndANewPlayerMade) {
  Frames frames;
  Folder folder;
  std::string first;
  {
    LocalSignIn service({}, folder.path.string());
    Await(frames, service.SignInAnonymously());
    first = service.PlayerId();
  }
  // The player id is the real one, so it is the token that must cause the refusal. The temporary
  // stream closes at the end of the statement, before the next service reads the file.
  std::ofstream(folder.File("session.json")) << R"({"player": ")" << first << R"(", "token": "forged"})";
  LocalSignIn service({}, folder.path.string());
  AuthResult refused = Await(frames, service.SignInAnonymously());
  EXPECT_EQ(refused.failure, AuthFailure::Authentication);
  EXPECT_NE(refused.message.find("session token is not valid"), std::string::npos);
  EXPECT_FALSE(service.IsSignedIn());
  // Anonymous sign-in tries the cached session first, so the bad token has to go before a new
  // player can be made.
  service.ClearSessionToken();
  EXPECT_TRUE(Await(frames, service.SignInAnonymously()).ok());
  EXPECT_NE(service.PlayerId(), first);
}

TEST(LocalSignIn, LinkingAnIdentityOfAnotherPlayerConflictsAndSwitchingSignsInAsThem) {
  Frames frames;
  Folder folder;
  LocalSignIn service({}, folder.path.string());
  Await(frames, service.SignInAnonymously());
  std::string linked = service.PlayerId();
  EXPECT_TRUE(Await(frames, service.GetPlayerInfo()).identityTypes.empty());
  std::string code = Await(frames, service.RequestProviderCredential(Provider::GooglePlayGames)).credential;
  ASSERT_FALSE(code.empty());
  EXPECT_TRUE(Await(frames, service.LinkWithProvider(Provider::GooglePlayGames, code)).ok());
  EXPECT_EQ(Await(frames, service.GetPlayerInfo()).identityTypes, std::vector<std::string>{"google-play-games"});

  // A fresh anonymous player on the same device, whose provider player is already linked above.
  service.SignOut();
  // With the token kept, the anonymous sign-in would resume the linked player.
  service.ClearSessionToken();
  Await(frames, service.SignInAnonymously());
  ASSERT_NE(service.PlayerId(), linked);
  // The credential stands for the provider's player on this device and does not change with the
  // signed-in player.
  EXPECT_EQ(Await(frames, service.RequestProviderCredential(Provider::GooglePlayGames)).credential, code);
  // The identity stays with the first player; linking reports the conflict instead of moving it.
  AuthResult conflict = Await(frames, service.LinkWithProvider(Provider::GooglePlayGames, code));
  EXPECT_EQ(conflict.failure, AuthFailure::Authentication);
  EXPECT_EQ(conflict.code, engine::services::kAccountAlreadyLinked);

  service.SignOut();
  service.ClearSessionToken();
  EXPECT_TRUE(Await(frames, service.SignInWithProvider(Provider::GooglePlayGames, code)).ok());
  EXPECT_EQ(service.PlayerId(), linked);

  // An identity nobody has makes a new player.
  std::string apple = Await(frames, service.RequestProviderCredential(Provider::Apple)).credential;
  // There is no SignOut before this, so a provider sign-in also replaces a player who is still
  // signed in.
  EXPECT_TRUE(Await(frames, service.SignInWithProvider(Provider::Apple, apple)).ok());
  EXPECT_NE(service.PlayerId(), linked);
  EXPECT_EQ(Await(frames, service.GetPlayerInfo()).identityTypes, std::vector<std::string>{"apple-id"});
}

TEST(LocalSignIn, OfflineEveryCallIsARequestFailure) {
  Frames frames;
  Folder folder;
  LocalSignIn service({{"offline", true}}, folder.path.string());
  // Failures keep the timing of successes: Await also checks that they are not there at once.
  EXPECT_EQ(Await(frames, service.SignInAnonymously()).failure, AuthFailure::Request);
  EXPECT_FALSE(Await(frames, service.RequestProviderCredential(Provider::GooglePlayGames)).ok());
  service.SetOffline(false);
  EXPECT_TRUE(Await(frames, service.SignInAnonymously()).ok());
}

TEST(LocalSignIn, DeletingTheAccountForgetsThePlayerAndTheSession) {
  Frames frames;
  Folder folder;
  LocalSignIn service({}, folder.path.string());
  // Without a signed-in player there is nothing to delete, and the call says so by its code.
  EXPECT_EQ(Await(frames, service.DeleteAccount()).code, engine::services::kNotSignedIn);
  Await(frames, service.SignInAnonymously());
  std::string deleted = service.PlayerId();
  EXPECT_TRUE(Await(frames, service.DeleteAccount()).ok());
  EXPECT_FALSE(service.IsSignedIn());
  // With the session file gone, the next anonymous sign-in cannot resume the deleted player.
  EXPECT_FALSE(fs::exists(folder.File("session.json")));
  Await(frames, service.SignInAnonymously());
  EXPECT_NE(service.PlayerId(), deleted);
}

TEST(LocalSignIn, ADamagedPlayersFileIsSetAside) {
  Frames frames;
  Folder folder;
  fs::create_directories(folder.path / "signin");
  std::ofstream(folder.File("players.json")) << "{\"players\": [";
  // Must exist before the service, because the damaged file is found and logged in the
  // constructor.
  vorlane::test::LogCapture log;
  LocalSignIn service({}, folder.path.string());
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(fs::exists(folder.File("players.json.damaged")));
  EXPECT_TRUE(Await(frames, service.SignInAnonymously()).ok());
}

TEST(LocalSignIn, NothingIsDeliveredOnceTheServiceIsGone) {
  Frames frames;
  Folder folder;
  // Held by pointer so it can be destroyed while a call is pending. The empty settings are spelled
  // out because make_unique cannot forward a bare {}.
  auto service = std::make_unique<LocalSignIn>(engine::Json::object(), folder.path.string());
  auto pending = service->SignInAnonymously();
  service.reset();
  frames.Run(0.1);
  // Not even a failure arrives: the pending result simply stays unready.
  EXPECT_FALSE(pending.Ready());
}

}  // namespace
