/*
 * Drives the episode loading view without the rest of the stage: its percentage text, its turning
 * tips, the black cover over the picture and the report of a failed load. The Loading world builds
 * the view's nodes by hand and chooses the episode. A test first calls OnStartView and then plays
 * the part of the script reply, either through Fetched or by setting the fetch flag alone. Frames
 * have to run after that, since the view takes up the reply as time passes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Signals.h"
#include "engine/ui/Slider.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/script/ScriptPage.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewLoadingGame.h"
#include "game/story/StoryNetWorld.h"
#include "game/story/records/EpisodeData.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::ViewLoadingGame;

TEST(ViewLoadingGame, ThePercentIsTheNearestWholeNumberHalvesToEven) {
  // The fills 0.125 and 0.375 are exact in binary, so they land on true halves: 12.5 goes down to
  // 12 and 37.5 up to 38. Rounding halves up would give 13 for the first.
  for (auto [fill, text] : {std::pair{0.0f, "0%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.5f, "50%"}, {1.0f, "100%"}})
    EXPECT_EQ(ViewLoadingGame::FormatPercentage(fill), text) << fill;
}

// The loading view's script with its bar, texts, picture and cover, beside the driver.
class Loading : public vorlane::test::StoryNetWorld {
 public:
  Loading() {
    engine::BuildScope scope;
    auto& root = frames.root().AddChild("ViewLoadingGame");
    view = root.Add<ViewLoadingGame>();
    auto label = [&](const char* name) { return root.AddChild(name).Add<engine::text::Label>(); };
    view->textTitle = label("textTitle");
    view->textInfo = label("textInfo");
    view->textPercentage = label("textPercentage");
    auto& picture = root.AddChild("loadingImage");
    // The image sits on the same node as the download component, which reaches it through
    // targetImage.
    auto image = picture.Add<engine::gfx::Image>();
    view->loadingImage = picture.Add<Vorlane::ImageRequireDownload>();
    view->loadingImage->targetImage = image;
    view->Cover = root.AddChild("Cover").Add<engine::gfx::Image>();
    auto& bar = root.AddChild("loadingBar");
    view->loadingBar = bar.Add<engine::ui::ProgressBar>();
    // Must be in place before OnStartView, which takes the title from this episode.
    system->givenEpisodeData = story->FindEpisode(102);
  }

  // The script reply has arrived with these loading nodes, and the page exists.
  void Fetched(Json loading, Json tips) {
    game->loadingMasterJson = std::move(loading);
    game->loadingDetailJson = std::move(tips);
    engine::BuildScope scope;
    game->currentPage = game->node().AddChild("ScriptPage").Add<Vorlane::ScriptPage>();
    // Raised after the page exists, because the flag without a page is what the view treats as a
    // failed load.
    game->isScriptFetch = true;
  }
  std::string Tip() const { return view->textInfo->text(); }
  void TapTip() {
    engine::ui::PointerEventData tap;
    view->OnPointerClick(tap);
  }

  engine::Ref<ViewLoadingGame> view;
};

TEST(ViewLoadingGame, ShowsTheTitleAndTurnsThreeTipsRound) {
  Loading world;
  world.view->OnStartView();
  EXPECT_EQ(world.view->textTitle->text(), world.story->FindEpisode(102)->storyLobbyTitle);
  EXPECT_EQ(world.view->Cover->color().a, 1.0f) << "black until the picture is there";
  world.Fetched(Json::array({{{"image_url", ""}, {"image_key", ""}}}),
                Json::array({{{"loading_text", "One"}}, {{"loading_text", "Two"}}, {{"loading_text", "Three"}}}));
  world.frames.Run(0.1);
  // The first tip is read before any tap, so three taps give four readings and the last one shows
  // the turn back to the start.
  std::vector<std::string> seen{world.Tip()};
  for (int i = 0; i < 3; ++i) {
    world.TapTip();
    seen.push_back(world.Tip());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"One", "Two", "Three", "One"}));
  // An empty address is the no-image state: the cover lifts all the same.
  world.frames.Run(0.6);
  EXPECT_FLOAT_EQ(world.view->Cover->color().a, 0.0f);
}

TEST(ViewLoadingGame, WithoutLoadingNodesThereIsNoTipAndTapsDoNothing) {
  Loading world;
  world.view->OnStartView();
  // Null values stand for a reply that has neither loading pictures nor tips.
  world.Fetched(Json(), Json());
  world.frames.Run(0.6);
  world.TapTip();
  EXPECT_EQ(world.Tip(), "");
  EXPECT_FLOAT_EQ(world.view->Cover->color().a, 0.0f);
  EXPECT_EQ(world.view->loadingBar->value(), 0.0f) << "a page without resources never fills the bar";
}

TEST(ViewLoadingGame, NoPageAfterTheScriptIsAFailedLoad) {
  Loading world;
  std::vector<std::string> signals;
  // The listener writes into a local vector, so it has to be taken off again before the test ends;
  // it is removed as soon as the frames have run.
  int id = engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free(
      [&](const engine::ui::Signal& s) { signals.push_back(s.category + "/" + s.name); }));
  world.view->OnStartView();
  // Only the flag is set and no page is made, which is the failure under test.
  world.game->isScriptFetch = true;
  world.frames.Run(0.1);
  engine::ui::Signals::RemoveListener(id);
  EXPECT_EQ(signals, std::vector<std::string>{"Game/gameLoadingFailed"});
  // The report travels to the test server as a request, so it arrives some frames after the
  // signal.
  ASSERT_TRUE(world.Until([&] { return !world.Received("reportRequestError").empty(); }));
  auto reports = world.Received("reportRequestError");
  // Exactly one report: a view that reported again on later frames would fail here.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["message"], "currentPage is null");
}

}  // namespace
