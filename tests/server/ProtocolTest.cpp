// The requests every start-up makes, and how the server turns down what it cannot serve.
#include <set>
#include <string>

#include "ServerFixture.h"

namespace vorlane::test {
namespace {

// Nobody is logged in at the start of a test, so user_ is 0 until the test calls LoginNew.
class Protocol : public ServerTest {};

TEST_F(Protocol, CentralNamesThisServerAndRefusesUnknownPackagesAndRetiredVersions) {
  Json ok = PostRaw("/central/", R"({"func": "initializePackageClient", "package_id": "com.vorlane.sample",
                                     "os_type": "android", "app_store": "google", "client_version": "0.1.0", "editor": 0})");
  // Here the result is the string "1", while the replies from /client/ carry the number 1; the two
  // do not compare equal in JSON.
  EXPECT_EQ(ok["result"], "1");
  // The port is picked when the server starts, so the address is asked of the server and not
  // written out.
  EXPECT_EQ(ok["packageClient"]["url"], server_->url());
  EXPECT_EQ(ok["packageClient"]["client_status"], "live");
  EXPECT_GT(ok["packageClient"]["text_version"].get<int>(), 0);

  struct Case {
    const char* body;
    const char* error;
  };
  // The first case joins an unknown package to the version accepted above, the second the known
  // package to 0.3.3, so each error code has one cause. The second also shows that a refused
  // version can have a higher number than an accepted one.
  for (auto [body, error] :
       {Case{R"({"func": "initializePackageClient", "package_id": "nobody", "client_version": "0.1.0"})", "201"},
        {R"({"func": "initializePackageClient", "package_id": "com.vorlane.sample", "client_version": "0.3.3"})",
         "202"}}) {
    Json refused = PostRaw("/central/", body);
    EXPECT_NE(refused["result"], "1") << body;
    EXPECT_EQ(refused["error"], error) << body;
    EXPECT_FALSE(refused.value("messageID", "").empty()) << body;
  }
}

TEST_F(Protocol, LoginCreatesAnAccountOnceAndFindsItAgain) {
  // The explicit 0 sends the request without an account's key, so the device id alone decides
  // which account comes back.
  Json first = Call({{"func", "loginClient"}, {"device_id", "phone-a"}}, 0);
  ASSERT_EQ(first["result"], 1);
  int64_t key = first["account"]["userkey"];
  EXPECT_GT(key, 0);
  EXPECT_EQ(first["account"]["nickname"], "");
  EXPECT_FALSE(first["account"].value("uid", "").empty());
  EXPECT_GT(first["prime_currency"].get<int>(), 0) << "a new account can try the paid things";

  Json again = Call({{"func", "loginClient"}, {"device_id", "phone-a"}}, 0);
  EXPECT_EQ(again["account"]["userkey"], key);
  EXPECT_EQ(again["account"]["uid"], first["account"]["uid"]);
  // Login only returns the key and leaves user_ as it was; another device must get another
  // account.
  EXPECT_NE(Login("phone-b"), key);
}

TEST_F(Protocol, RefusalsCarryATextThatTheTableHas) {
  LoginNew();
  // Fetched before the refusals, because the messageID of each is looked up in this table.
  Json texts = Call({{"func", "getPackageClientTextList"}, {"text_version", 0}}, 0);
  ASSERT_EQ(texts["result"], 1);

  // In turn: an unknown function, a user key without an account, JSON that breaks off, valid JSON
  // nested 200 arrays deep, an episode that does not exist, and a purchase without its fields.
  // PostRaw also expects status 200 and a JSON body for each, so a refusal is told by the result
  // in the body and not by the HTTP status.
  std::vector<Json> refused = {
      Call({{"func", "noSuchFunc"}}),
      Call({{"func", "getPackageStoryInfo"}}, 987654),
      PostRaw("/client/", "{\"func\": \"loginClient\", "),
      PostRaw("/client/", std::string(200, '[') + std::string(200, ']')),
      Call({{"func", "getGameScript"}, {"episode_id", 999}}),
      Call({{"func", "purchaseSelection"}}),
  };
  for (auto& reply : refused) {
    EXPECT_EQ(reply["result"], 0) << reply.dump();
    std::string id = reply.value("messageID", "");
    EXPECT_TRUE(texts.contains(id)) << "no text for " << id;
    // Looked up only when present: indexing a missing key would add a null to the table, and
    // value() throws on a null.
    if (texts.contains(id)) EXPECT_FALSE(texts[id].value("EN", "").empty());
  }
}

// Every text id that the client names, in every language it offers.
TEST_F(Protocol, TextTableHasEveryLanguageForTheClientsIds) {
  Json texts = Call({{"func", "getPackageClientTextList"}, {"text_version", 0}}, 0);
  // Kept by hand: an id that the client starts to use is covered only once it is added here.
  const char* ids[] = {
      "3",     "2003",  "4000",  "4001",   "4002",   "4003",   "4004",   "4007",   "4020",   "4021",   "4025",
      "4026",  "5091",  "5092",  "5093",   "5159",   "5210",   "6008",   "6010",   "6017",   "6018",   "6039",
      "6050",  "6064",  "6090",  "6093",   "6094",   "6102",   "6104",   "6111",   "6112",   "6119",   "6123",
      "6124",  "6167",  "6173",  "6174",   "6175",   "6176",   "6203",   "6215",   "6216",   "6219",   "6290",
      "6294",  "6478",  "6479",  "6480",   "6481",   "6482",   "6488",   "6492",   "6493",   "6506",   "6524",
      "6529",  "6531",  "6532",  "6533",   "6534",   "6537",   "6539",   "6542",   "6604",   "6609",   "6611",
      "6613",  "6616",  "6617",  "6619",   "6620",   "6621",   "6622",   "6623",   "6624",   "6629",   "6631",
      "6632",  "6633",  "6636",  "6699",   "6704",   "6713",   "6727",   "6728",   "6729",   "6730",   "6732",
      "6737",  "6739",  "6740",  "6741",   "6747",   "6749",   "6750",   "70001",  "80058",  "80063",  "80065",
      "80082", "80084", "80142", "101267", "101268", "101269", "101270", "101273", "101274", "101275", "101280"};
  for (const char* id : ids)
    for (const char* lang : {"KO", "EN", "JA", "ES", "MS", "RU", "AR"})
      EXPECT_FALSE(texts[id].value(lang, "").empty()) << id << " " << lang;
}

TEST_F(Protocol, AssetsAreServedAndNoPathLeavesThem) {
  auto ok = client_->Get("/assets/image/bg/harbour_dusk.png");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  // A PNG file starts with one byte that is not text, followed by the letters PNG, hence the
  // offset of 1.
  EXPECT_EQ(ok->body.substr(1, 3), "PNG");
  auto catalog = client_->Get("/bundle/Android/catalog_1.json");
  ASSERT_TRUE(catalog);
  auto manifest = engine::ParseJson(catalog->body);
  ASSERT_TRUE(manifest);
  // Must stop the test when it fails, since element 0 is read below.
  ASSERT_FALSE((*manifest)["assets"].empty());
  // The client's catalogue leaves out, with an error, every key that stands twice.
  std::set<std::string> keys;
  for (auto& asset : (*manifest)["assets"])
    EXPECT_TRUE(keys.insert(asset.value("key", "")).second) << asset.value("key", "") << " stands twice";
  auto& first = (*manifest)["assets"][0];
  // The catalogue's paths are relative to the platform's bundle folder, and the size it gives must
  // be the exact number of bytes served.
  auto bundled = client_->Get(("/bundle/Android/" + first.value("path", "")).c_str());
  ASSERT_TRUE(bundled);
  EXPECT_EQ(static_cast<int64_t>(bundled->body.size()), first.value("size", int64_t(0)));

  // Parent steps are tried plain, percent-encoded and from the bundle folder. The double slash
  // would leave an absolute path once the prefix is taken off. The last path is merely a missing
  // picture, so a path that leads outside gets the same 404 as a file that is not there.
  for (const char* path :
       {"/assets/../story/central.json", "/assets/image/../../story/texts.tsv", "/assets/%2e%2e/%2e%2e/CMakeCache.txt",
        "/bundle/Android/../../../etc/passwd", "/assets//etc/passwd", "/assets/image/bg/missing.png"}) {
    auto reply = client_->Get(path);
    ASSERT_TRUE(reply) << path;
    EXPECT_EQ(reply->status, 404) << path;
  }
}

TEST_F(Protocol, ProgressSurvivesARestart) {
  LoginNew();
  ASSERT_EQ(
      Call({{"func", "updateUserProject"}, {"episode_id", 101}, {"scene_id", 10104}, {"script_no", 101020}})["result"],
      1);
  // Another scene than the current one above, so that the position (10104) and the list of scenes
  // passed (10101) cannot be mistaken for each other after the restart.
  Call({{"func", "updateUserScene"}, {"episode_id", 101}, {"scene_id", 10101}});
  ASSERT_EQ(Call({{"func", "updateAlterName"}, {"nickname", "Ilse"}})["result"], 1);
  Restart();
  // user_ still holds the key from before the restart, so the same device must find the same
  // account in the stored state.
  EXPECT_EQ(Login(device()), user_);
  Json detail = Call({{"func", "getPackageStoryInfo"}});
  EXPECT_EQ(detail["projectCurrent"]["scene_id"], 10104);
  EXPECT_EQ(detail["projectCurrent"]["script_no"], 101020);
  EXPECT_EQ(detail["sceneProgress"], Json::array({10101}));
  EXPECT_EQ(Call({{"func", "loginClient"}, {"device_id", device()}}, 0)["account"]["nickname"], "Ilse");
}

}  // namespace
}  // namespace vorlane::test
