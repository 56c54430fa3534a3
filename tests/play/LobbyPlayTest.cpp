#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/App.h"
#include "drive/Driver.h"
#include "engine/core/Json.h"
#include "server/LocalServer.h"
#include "support/LogGuard.h"
#include "support/TempFolder.h"

namespace {

using engine::Json;

std::filesystem::path BuiltSample() {
  if (const char* sample = std::getenv("VORLANE_SAMPLE"); sample && *sample) return sample;
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "sample";
}

// The whole game against the local server, played through the driver as a newcomer would.
struct Player {
  vorlane::test::TempFolder serverData, data;
  server::LocalServer local{{serverData.path(), BuiltSample(), 0}};
  engine::ManualClock* clock = nullptr;
  std::unique_ptr<Vorlane::App> app;
  std::unique_ptr<Vorlane::Driver> driver;
  Json screen;

  Player() {
    auto manual = std::make_unique<engine::ManualClock>(engine::DateTime::FromFields(2026, 3, 5, 9));
    clock = manual.get();
    Vorlane::Options options;
    options.dataDir = data.path().string();
    options.server = "http://127.0.0.1:" + std::to_string(local.port()) + "/";
    app = std::make_unique<Vorlane::App>(
        Vorlane::AppSetup{.options = options, .visible = false, .silent = true, .clock = std::move(manual)});
    driver = std::make_unique<Vorlane::Driver>(*app, *clock, false);
  }

  const Json& Look() { return screen = driver->Screen(); }
  bool Showing(const std::string& list, const std::string& name) {
    for (auto& item : Look()[list])
      if (item == name) return true;
    return false;
  }
  // Steps until the condition holds, up to the seconds of game time.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += 0.5) {
      if (done()) return true;
      driver->Step(0.5);
    }
    return done();
  }
  // Taps the first tappable control of that name on screen.
  bool Tap(const std::string& name) {
    for (auto& node : Look()["nodes"])
      if (node["name"] == name && node["tappable"]) {
        const auto& r = node["rect"];
        driver->Tap(r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2);
        driver->Step(0.5);
        return true;
      }
    return false;
  }
  // Names a newcomer and closes what the lobby's start opened.
  void Arrive() {
    StepUntil([&] { return Showing("popups", "QuillPopupUserName"); }, 60);
    driver->Step(1);
    Tap("general_inputField");
    driver->Type("Mira");
    Tap("OnClickSubmit");
    StepUntil([&] { return !Showing("popups", "QuillPopupUserName"); }, 10);
    for (int i = 0; i < 6 && !Look()["popups"].empty(); ++i) Back();
  }
  std::string TextOf(const std::string& name) {
    for (auto& node : Look()["nodes"])
      if (node["name"] == name) return node["text"];
    return {};
  }
  void Back() {
    driver->Key("Escape");
    driver->Step(0.5);
  }
};

TEST(LobbyPlay, FromTheLaunchToTheHomeAndAroundEveryScreenByTapsAndTheBackKey) {
  vorlane::test::LogCapture log;
  Player player;
  ASSERT_TRUE(player.StepUntil([&] { return player.Showing("popups", "QuillPopupUserName"); }, 60))
      << player.screen.dump() << testing::PrintToString(log.errors());
  EXPECT_EQ(player.screen["scene"], "MainLobby");
  EXPECT_TRUE(player.Showing("views", "ViewLobby"));

  // A newcomer names themselves; the notices follow, and go with the back key.
  player.driver->Step(1);  // the popup has come in
  ASSERT_TRUE(player.Tap("general_inputField"));
  player.driver->Type("Mira");
  ASSERT_TRUE(player.Tap("OnClickSubmit"));
  ASSERT_TRUE(player.StepUntil([&] { return !player.Showing("popups", "QuillPopupUserName"); }, 10));
  for (int i = 0; i < 6 && !player.Look()["popups"].empty(); ++i) player.Back();
  ASSERT_TRUE(player.Look()["popups"].empty()) << player.screen.dump();

  // Each tab opens its screen; the back key and the top bar's back button lead home.
  for (auto [tab, view] : {std::pair{"tabViewEpisodeList", "ViewEpisodeList"},
                           {"tabViewTalk", "ViewTalk"},
                           {"tabViewCommonSetting", "ViewCommonSetting"}}) {
    ASSERT_TRUE(player.Tap(tab)) << tab;
    EXPECT_TRUE(player.Showing("views", view)) << player.screen["views"].dump();
    EXPECT_FALSE(player.Showing("views", "ViewLobby"));
    player.Back();
    EXPECT_TRUE(player.Showing("views", "ViewLobby")) << view;
    EXPECT_FALSE(player.Showing("views", view));
  }
  ASSERT_TRUE(player.Tap("OnClickEpisodes"));
  ASSERT_TRUE(player.Tap("OnClickBack"));
  EXPECT_TRUE(player.Showing("views", "ViewLobby"));

  // The settings open from the top bar and close with the back key.
  ASSERT_TRUE(player.Tap("OnClickSetting"));
  EXPECT_TRUE(player.Showing("popups", "QuillPopupSetting"));
  player.Back();
  EXPECT_TRUE(player.Look()["popups"].empty());

  // At home the back key asks whether to quit; "No" stays.
  player.Back();
  EXPECT_TRUE(player.Showing("popups", "QuillPopupConfirm"));
  ASSERT_TRUE(player.Tap("negative"));
  EXPECT_TRUE(player.Look()["popups"].empty());

  // The play button hands the current episode to the story scene.
  player.Look();
  ASSERT_TRUE(player.Tap("OnClickPlay"));
  bool began = false;
  for (auto& signal : player.screen["signals"]) began |= signal == Json::array({"Common", "GameBegin"});
  for (auto& signal : player.Look()["signals"]) began |= signal == Json::array({"Common", "GameBegin"});
  EXPECT_TRUE(began);
  EXPECT_TRUE(log.errors().empty()) << testing::PrintToString(log.errors());
}

TEST(LobbyPlay, AChangeOfLanguageBuildsTheLobbyAgainInIt) {
  vorlane::test::LogCapture log;
  Player player;
  player.Arrive();
  ASSERT_EQ(player.TextOf("tabViewLobby"), "Home");
  ASSERT_TRUE(player.Tap("OnClickSetting"));
  ASSERT_TRUE(player.Tap("OnClickLanguage"));
  ASSERT_TRUE(player.Tap("langJA"));
  ASSERT_TRUE(player.Showing("popups", "QuillPopupConfirm"));
  ASSERT_TRUE(player.Tap("positive"));
  ASSERT_TRUE(player.StepUntil([&] { return player.TextOf("tabViewLobby") == "ホーム"; }, 30)) << player.screen.dump();
  EXPECT_EQ(player.TextOf("OnClickPlay"), "読む");
  EXPECT_NE(player.TextOf("textCurrentEpisode").find("消えた灯"), std::string::npos) << "the story's own texts too";
  for (auto& node : player.screen["nodes"]) EXPECT_FALSE(node["truncated"]) << node.dump();
  EXPECT_TRUE(log.errors().empty()) << testing::PrintToString(log.errors());
}

}  // namespace
