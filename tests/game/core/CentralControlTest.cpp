/*
 * Exercises the startup request to a loopback "/central/" endpoint and checks what its reply
 * changes in the central client, the system manager, the network loader and the ad manager. Each
 * test builds its own CentralWorld, sets reply, calls Initialize, and then reads the managers'
 * fields, the captured log or the recorded request bodies. Replies are plain JSON built by the
 * tests, so success, refusal and server failure all go through the same path.
 */
#include <gtest/gtest.h>

#include "game/core/AdManager.h"
#include "game/core/CentralControl.h"
#include "game/core/CoreWorld.h"
#include "support/LogGuard.h"

namespace vorlane::test {
namespace {

using engine::Json;
using Vorlane::CentralControl;

// The core world with the central client, whose endpoint answers with the given reply.
struct CentralWorld : CoreWorld {
  // The base class has already built the frames, the server and the other managers here, so this
  // adds two more nodes and one more route. The handler runs on a server thread, hence the lock;
  // tests set reply before Initialize sends the request.
  CentralWorld() {
    engine::BuildScope scope;
    central = frames.root().AddChild("Central").Add<CentralControl>();
    ads = frames.root().AddChild("Ads").Add<Vorlane::AdManager>();
    server.http.Post("/central/", [this](const httplib::Request& in, httplib::Response& out) {
      std::lock_guard lock(centralMutex);
      // A body that does not parse is recorded as null rather than dropped, so the list still
      // holds one entry per request.
      centralBodies.push_back(engine::ParseJson(in.body).value_or(Json()));
      // A reply left null stands for a failing server: the client gets a 500 and no JSON.
      if (reply.is_null())
        out.status = 500;
      else
        CoreWorld::Reply(out, reply);
    });
  }
  // Sends the request and runs frames until its result is applied.
  void Initialize() {
    system->InitCentralControlSystem();
    // The flag must also rise after a refused or failed request, since the error cases wait here
    // too. A failed ASSERT leaves this helper but not the calling test.
    ASSERT_TRUE(Until([&] { return central->isInitCentralControl; }));
  }
  engine::Ref<CentralControl> central;
  engine::Ref<Vorlane::AdManager> ads;
  Json reply;
  std::mutex centralMutex;
  std::vector<Json> centralBodies;
};

// A successful reply with both packages. Here "result" is the text "1"; another test sends the
// number 1, so both spellings are covered. The default text version is 5.
Json Client(const std::string& status, const std::string& url, int textVersion = 5) {
  return {{"result", "1"},
          {"packageClient",
           {{"client_status", status},
            {"url", url},
            {"project_id", "1"},
            {"install_url", "https://store.example/app"},
            {"privacy_url", "https://example.org/privacy"},
            {"terms_url", "https://example.org/terms"},
            {"copyright_url", "https://example.org/c"},
            {"text_version", textVersion}}},
          {"packageAD", {{"banner_is_active", 1}, {"play_line", 12}}}};
}

TEST(CentralControl, TheRequestNamesThePackageAndTheSignedInPlayer) {
  CentralWorld world;
  world.central->packageID = "com.vorlane.sample";
  auto& signIn = *engine::services::Current().signIn;
  bool signedIn = false;
  signIn.SignInAnonymously().Then([&](auto&) { signedIn = true; });
  // Sign-in has to finish before the request goes out, because the expected rwtid is the signed-in
  // player's id.
  ASSERT_TRUE(world.Until([&] { return signedIn; }));
  world.reply = Client("live", world.server.Url("/game/"));
  LogCapture log;
  world.Initialize();
  auto body = world.centralBodies.at(0);
  // The whole object is compared, so an extra field fails as surely as a missing one. The client
  // version 2.3.4 comes from the settings that CoreWorld configures.
  EXPECT_EQ(body, Json({{"func", "initializePackageClient"},
                        {"package_id", "com.vorlane.sample"},
                        {"os_type", "android"},
                        {"app_store", "google"},
                        {"client_version", "2.3.4"},
                        {"editor", 0},
                        {"rwtid", signIn.PlayerId()}}));
  EXPECT_FALSE(log.Contains(signIn.PlayerId())) << "the player id is masked in the log";
  EXPECT_FALSE(body.contains("userkey")) << "none of the game server's common fields";
}

TEST(CentralControl, EachClientStatus) {
  struct Case {
    const char* status;
    bool inService, testVersion, switched, updatePopup;
  };
  // "update" is the one status here that stays out of service: it keeps the old address and opens
  // the popup. "test" and "review" differ from "live" by marking a test version.
  for (auto [status, inService, testVersion, switched, updatePopup] :
       {Case{"live", true, false, true, false}, Case{"test", true, true, true, false},
        Case{"review", true, true, true, false}, Case{"beta", true, false, true, false},
        Case{"close", true, false, true, false}, Case{"update", false, false, false, true}}) {
    CentralWorld world;
    // Text 3 is what the update popup shows; CoreWorld sets the language to EN, so the English
    // column is read.
    world.AddText("3", "Please update.");
    world.reply = Client(status, world.server.Url("/game/"));
    LogCapture log;
    world.Initialize();
    EXPECT_EQ(world.central->isInService, inService) << status;
    EXPECT_EQ(world.system->isTestVersion, testVersion) << status;
    EXPECT_EQ(world.system->currentAppStatus, status);
    // CoreWorld starts the loader at "/", and the reply offers "/game/", so the address tells
    // whether the switch took place.
    EXPECT_EQ(world.network->url, switched ? world.server.Url("/game/") : world.server.Url("/")) << status;
    EXPECT_EQ(log.Contains("popup QuillPopupOneButtonCallback: Please update."), updatePopup) << status;
    // Checked for every status: the links and ad settings are taken over even when "update" keeps
    // the client out of service.
    EXPECT_EQ(world.system->termsOfUseURL, "https://example.org/terms");
    EXPECT_TRUE(world.ads->_useBannerAD) << "the ad settings are handed on";
    EXPECT_EQ(world.ads->_lineOfPlayAD, 12);
  }
}

TEST(CentralControl, ErrorCodesAndFailures) {
  struct Case {
    Json reply;
    std::string popup;  // empty: none
    std::string logged;
  };
  // The error code decides on the popup, not the message: 201 and 203 both carry message 90, yet
  // 203 only logs "203/90". A boolean true is not accepted as a successful result. The null reply
  // becomes a 500 and is logged as code 0 with message 6173, without a popup.
  for (auto& [reply, popup, logged] :
       {Case{{{"result", 0}, {"error", "201"}, {"messageID", "90"}}, "Unknown client.", "201/90"},
        Case{{{"result", 0}, {"error", "202"}, {"messageID", "91"}}, "Old version.", "202/91"},
        Case{{{"result", 0}, {"error", "203"}, {"messageID", "90"}}, "", "203/90"},
        Case{{{"result", true}, {"error", "9"}, {"messageID", "90"}}, "", "9/90"}, Case{nullptr, "", "0/6173"}}) {
    CentralWorld world;
    world.AddText("90", "Unknown client.");
    world.AddText("91", "Old version.");
    world.reply = reply;
    LogCapture log;
    world.Initialize();
    EXPECT_FALSE(world.central->isInService) << logged;
    EXPECT_TRUE(log.Contains(logged)) << logged;
    if (popup.empty())
      EXPECT_FALSE(log.Contains("popup")) << logged;
    else
      EXPECT_TRUE(log.Contains("popup QuillPopupOneButtonCallback: " + popup)) << logged;
    EXPECT_EQ(world.network->url, world.server.Url("/"));
  }
}

// The result alone puts the client in service. Without packageClient the address reads as empty
// and the text version as 0, and the missing packageAD leaves a log line saying there is no ad
// data.
TEST(CentralControl, ANumberOneIsASuccessAndAMissingClientReadsEmpty) {
  CentralWorld world;
  world.reply = {{"result", 1}};
  LogCapture log;
  world.Initialize();
  EXPECT_TRUE(world.central->isInService);
  EXPECT_EQ(world.central->app.serverURL, "");
  EXPECT_EQ(world.central->app.textVersion, 0);
  EXPECT_TRUE(log.Contains("광고 데이터 없음!!"));
}

// With 5 held locally, a reply of 5 completes the server info during initialization, while 6
// leaves the flag down when Initialize returns.
TEST(CentralControl, TheTextTableIsAskedForOnlyWhenItsVersionDiffers) {
  for (int version : {5, 6}) {
    CentralWorld world;
    world.system->localTextVersion = 5;
    world.reply = Client("live", world.server.Url("/game/"), version);
    LogCapture log;
    world.Initialize();
    EXPECT_EQ(world.system->isServerInfoReceived, version == 5) << version;
  }
}

}  // namespace
}  // namespace vorlane::test
