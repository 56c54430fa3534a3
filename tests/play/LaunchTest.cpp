#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/App.h"
#include "drive/Driver.h"
#include "engine/catalog/Catalog.h"
#include "engine/core/Json.h"
#include "engine/ui/Signals.h"
#include "game/story/ViewStoryLoading.h"
#include "server/LocalServer.h"
#include "support/LogGuard.h"
#include "support/Sample.h"
#include "support/TempFolder.h"

namespace {

using vorlane::test::BuiltSample;

// The whole game against the local server: the launch's requests, in their order, and the main lobby.
TEST(Launch, SendsItsRequestsInOrderAndReachesTheMainLobby) {
  vorlane::test::TempFolder serverData, data;
  server::LocalServer local({serverData.path(), BuiltSample(), 0});
  auto clock = std::make_unique<engine::ManualClock>(engine::DateTime::FromFields(2026, 3, 5, 9));
  auto* manual = clock.get();
  Vorlane::Options options;
  options.dataDir = data.path().string();
  options.server = "http://127.0.0.1:" + std::to_string(local.port()) + "/";
  vorlane::test::LogCapture log;
  Vorlane::App app(Vorlane::AppSetup{.options = options, .visible = false, .silent = true, .clock = std::move(clock)});
  Vorlane::Driver driver(app, *manual, false);
  bool connected = false, reachedMain = false;
  int listener =
      engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free([&](const engine::ui::Signal& s) {
        connected |= s.category == "OSTRA" && s.name == "connectingDone";
        reachedMain |= s.category == "OSTRA" && s.name == "moveMain";
      }));
  for (int i = 0; i < 60 && !reachedMain; ++i) driver.Step(0.5);
  engine::ui::Signals::RemoveListener(listener);

  std::vector<std::string> funcs;
  for (auto& line : log.lines()) {
    auto at = line.find(">> POST : ");
    if (at == std::string::npos) at = line.find("SendPost : ");
    if (at == std::string::npos) continue;
    auto body = engine::ParseJson(line.substr(line.find('{', at)));
    if (body && body->contains("func")) funcs.push_back((*body)["func"].get<std::string>());
  }
  auto position = [&](const std::string& func) {
    for (size_t i = 0; i < funcs.size(); ++i)
      if (funcs[i] == func) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(position("getPackageClientTextList"), 0) << testing::PrintToString(funcs);
  EXPECT_LT(position("getPackageClientTextList"), position("initializePackageClient"));
  EXPECT_LT(position("initializePackageClient"), position("loginClient"));
  EXPECT_LT(position("loginClient"), position("getPackageStoryInfo"));
  EXPECT_TRUE(connected) << "the login reply was read";
  EXPECT_TRUE(reachedMain) << testing::PrintToString(log.errors());
  // The central server names a text version other than the cached one (none): the table is asked
  // for again, before the address changes.
  EXPECT_EQ(std::count(funcs.begin(), funcs.end(), "getPackageClientTextList"), 2) << testing::PrintToString(funcs);
}

// The manifest comes from the server at start, so the story loading screen downloads the project's
// catalogue groups on the first launch and none on the next; nothing is logged as an error.
TEST(Launch, DownloadsTheCatalogueGroupsOnce) {
  vorlane::test::TempFolder serverData, data;
  server::LocalServer local({serverData.path(), BuiltSample(), 0});
  Vorlane::Options options;
  options.dataDir = data.path().string();
  options.server = "http://127.0.0.1:" + std::to_string(local.port()) + "/";
  std::vector<int> downloads;
  for (int launch = 0; launch < 2; ++launch) {
    vorlane::test::LogCapture log;
    Vorlane::ViewStoryLoading::assetLoadComplete = false;
    {
      auto clock = std::make_unique<engine::ManualClock>(engine::DateTime::FromFields(2026, 3, 5, 9));
      auto* manual = clock.get();
      Vorlane::App app(
          Vorlane::AppSetup{.options = options, .visible = false, .silent = true, .clock = std::move(clock)});
      Vorlane::Driver driver(app, *manual, false);
      // The lobby follows the title's "moveMain" only once the downloads have ended.
      bool inLobby = false;
      for (int i = 0; i < 120 && !inLobby; ++i) {
        driver.Step(0.5);
        inLobby = driver.Screen()["scene"] == "MainLobby";
      }
      ASSERT_TRUE(inLobby) << testing::PrintToString(log.errors());
      EXPECT_GT(app.catalog().size(), 0u) << "the manifest was read";
      for (const char* group : {"1_model", "1_image", "1_sound", "1_voice"})
        EXPECT_EQ(app.catalog().DownloadSize(group), 0) << group << " is cached";
    }
    EXPECT_TRUE(log.errors().empty()) << testing::PrintToString(log.errors());
    downloads.push_back(static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [](auto& line) {
      return line.find("need to be downloaded") != std::string::npos;
    })));
  }
  EXPECT_GT(downloads[0], 0);
  EXPECT_EQ(downloads[1], 0);
}

}  // namespace
