/*
 * Drives the request client against a local HTTP server: a test scripts replies by `func` name,
 * sends, then runs frames until a callback, the pending list or the log shows the outcome. Two
 * kinds of failure are kept apart. Transport failures are counted in the client and the request is
 * sent again up to a limit, while replies that arrive with a server error or a refusal are turned
 * into a text. The callback has to pass its reply to the matching check function, since that is
 * where failures are counted, logged and shown.
 */
#include <gtest/gtest.h>

#include "game/core/CoreWorld.h"
#include "game/core/NetworkLoader.h"
#include "support/LogGuard.h"

namespace vorlane::test {
namespace {

using engine::Json;
using Vorlane::NetworkLoader;

// Sends and runs frames until the callback has run `times` times.
struct Calls {
  int count = 0;
  NetworkLoader::ReplyHandler Handler(
      std::function<void(const NetworkLoader::RequestPtr&, const NetworkLoader::ResponsePtr&)> then = {}) {
    // The handler captures this object by address, so it must outlive the requests sent with it. A
    // request that is sent again calls the same handler again, which makes `count` the number of
    // attempts answered, not of requests made.
    return NetworkLoader::ReplyHandler::Free([this, then](const auto& req, const auto& res) {
      ++count;
      if (then) then(req, res);
    });
  }
};

TEST(NetworkLoader, CommonFieldsFollowTheCallersAndReplaceThoseOfTheSameName) {
  CoreWorld world;
  world.user->userKey = 42;
  world.user->culture = "en-GB";
  Calls calls;
  NetworkLoader::SendPost(calls.Handler(),
                          {{"func", "probe"}, {"lang", "AR"}, {"ver", "0.0.1"}, {"project_id", 99}, {"a", 1}}, false,
                          true);
  ASSERT_TRUE(world.Until([&] { return calls.count == 1; }));
  auto body = world.Received("probe").at(0);
  std::vector<std::string> keys;
  for (auto& [key, value] : body.items()) keys.push_back(key);
  // The order shows how the merge works: a common field whose name the caller used already takes
  // over the value in the caller's place, and the others are appended. So `lang`, `ver` and
  // `project_id` keep places two to four, and `userkey` comes after `a`. This holds only with a
  // JSON type that keeps insertion order.
  EXPECT_EQ(keys, (std::vector<std::string>{"func", "lang", "ver", "project_id", "a", "userkey", "build", "country",
                                            "os", "localTime", "culture"}));
  EXPECT_EQ(body["lang"], "EN");
  EXPECT_EQ(body["ver"], "2.3.4");
  EXPECT_EQ(body["project_id"], 7);
  EXPECT_EQ(body["userkey"], 42);
  EXPECT_EQ(body["build"], "com.vorlane.sample");
  EXPECT_EQ(body["country"], "XX");
  EXPECT_EQ(body["os"], "Android");
  EXPECT_EQ(body["localTime"], world.frames.clock().LocalNow().Format());
  EXPECT_EQ(body["culture"], "en-GB");
  EXPECT_EQ(world.lastContentType, "application/json; charset=UTF-8");
}

TEST(NetworkLoader, PatchGoesToTheSameEndpointAndAnUnheardReplyStillLeavesTheList) {
  CoreWorld world;
  std::atomic<int> patches = 0;
  // This hook sees each request before the routes do, and `Unhandled` lets the normal route still
  // answer it. The counter is atomic because the server runs its handlers on threads of its own.
  world.server.http.set_pre_routing_handler([&](const httplib::Request& in, httplib::Response&) {
    if (in.method == "PATCH") ++patches;
    return httplib::Server::HandlerResponse::Unhandled;
  });
  LogCapture log;
  NetworkLoader::SendPatch(nullptr, {{"func", "rewardPackageMission"}, {"mission", "review"}}, false, true);
  // CheckServerWork is true when no listed request is pending, so false here means that the
  // request is on the list. With a null handler no callback of the caller's can take it off again,
  // so the client has to do that itself.
  EXPECT_FALSE(NetworkLoader::CheckServerWork());
  ASSERT_TRUE(world.Settle());
  EXPECT_EQ(patches, 1);
  EXPECT_EQ(world.Received("rewardPackageMission").at(0)["mission"], "review");
  EXPECT_TRUE(log.Contains(R"(>> PATCH : {"func":"rewardPackageMission")"));
}

TEST(NetworkLoader, AListedRequestIsPendingUntilItsReplyPassesTheTransportCheck) {
  CoreWorld world;
  world.On("fails", [](const Json&, httplib::Response& out) { out.status = 500; });
  LogCapture log;
  for (std::string func : {"works", "fails"}) {
    bool checked = false;
    NetworkLoader::SendPost(NetworkLoader::ReplyHandler::Free([&](const auto& req, const auto& res) {
                              checked = true;
                              // The request is still listed when the callback starts and is gone
                              // once the callback has validated the reply and returned. The reply
                              // with status 500 leaves the list just as the good one does.
                              EXPECT_FALSE(NetworkLoader::CheckServerWork()) << "still listed inside the callback";
                              NetworkLoader::CheckResponseValidation(req, res);
                            }),
                            {{"func", func}}, true, true);
    EXPECT_FALSE(NetworkLoader::CheckServerWork()) << func;
    ASSERT_TRUE(world.Until([&] { return checked; })) << func;
    EXPECT_TRUE(NetworkLoader::CheckServerWork()) << func;
  }
  EXPECT_TRUE(log.Contains("popup QuillPopupOneButton: " + std::string(NetworkLoader::TEXT_NO_ERROR_DETAIL)));
}

// With 4 cut replies the fifth attempt gets through: 5 hits, 5 callbacks, one pass and the counter
// back at 0. With 6 scripted cuts the fifth failure ends the resending, so the server never gets
// to its sixth.
TEST(NetworkLoader, FourTransportFailuresAreResentAndTheFifthGivesUpWithAPopup) {
  for (int failures : {4, 6}) {
    CoreWorld world;
    std::atomic<int> hits = 0;
    world.On("flaky", [&](const Json&, httplib::Response& out) {
      if (++hits <= failures)
        CoreWorld::Cut(out);
      else
        CoreWorld::Reply(out, {{"result", 1}});
    });
    LogCapture log;
    Calls calls;
    int passed = 0;
    NetworkLoader::SendPost(calls.Handler([&](const auto& req, const auto& res) {
      if (NetworkLoader::CheckResponseValidation(req, res)) ++passed;
    }),
                            {{"func", "flaky"}}, false, true);
    if (failures == 4) {
      ASSERT_TRUE(world.Until([&] { return passed == 1; }));
      EXPECT_EQ(hits, 5);
      EXPECT_EQ(calls.count, 5);
      EXPECT_EQ(world.network->failCount, 0);
      EXPECT_FALSE(log.Contains("popup QuillPopupOneButton"));
    } else {
      ASSERT_TRUE(world.Until([&] { return calls.count == 5; }));
      // Half a second more gives a sixth request time to arrive, if one were sent after all;
      // without it the hit count could be read too early to notice.
      world.frames.Run(0.5);
      EXPECT_EQ(hits, 5) << "the fifth failure is not resent";
      EXPECT_EQ(passed, 0);
      EXPECT_TRUE(log.Contains("popup QuillPopupOneButton: No connection."));
      EXPECT_TRUE(NetworkLoader::CheckServerWork()) << "a request given up leaves the pending list";
    }
    EXPECT_TRUE(log.Contains("Request Fail : No connection."));
  }
}

TEST(NetworkLoader, EachTransportStateHasItsText) {
  CoreWorld world;
  world.server.http.Get("/slow", [](const httplib::Request&, httplib::Response& out) {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    out.set_content("late", "text/plain");
  });
  struct Case {
    const char* name;
    std::function<NetworkLoader::RequestPtr()> send;
    std::string text;
  };
  // Nobody listens on port 1: the connection is refused at once.
  std::string refused = "http://127.0.0.1:1/";
  std::vector<Case> cases = {
      {"error", [&] { return engine::net::Request::Post(refused, "{}"); }, "No connection."},
      {"timed out",
       [&] {
         auto r = engine::net::Request::Get(world.server.Url("/slow"));
         // 0.2 seconds is well below the 800 milliseconds the handler sleeps, so the client runs
         // out of patience before any body comes.
         r->timeout = 0.2;
         return r;
       },
       "Too slow."},
  };
  for (auto& c : cases) {
    LogCapture log;
    // Past the limit already, so the failure is given up at once rather than sent again.
    world.network->failCount = NetworkLoader::kMaxTransportFailures;
    auto request = c.send();
    bool done = false;
    world.client.Send(request, NetworkLoader::ReplyHandler::Free([&](const auto& req, const auto& res) {
                        // Only the first call is judged, so a further callback for the same
                        // request could not raise the fail counter or open a second popup.
                        if (!done) EXPECT_FALSE(NetworkLoader::CheckResponseValidation(req, res));
                        done = true;
                      }));
    ASSERT_TRUE(world.Until([&] { return done; })) << c.name;
    EXPECT_TRUE(log.Contains("Request Fail : " + c.text)) << c.name;
    EXPECT_TRUE(log.Contains("popup QuillPopupOneButton: " + c.text)) << c.name;
  }
  // The cases above started from the limit, and the block below expects exactly 1 after a single
  // failure, so the counter has to begin at 0 again.
  world.network->failCount = 0;
  // Aborted, and a text the table lacks: the client's own connection message, in the language.
  {
    Vorlane::SystemManager::SetLocalizedTable(engine::Json());
    world.system->currentAppLanguageCode = "JA";
    LogCapture log;
    auto request = engine::net::Request::Get(world.server.Url("/slow"));
    bool done = false;
    world.client.Send(request, NetworkLoader::ReplyHandler::Free([&](const auto& req, const auto& res) {
                        if (!done) NetworkLoader::CheckResponseValidation(req, res);
                        done = true;
                      }));
    // The abort comes while the slow handler can still be sleeping, so the request ends as aborted
    // and not with the late body.
    world.client.Abort(request);
    ASSERT_TRUE(world.Until([&] { return done; }));
    EXPECT_TRUE(log.Contains("Request Fail : サーバーとの接続に失敗しました。"));
    EXPECT_EQ(world.network->failCount, 1) << "it counts like any other failure";
  }
}

TEST(NetworkLoader, ServerFailureTexts) {
  CoreWorld world;
  struct Case {
    int status;
    std::string body;
    std::string text;
  };
  // The rows walk through the fallbacks: an empty body has no detail to give, a `code` found in
  // the text table gives that text, JSON without a `code` gives the unknown message, and a body
  // that is not JSON gives the exception text. The responses are built by hand, so no request is
  // sent.
  for (auto& [status, body, text] :
       {Case{500, "", std::string(NetworkLoader::TEXT_NO_ERROR_DETAIL)},
        Case{503, R"({"code":"7001"})", "Not enough energy."},
        Case{500, R"({"koMessage":"x"})", std::string(NetworkLoader::TEXT_UNKNOWN_MESSAGE)},
        Case{500, "<html>", std::string(NetworkLoader::TEXT_UNKNOWN_EXCEPTION)}}) {
    auto response = std::make_shared<engine::net::Response>();
    response->statusCode = status;
    response->body = body;
    EXPECT_EQ(NetworkLoader::GetServerErrorMessage(response), text) << body;
  }
}

TEST(NetworkLoader, TheResultCheckReadsRefusalsAsFailuresAlways) {
  CoreWorld world;
  std::string unknown(NetworkLoader::TEXT_UNKNOWN_ERROR);
  struct Case {
    const char* body;
    std::string returned;
    std::string shown;  // empty: no popup
  };
  // A `result` of 1 or "2" is a success and returns an empty text, whether it comes as a number or
  // a string; 0 and `true` are failures. The popup adds the server's `message` in brackets, so
  // 7001 with "abc" shows "Not enough energy. [abc]", and a reply without a message shows "[]". A
  // body that does not parse gets no brackets.
  for (auto& [body, returned, shown] : {
           Case{R"({"result":1})", "", ""},
           Case{R"({"result":"2"})", "", ""},
           Case{R"({"result":0,"messageID":"7001","message":"abc"})", "Not enough energy.", "Not enough energy. [abc]"},
           Case{R"({"result":0,"messageID":"9999","message":"abc"})", unknown, unknown + " [abc]"},
           Case{R"({"result":true,"messageID":"7001"})", "Not enough energy.", "Not enough energy. []"},
           Case{"not json", unknown, unknown},
       }) {
    // A new capture for each row keeps the popup line of an earlier row from satisfying, or
    // failing, this one.
    LogCapture log;
    EXPECT_EQ(NetworkLoader::CheckResponseResult(body, true), returned) << body;
    if (shown.empty())
      EXPECT_FALSE(log.Contains("popup")) << body;
    else
      EXPECT_TRUE(log.Contains("popup QuillPopupOneButton: " + shown)) << body;
  }
  LogCapture log;
  // With false as the second argument the failure text is still returned and the bad body still
  // logged, but no popup opens.
  EXPECT_EQ(NetworkLoader::CheckResponseResult("not json", false), unknown);
  EXPECT_TRUE(log.Contains("wrong result data"));
  EXPECT_FALSE(log.Contains("popup"));
}

TEST(NetworkLoader, IdentifiersAreMaskedInTheLogAndSentAsTheyAre) {
  CoreWorld world;
  LogCapture log;
  Calls calls;
  NetworkLoader::SendPost(calls.Handler(),
                          {{"func", "secret"},
                           {"device_id", "dev-9"},
                           {"thirdparty_id", "p-7"},
                           {"rwtid", "r-5"},
                           {"coupon_code", "FREE100"}},
                          false, false);
  ASSERT_TRUE(world.Until([&] { return calls.count == 1; }));
  auto body = world.Received("secret").at(0);
  EXPECT_EQ(body["device_id"], "dev-9");
  EXPECT_EQ(body["coupon_code"], "FREE100");
  // The expected text has no closing brace because the common fields follow the caller's own in
  // the same line.
  EXPECT_TRUE(log.Contains(
      R"(>> POST : {"func":"secret","device_id":"***","thirdparty_id":"***","rwtid":"***","coupon_code":"***")"));
  // The raw values are looked for in the whole capture, so a leak in some other line than the POST
  // one would fail as well.
  for (auto secret : {"dev-9", "p-7", "r-5", "FREE100"}) EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST(NetworkLoader, DownloadsAreRetriedEachSecondAndTheTenthFailureShowsThePopupOnce) {
  CoreWorld world;
  std::atomic<int> hits = 0;
  world.server.http.Get("/missing.png", [&](const httplib::Request&, httplib::Response& out) {
    ++hits;
    out.status = 404;
  });
  LogCapture log;
  int failures = 0;
  engine::net::Download(world.server.Url("/missing.png"),
                        NetworkLoader::ReplyHandler::Free([&](const auto& req, const auto& res) {
                          if (!NetworkLoader::CheckInGameDownloadValidation(req, res)) ++failures;
                        }));
  // The retries are about a second apart, so ten failures need roughly nine seconds and the wait
  // is given a limit of 30.
  ASSERT_TRUE(world.Until([&] { return failures == NetworkLoader::kMaxDownloadFailures; }, 30));
  // 1.5 seconds is longer than the gap between retries, so an eleventh request would have reached
  // the server by now.
  world.frames.Run(1.5);
  EXPECT_EQ(hits, NetworkLoader::kMaxDownloadFailures) << "the failure that shows the popup is not retried";
  EXPECT_TRUE(world.network->isDownloadFailMessageShow);
  // After the popup, every failed download is retried each second without another popup.
  engine::net::Download(world.server.Url("/missing.png"),
                        NetworkLoader::ReplyHandler::Free([&](const auto& req, const auto& res) {
                          if (!NetworkLoader::CheckInGameDownloadValidation(req, res)) ++failures;
                        }));
  // Two more failures are needed to prove a retry: the first is the new download itself, the
  // second its repeat a second later.
  ASSERT_TRUE(world.Until([&] { return failures == NetworkLoader::kMaxDownloadFailures + 2; }, 30));
  int popups = 0;
  for (auto& line : log.lines())
    if (line.find("popup QuillPopupOneButton: Downloads failed.") != std::string::npos) ++popups;
  // The count covers the whole capture, both downloads included, so it also proves that the later
  // failures stayed silent.
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(log.Contains("Request is finished, but response failed [404]"));
}

TEST(NetworkLoader, TheAbilityReplyIsCheckedForTransportFirst) {
  CoreWorld world;
  world.On("requestUserAbility", [](const Json&, httplib::Response& out) { CoreWorld::Cut(out); });
  LogCapture log;
  NetworkLoader::requestUserAbility();
  ASSERT_TRUE(world.Until([&] { return log.Contains("popup QuillPopupOneButton: No connection."); }));
  // The cut reply is sent again like any other until the fifth failure opens the popup, hence five
  // requests on the server. Reading the result before the transport check would have logged the
  // error looked for below.
  EXPECT_EQ(world.Received("requestUserAbility").size(), 5u);
  EXPECT_FALSE(log.Contains("OnFinishedRequestUserAbility Error")) << "an absent reply is not read";
}

}  // namespace
}  // namespace vorlane::test
