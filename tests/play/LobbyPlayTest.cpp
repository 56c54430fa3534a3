#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/App.h"
#include "drive/Driver.h"
#include "engine/core/Json.h"
#include "engine/store/Store.h"
#include "play/support/Player.h"
#include "server/LocalServer.h"
#include "support/LogGuard.h"
#include "support/TempFolder.h"

namespace {

using engine::Json;
using vorlane::test::Player;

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
