#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/text/Label.h"
#include "game/core/SystemManager.h"
#include "game/stage/OstraGameSelectionCtrl.h"
#include "lab/LabWorld.h"
#include "lab/TestRunner.h"
#include "support/LoopbackServer.h"

namespace {

using Vorlane::OstraGameSelectionCtrl;
using Vorlane::SelectionState;
using Vorlane::TestRunner;
using vorlane::test::LabWorld;

// On start: the 2021 catalogue of the content server, then the background atlas, loaded on its own.
TEST(TestRunner, StartsTheCatalogueAndLoadsTheBackgroundAtlas) {
  LabWorld world("TestRunner");
  auto runner = world.Find<TestRunner>();
  ASSERT_TRUE(runner);
  ASSERT_TRUE(world.StepUntil([&] { return runner->firstAtlas.IsDone(); }));
  EXPECT_TRUE(world.log().Contains("/bundle2021/Android/catalog_1.json"));
  EXPECT_TRUE(world.log().Contains("LoadContentCatalog : Succeeded"));
  EXPECT_TRUE(world.log().Contains(" >>>>> LoadAssetIndependent"));
  EXPECT_TRUE(world.log().Contains(std::string("LoadAssetIndependent : Succeeded [") + TestRunner::kAtlasKey + "]"));
  EXPECT_TRUE(runner->firstAtlas.Result());
  EXPECT_FALSE(runner->secondAtlas.IsValid());
  EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
}

// A catalogue that does not load is tried once more; the second failure is reported to the game
// server, the catalogue is marked stale, and the atlas is not asked for.
TEST(TestRunner, ASecondFailureOfTheCatalogueIsReported) {
  vorlane::test::LoopbackServer server;
  std::atomic<int> catalogueAsks = 0;
  std::mutex mutex;
  std::vector<std::string> reports;
  server.http.Get("/bundle2021/Android/catalog_1.json", [&](const httplib::Request&, httplib::Response& res) {
    ++catalogueAsks;
    // Late enough for the test to mark the catalogue up to date once the scene is there.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    res.status = 500;
  });
  server.http.Post("/client/", [&](const httplib::Request& req, httplib::Response& res) {
    if (req.body.find("reportRequestError") != std::string::npos) {
      std::lock_guard lock(mutex);
      reports.push_back(req.body);
    }
    res.set_content(R"({"result": 1})", "application/json");
  });
  {
    LabWorld world("TestRunner", server.Url("/"));
    Vorlane::SystemManager::main->isAddressableCatalogUpdated = true;
    ASSERT_TRUE(world.StepUntil([&] {
      std::lock_guard lock(mutex);
      return !reports.empty();
    }));
    world.driver().Step(0.5);
    EXPECT_EQ(catalogueAsks, 2);
    EXPECT_FALSE(Vorlane::SystemManager::main->isAddressableCatalogUpdated);
    EXPECT_FALSE(world.log().Contains("LoadAssetIndependent"));
    EXPECT_EQ(world.Count("LoadContentCatalog failed"), 2);
  }
  server.Stop();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("the content catalogue did not load"), std::string::npos) << reports[0];
}

// Q marks the Arabic line right to left; the text stays in logical order, which the label shapes.
TEST(TestRunner, QTurnsTheArabicLineRightToLeft) {
  LabWorld world("TestRunner");
  auto runner = world.Find<TestRunner>();
  std::string before = runner->textArabic->text();
  EXPECT_FALSE(runner->textArabic->rightToLeft());
  world.Key("P");  // nothing
  EXPECT_FALSE(runner->textArabic->rightToLeft());
  world.Key("Q");
  EXPECT_TRUE(runner->textArabic->rightToLeft());
  EXPECT_EQ(runner->textArabic->text(), before);
  EXPECT_EQ(runner->finalText, before);
  world.Key("Q");
  EXPECT_EQ(runner->textArabic->text(), before);
}

// The test choices: numbered, rising into the panel's steps; a tap picks one, the others make way;
// FillSelection sizes the first button.
TEST(TestRunner, ShowsTestChoicesThatATapPicksAndFillsTheFirst) {
  LabWorld world("TestRunner");
  auto runner = world.Find<TestRunner>();
  ASSERT_EQ(runner->ListSelection.size(), 3u);
  ASSERT_TRUE(world.Tap("ShowSelectionTEST"));
  world.driver().Step(0.6);
  for (int i = 0; i < 3; ++i) {
    auto& button = *runner->ListSelection[i];
    EXPECT_TRUE(button.node().activeSelf());
    EXPECT_EQ(button.currentState, SelectionState::Idle);
    // At rest it keeps its card.
    EXPECT_EQ(button.imageSelection->sprite(), button.spriteNormalBase);
    EXPECT_EQ(button.textSelection->text(), "테스트 선택지 " + std::to_string(i));
    EXPECT_FLOAT_EQ(button.node().localPosition().y,
                    OstraGameSelectionCtrl::originPosY - OstraGameSelectionCtrl::offsetPosY * i);
  }
  ASSERT_TRUE(world.Tap("FillSelection"));
  world.driver().Step(0.5);
  EXPECT_EQ(runner->baseTransform.Get(), &runner->ListSelection[0]->node());
  EXPECT_EQ(runner->ListSelection[0]->node().rect().sizeDelta, TestRunner::selectedSizeDelta);

  // A tap on the second: it is chosen, and the panel goes.
  auto& second = *runner->ListSelection[1];
  engine::Json screen = world.driver().Screen();
  bool tapped = false;
  for (auto& node : screen["nodes"])
    if (node.value("text", "") == "테스트 선택지 1") {
      auto& r = node["rect"];
      world.driver().Tap(r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2);
      tapped = true;
    }
  ASSERT_TRUE(tapped);
  EXPECT_EQ(second.currentState, SelectionState::Select);
  world.driver().Step(2);
  for (auto& button : runner->ListSelection) EXPECT_FALSE(button->node().activeSelf());
  EXPECT_TRUE(OstraGameSelectionCtrl::isChooseCompleted);
  // Shown again, the panel can be chosen from again.
  ASSERT_TRUE(world.Tap("ShowSelectionTEST"));
  EXPECT_FALSE(OstraGameSelectionCtrl::isChooseCompleted);
  EXPECT_EQ(OstraGameSelectionCtrl::ListStacks.size(), 3u);
}

// CheckCache names where the atlas is; a key the catalogue does not know fails. The cache list names
// every cached file, each one version.
TEST(TestRunner, ChecksTheCacheAndListsWhatItHolds) {
  LabWorld world("TestRunner");
  auto runner = world.Find<TestRunner>();
  ASSERT_TRUE(world.StepUntil([&] { return runner->firstAtlas.IsDone(); }));
  ASSERT_TRUE(world.Tap("CheckCache"));
  EXPECT_TRUE(world.log().Contains(std::string("/texture/") + TestRunner::kAtlasKey));
  runner->CheckCache("no/such/key");
  EXPECT_TRUE(world.log().Contains("Failed CheckCache"));
  ASSERT_TRUE(world.Tap("CleanOldAddressable"));
  EXPECT_TRUE(world.log().Contains("path : "));
  EXPECT_TRUE(world.log().Contains("Count of cachedBundleVersions : 1"));
  // It deletes nothing: the atlas is still cached.
  auto& catalog = world.app().catalog();
  EXPECT_TRUE(catalog.IsCached(*catalog.Find(TestRunner::kAtlasKey)));
}

}  // namespace
