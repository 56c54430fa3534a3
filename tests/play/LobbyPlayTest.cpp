#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/App.h"
#include "drive/Driver.h"
#include "engine/core/Json.h"
#include "engine/store/Store.h"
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

  explicit Player(const std::string& language = {}, int width = 540, int height = 960) : width(width), height(height) {
    auto manual = std::make_unique<engine::ManualClock>(engine::DateTime::FromFields(2026, 3, 5, 9));
    clock = manual.get();
    Vorlane::Options options;
    options.dataDir = data.path().string();
    options.server = "http://127.0.0.1:" + std::to_string(local.port()) + "/";
    options.width = width;
    options.height = height;
    app = std::make_unique<Vorlane::App>(
        Vorlane::AppSetup{.options = options, .visible = false, .silent = true, .clock = std::move(manual)});
    if (!language.empty()) app->store().saveFile().SetString("currentLang", language);
    driver = std::make_unique<Vorlane::Driver>(*app, *clock, false);
  }
  int width, height;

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
  // Taps the first (or the index-th) tappable control of that name on screen.
  bool Tap(const std::string& name, int index = 0) {
    for (auto& node : Look()["nodes"])
      if (node["name"] == name && node["tappable"] && index-- == 0) {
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
    if (!Tap("general_inputField")) Tap("ar_inputField");
    driver->Type("Mira");
    Tap("OnClickSubmit");
    StepUntil([&] { return !Showing("popups", "QuillPopupUserName"); }, 10);
    // The notices come once the name is in; whatever has come by then goes with the back key.
    for (int i = 0; i < 8; ++i) {
      driver->Step(0.5);
      if (!Look()["popups"].empty()) Back();
    }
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
  // The rectangle of the first node of that name on screen; empty when there is none.
  std::vector<double> RectOf(const std::string& name) {
    for (auto& node : Look()["nodes"])
      if (node["name"] == name) return node["rect"].get<std::vector<double>>();
    return {};
  }
  // What a player would find wrong on the screen now: a text cut off, or something beyond its edges.
  std::vector<std::string> Faults() {
    std::vector<std::string> faults;
    for (auto& node : Look()["nodes"]) {
      const auto& r = node["rect"];
      if (node["truncated"]) faults.push_back("cut off: " + node.dump());
      if (r[0].get<double>() < -1 || r[1].get<double>() < -1 || r[0].get<double>() + r[2].get<double>() > width + 1 ||
          r[1].get<double>() + r[3].get<double>() > height + 1)
        faults.push_back("off screen: " + node.dump());
    }
    return faults;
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

// A newcomer taps "Read" the moment the lobby shows: the button waits, greyed, until the lobby has
// started, and nothing tells them of a story that is not there.
TEST(LobbyPlay, ReadWaitsUntilTheLobbyHasStarted) {
  vorlane::test::LogCapture log;
  Player player;
  ASSERT_TRUE(player.StepUntil([&] { return !player.RectOf("OnClickPlay").empty(); }, 60));
  bool waited = false;
  for (int frame = 0; frame < 600 && !player.Showing("popups", "QuillPopupUserName"); ++frame) {
    for (auto& node : player.screen["nodes"])
      if (node["name"] == "OnClickPlay") waited |= !node["tappable"].get<bool>();
    auto r = player.RectOf("OnClickPlay");
    player.driver->Tap(r[0] + r[2] / 2, r[1] + r[3] / 2);
    for (auto& popup : player.Look()["popups"]) EXPECT_NE(popup, "QuillPopupAutoDestroy") << player.screen.dump();
  }
  EXPECT_TRUE(waited);
  EXPECT_FALSE(log.Contains("Invalid Episode State"));
  player.Arrive();
  EXPECT_TRUE(player.Tap("OnClickPlay")) << "it answers once the lobby has started";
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

// The pages opened from others lead back to them, a step at a time, by the back key and by the top
// bar's back button, and each fits the screen.
TEST(LobbyPlay, EveryPageGoesBackAStepAndFitsTheScreen) {
  vorlane::test::LogCapture log;
  Player player;
  player.Arrive();
  auto open = [&](const std::string& control, const std::string& view) {
    EXPECT_TRUE(player.Tap(control)) << control;
    player.driver->Step(0.5);
    EXPECT_TRUE(player.Showing("views", view)) << control << " " << player.screen["views"].dump();
    EXPECT_TRUE(player.Faults().empty()) << view << testing::PrintToString(player.Faults());
  };
  auto back = [&](const std::string& view) {
    player.Back();
    EXPECT_TRUE(player.Showing("views", view)) << "back to " << view << " " << player.screen["views"].dump();
  };
  open("tabViewCommonSetting", "ViewCommonSetting");
  for (auto [control, view] : {std::pair{"OnClickGallery", "ViewGallery"},
                               {"OnClickMemory", "ViewMemory"},
                               {"OnClickCostume", "ViewCostume"},
                               {"OnClickCharacter", "ViewSimpleData"}}) {
    open(control, view);
    back("ViewCommonSetting");
  }
  open("OnClickStoryPacks", "ViewDLC");
  open("DLCBannerCtrl", "ViewDLCDetail");
  open("OnClickMemory", "ViewDLCMemory");
  back("ViewDLCDetail");
  ASSERT_TRUE(player.Tap("OnClickBack"));
  EXPECT_TRUE(player.Showing("views", "ViewDLC")) << "the top bar's back button goes the same way";
  back("ViewCommonSetting");
  back("ViewLobby");
  open("tabViewTalk", "ViewTalk");
  open("btnItem", "ViewItemList");
  back("ViewTalk");
  back("ViewLobby");

  // The main character's popup: choosing one and the button set the lobby's main character.
  open("tabViewCommonSetting", "ViewCommonSetting");
  ASSERT_TRUE(player.Tap("OnClickCharacterChange"));
  player.driver->Step(0.5);
  ASSERT_TRUE(player.Showing("popups", "QuillPopupCharacterChange"));
  EXPECT_FALSE(player.Showing("popups", "QuillPopupAutoDestroy")) << "the main one's toggle is on, with no alert";
  EXPECT_TRUE(player.Faults().empty()) << testing::PrintToString(player.Faults());
  ASSERT_TRUE(player.Tap("SpeakerToggle", 1));
  ASSERT_TRUE(player.Tap("positive"));
  EXPECT_FALSE(player.Showing("popups", "QuillPopupCharacterChange"));
  EXPECT_TRUE(player.Showing("popups", "QuillPopupAutoDestroy")) << "it says the main character is set";
  EXPECT_TRUE(log.errors().empty()) << testing::PrintToString(log.errors());
}

// In Arabic the screens read from the right: the tabs, the grids and the rows start there.
TEST(LobbyPlay, InArabicTheTabsGridsAndRowsStartAtTheRight) {
  vorlane::test::LogCapture log;
  Player player("AR", 540, 1170);
  player.Arrive();
  auto home = player.RectOf("tabViewLobby"), more = player.RectOf("tabViewCommonSetting");
  ASSERT_FALSE(home.empty());
  EXPECT_GT(home[0], more[0]) << "the home tab stands at the right";
  ASSERT_TRUE(player.Tap("tabViewCommonSetting"));
  ASSERT_TRUE(player.Tap("OnClickGallery"));
  std::vector<double> xs;
  for (auto& node : player.Look()["nodes"])
    if (node["name"] == "MemoryColCtrl") xs.push_back(node["rect"][0].get<double>());
  ASSERT_GE(xs.size(), 3u);
  EXPECT_GT(xs[0], xs[1]);
  EXPECT_GT(xs[1], xs[2]) << "the first entries fill the first row from the right";
  EXPECT_TRUE(player.Faults().empty()) << testing::PrintToString(player.Faults());
  player.Back();
  ASSERT_TRUE(player.Tap("OnClickCharacter"));
  std::vector<double> toggles;
  for (auto& node : player.Look()["nodes"])
    if (node["name"] == "SpeakerToggle") toggles.push_back(node["rect"][0].get<double>());
  ASSERT_GE(toggles.size(), 2u);
  EXPECT_GT(toggles[0], toggles[1]);
  EXPECT_TRUE(player.Faults().empty()) << testing::PrintToString(player.Faults());
  EXPECT_TRUE(log.errors().empty()) << testing::PrintToString(log.errors());
}

}  // namespace
