/*
 * Runs the loading view against a loopback server and checks its tips, texts, bar and downloads.
 * LoadingWorld wires a view with a bar and labels over a built project; a test then calls Show and
 * steps frames until the view reports that its assets are loaded. The groups come from GroupKeys
 * with the project's number, 7 here, and the log lines tell how often each was tried. The download
 * tests set up a Catalog with a one-asset manifest first, because the view looks for it while
 * loading.
 */
#include <atomic>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/catalog/Catalog.h"
#include "engine/core/Sha256.h"
#include "engine/text/Label.h"
#include "engine/ui/Events.h"
#include "engine/ui/Slider.h"
#include "game/story/StoryNetWorld.h"
#include "game/story/ViewStoryLoading.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::ViewStoryLoading;
using vorlane::test::LogCapture;
using vorlane::test::StoryNetWorld;

TEST(StoryLoading, GroupKeysTextsAndPercentages) {
  EXPECT_EQ(ViewStoryLoading::GroupKeys(12),
            (std::vector<std::string>{"12_model", "12_live", "12_image", "12_sound", "12_voice"}));
  for (auto [key, id] : std::vector<std::pair<std::string_view, std::string_view>>{
           {"12_model", "6478"}, {"12_voice", "6482"}, {"live_image", "6479"}, {"12_other", ""}})
    EXPECT_EQ(ViewStoryLoading::GroupTextId(key), id) << key;
  // 12.5 goes down to 12 while 13.5 goes up to 14: a half goes to the even neighbour, where plain
  // rounding up would give 13% for the first.
  for (auto [fill, text] : std::vector<std::pair<float, std::string>>{
           {0.125f, "12%"}, {0.135f, "14%"}, {0.5f, "50%"}, {0, "0%"}, {1, "100%"}})
    EXPECT_EQ(ViewStoryLoading::FormatPercentage(fill), text) << fill;
}

// The view with its bar and texts, over the store of a built project.
struct LoadingWorld : StoryNetWorld {
  LoadingWorld() {
    AddText("6215", "Checking the story");
    AddText("6480", "Pictures");
    story->LoadingBubbleCount = 0;
    // The fixture's bubble sprites lie at addresses that lead nowhere: the view loads none here.
    story->bubbleID_DictionaryForLobby.Clear();
    engine::BuildScope scope;
    auto& root = frames.root().AddChild("ViewStoryLoading");
    view = root.Add<ViewStoryLoading>();
    view->loadingBar = root.AddChild("bar").Add<engine::ui::ProgressBar>();
    for (auto* label : {&view->textTitle, &view->textInfo, &view->textAddressable, &view->textPercentage})
      *label = root.AddChild("text").Add<engine::text::Label>();
  }
  void Show() {
    view->OnStartView();
    view->OnView();
  }
  bool Loaded() {
    return Until([] { return ViewStoryLoading::assetLoadComplete; });
  }
  int Runs(const LogCapture& log, const std::string& key) {
    int runs = 0;
    for (auto& line : log.lines()) runs += line.find(">> DownloadingAddressableGroup : " + key) != std::string::npos;
    return runs;
  }
  engine::Ref<ViewStoryLoading> view;
};

TEST(StoryLoading, TapsTurnTheTips) {
  LoadingWorld world;
  world.story->loadingDetailJson =
      Json::parse(R"([{"loading_text": "one"}, {"loading_text": "two"}, {"loading_text": "three"}])");
  world.view->OnStartView();
  EXPECT_EQ(world.view->textInfo->text(), "one");
  EXPECT_EQ(world.view->textAddressable->text(), "Checking the story");
  engine::ui::PointerEventData tap;
  std::string seen;
  for (int i = 0; i < 4; ++i) {
    world.view->OnPointerClick(tap);
    seen += world.view->textInfo->text() + " ";
  }
  EXPECT_EQ(seen, "two three one two ");

  world.story->loadingDetailJson = Json();
  world.view->OnStartView();
  world.view->OnPointerClick(tap);
  EXPECT_EQ(world.view->textInfo->text(), "") << "no tips: nothing to turn";
}

TEST(StoryLoading, WithoutACatalogueEachGroupIsTriedThreeTimesAndTheBarStillFills) {
  LoadingWorld world;
  LogCapture log;
  world.Show();
  ASSERT_TRUE(world.Loaded());
  for (const auto& key : ViewStoryLoading::GroupKeys(7)) EXPECT_EQ(world.Runs(log, key), 3) << key;
  EXPECT_FALSE(world.view->hasDownloadBundle);
  EXPECT_EQ(world.view->textAddressable->text(), "Checking the story");
  world.frames.Run(1.1);
  EXPECT_FLOAT_EQ(world.view->loadingBar->value(), 1);
  EXPECT_EQ(world.view->textPercentage->text(), "100%");
}

TEST(StoryLoading, AGroupDownloadsOnceWithVisibleProgressAndNotOnTheNextLaunch) {
  LoadingWorld world;
  std::string picture(200000, 'p');
  std::atomic<int> fetches = 0;
  world.server.http.Get("/bundle/harbour.png", [&](const httplib::Request&, httplib::Response& out) {
    ++fetches;
    out.set_content(picture, "image/png");
  });
  std::string hash = engine::Sha256::Hex({reinterpret_cast<const uint8_t*>(picture.data()), picture.size()});
  Json manifest = {{"version", 1},
                   {"assets", Json::array({{{"key", "image/harbour"},
                                            {"group", "7_image"},
                                            {"path", "harbour.png"},
                                            {"size", picture.size()},
                                            {"sha256", hash}}})}};
  engine::catalog::Catalog catalog(world.frames.runtime(), world.client, world.folder.path() / "catalog");
  ASSERT_TRUE(catalog.LoadManifestText(engine::DumpJson(manifest), world.server.Url("/bundle/catalog_1.json")));

  LogCapture log;
  world.Show();
  ASSERT_TRUE(world.Loaded());
  EXPECT_EQ(fetches, 1);
  EXPECT_TRUE(world.view->hasDownloadBundle);
  EXPECT_EQ(world.view->textAddressable->text(), "Pictures");
  EXPECT_FLOAT_EQ(world.view->loadingBar->value(), 1);
  EXPECT_EQ(world.Runs(log, "7_image"), 1);
  EXPECT_TRUE(log.Contains("No Group : 7_model"));

  // The next showing finds everything cached.
  world.Show();
  ASSERT_TRUE(world.Loaded());
  EXPECT_EQ(fetches, 1);
  EXPECT_FALSE(world.view->hasDownloadBundle);
  EXPECT_EQ(world.view->textAddressable->text(), "Checking the story");
}

TEST(StoryLoading, AFailedDownloadIsReportedOnceAndTheNextGroupFollows) {
  LoadingWorld world;
  world.server.http.Get("/bundle/sea.ogg", [](const httplib::Request&, httplib::Response& out) {
    out.set_content("not the sound", "audio/ogg");
  });
  Json manifest = {{"version", 1},
                   {"assets", Json::array({{{"key", "sound/sea"},
                                            {"group", "7_sound"},
                                            {"path", "sea.ogg"},
                                            {"size", 13},
                                            {"sha256", std::string(64, 'a')}}})}};
  engine::catalog::Catalog catalog(world.frames.runtime(), world.client, world.folder.path() / "catalog");
  ASSERT_TRUE(catalog.LoadManifestText(engine::DumpJson(manifest), world.server.Url("/bundle/catalog_1.json")));
  LogCapture log;
  world.Show();
  ASSERT_TRUE(world.Loaded());
  ASSERT_TRUE(world.Settle());
  EXPECT_EQ(world.Runs(log, "7_sound"), 1);
  EXPECT_EQ(world.Runs(log, "7_voice"), 1);
  auto reports = world.Received("reportRequestError");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(engine::DumpJson(reports[0]).find("DownloadingAddressableGroup"), std::string::npos);
}

}  // namespace
